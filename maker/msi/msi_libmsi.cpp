// SPDX-License-Identifier: GPL-3.0-or-later
// The MSI writer's database on Linux: msitools' libmsi for the tables and
// streams, libgcab for the cabinet.
// GLib's headers first: they name a member 'signals', which Qt defines away.
#include <gio/gio.h>
#include <libgcab.h>
#include <libmsi.h>

#include "msi_database.h"

#include <QFile>
#include <QTemporaryDir>

namespace velk::maker::msi {
namespace {

// Owns one GObject reference.
template <typename T>
struct Ref {
    T *p = nullptr;
    Ref() = default;
    explicit Ref(T *object) : p(object) {}
    Ref(const Ref &) = delete;
    Ref &operator=(const Ref &) = delete;
    ~Ref() { reset(); }
    void reset(T *object = nullptr)
    {
        if (p)
            g_object_unref(p);
        p = object;
    }
    T *get() const { return p; }
    explicit operator bool() const { return p != nullptr; }
};

// The GError's message after `what`, and the error freed.
bool failed(GError *error, const QString &what, QString *fault)
{
    *fault = error ? QStringLiteral("%1: %2").arg(what, QString::fromUtf8(error->message)) : what;
    g_clear_error(&error);
    return false;
}

class LibmsiDatabase final : public Database {
public:
    explicit LibmsiDatabase(::LibmsiDatabase *db) : db_(db) {}

    bool setCodepage(int codepage, QString *fault) override
    {
        // Only a table import sets the code page: a _ForceCodepage table
        // in a file of that name.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("_ForceCodepage.idt"));
        QFile file(path);
        if (!dir.isValid() || !file.open(QIODevice::WriteOnly)
            || file.write(QStringLiteral("\r\n\r\n%1\t_ForceCodepage\r\n").arg(codepage).toLatin1()) < 0) {
            *fault = QStringLiteral("cannot write a code page table in %1").arg(dir.path());
            return false;
        }
        file.close();
        GError *error = nullptr;
        if (!libmsi_database_import(db_.get(), QFile::encodeName(path).constData(), &error))
            return failed(error, QStringLiteral("setting code page %1").arg(codepage), fault);
        return true;
    }

    bool select(const QString &sql, QList<QStringList> *rows, QString *fault) override
    {
        GError *error = nullptr;
        Ref<LibmsiQuery> query(libmsi_query_new(db_.get(), sql.toUtf8().constData(), &error));
        if (!query || !libmsi_query_execute(query.get(), nullptr, &error))
            return failed(error, sql, fault);
        rows->clear();
        while (Ref<LibmsiRecord> record{libmsi_query_fetch(query.get(), &error)}) {
            QStringList row;
            const guint count = libmsi_record_get_field_count(record.get());
            for (guint field = 1; field <= count; ++field) {
                if (libmsi_record_is_null(record.get(), field)) {
                    row << QString();
                    continue;
                }
                gchar *text = libmsi_record_get_string(record.get(), field);
                row << QString::fromUtf8(text);
                g_free(text);
            }
            rows->append(row);
        }
        // No record and no error: the rows have ended.
        libmsi_query_close(query.get(), nullptr);
        if (error)
            return failed(error, sql, fault);
        return true;
    }

    bool execute(const QString &sql, const QVariantList &values, QString *fault) override
    {
        Ref<LibmsiRecord> record(libmsi_record_new(values.size()));
        for (int i = 0; i < values.size(); ++i) {
            const QVariant &value = values.at(i);
            if (value.isNull())
                continue;
            const bool set = value.typeId() == QMetaType::Int
                                 ? libmsi_record_set_int(record.get(), i + 1, value.toInt())
                                 : libmsi_record_set_string(record.get(), i + 1,
                                                            value.toString().toUtf8().constData());
            if (!set) {
                *fault = QStringLiteral("%1: value %2 not taken").arg(sql).arg(i + 1);
                return false;
            }
        }
        return run(sql, values.isEmpty() ? nullptr : record.get(), fault);
    }

    bool addStream(const QString &name, const QString &filePath, QString *fault) override
    {
        Ref<LibmsiRecord> record(libmsi_record_new(2));
        libmsi_record_set_string(record.get(), 1, name.toUtf8().constData());
        if (!libmsi_record_load_stream(record.get(), 2, QFile::encodeName(filePath).constData())) {
            *fault = QStringLiteral("cannot read %1 for the stream %2").arg(filePath, name);
            return false;
        }
        return run(QStringLiteral("INSERT INTO `_Streams` (`Name`, `Data`) VALUES (?, ?)"),
                   record.get(), fault);
    }

    bool setSummary(const Summary &summary, QString *fault) override
    {
        GError *error = nullptr;
        Ref<LibmsiSummaryInfo> info(libmsi_summary_info_new(db_.get(), 20, &error));
        if (!info)
            return failed(error, QStringLiteral("summary information"), fault);
        const struct {
            LibmsiProperty property;
            const QString &value;
        } strings[] = {
            {LIBMSI_PROPERTY_TITLE, summary.title},
            {LIBMSI_PROPERTY_SUBJECT, summary.subject},
            {LIBMSI_PROPERTY_AUTHOR, summary.author},
            {LIBMSI_PROPERTY_KEYWORDS, summary.keywords},
            {LIBMSI_PROPERTY_COMMENTS, summary.comments},
            {LIBMSI_PROPERTY_TEMPLATE, summary.platformAndLanguage},
            {LIBMSI_PROPERTY_UUID, summary.packageCode},
            {LIBMSI_PROPERTY_LASTAUTHOR, summary.author},
            {LIBMSI_PROPERTY_APPNAME, summary.author},
        };
        for (const auto &s : strings) {
            if (!libmsi_summary_info_set_string(info.get(), s.property, s.value.toLatin1().constData(),
                                                &error))
                return failed(error, QStringLiteral("summary information"), fault);
        }
        if (!libmsi_summary_info_set_filetime(info.get(), LIBMSI_PROPERTY_CREATED_TM, summary.savedAt, &error)
            || !libmsi_summary_info_set_filetime(info.get(), LIBMSI_PROPERTY_LASTSAVED_TM, summary.savedAt,
                                                 &error)
            || !libmsi_summary_info_persist(info.get(), &error))
            return failed(error, QStringLiteral("summary information"), fault);
        return true;
    }

    bool commit(QString *fault) override
    {
        GError *error = nullptr;
        if (!libmsi_database_commit(db_.get(), &error))
            return failed(error, QStringLiteral("writing the package"), fault);
        return true;
    }

private:
    bool run(const QString &sql, LibmsiRecord *record, QString *fault)
    {
        GError *error = nullptr;
        Ref<LibmsiQuery> query(libmsi_query_new(db_.get(), sql.toUtf8().constData(), &error));
        if (!query || !libmsi_query_execute(query.get(), record, &error))
            return failed(error, sql, fault);
        libmsi_query_close(query.get(), nullptr);
        return true;
    }

    Ref<::LibmsiDatabase> db_;
};

}  // namespace

std::unique_ptr<Database> Database::open(const QString &path, QString *fault)
{
    GError *error = nullptr;
    ::LibmsiDatabase *db = libmsi_database_new(QFile::encodeName(path).constData(), LIBMSI_DB_FLAGS_TRANSACT,
                                               nullptr, &error);
    if (!db) {
        failed(error, QStringLiteral("cannot open %1 as an installer database").arg(path), fault);
        return nullptr;
    }
    return std::make_unique<LibmsiDatabase>(db);
}

bool writeCabinet(const QString &path, const QString &nameInCabinet, const QByteArray &bytes,
                  QString *fault)
{
    GError *error = nullptr;
    Ref<GCabCabinet> cabinet(gcab_cabinet_new());
    Ref<GCabFolder> folder(gcab_folder_new(GCAB_COMPRESSION_MSZIP));
    GBytes *content = g_bytes_new(bytes.constData(), bytes.size());
    Ref<GCabFile> file(gcab_file_new_with_bytes(nameInCabinet.toUtf8().constData(), content));
    g_bytes_unref(content);
    // A fixed time, so that the same bank gives the same cabinet.
    GDateTime *time = g_date_time_new_utc(2000, 1, 1, 0, 0, 0);
    gcab_file_set_date_time(file.get(), time);
    g_date_time_unref(time);
    if (!gcab_folder_add_file(folder.get(), file.get(), FALSE, nullptr, &error)
        || !gcab_cabinet_add_folder(cabinet.get(), folder.get(), &error))
        return failed(error, QStringLiteral("making the bank's cabinet"), fault);
    Ref<GOutputStream> out(g_memory_output_stream_new_resizable());
    if (!gcab_cabinet_write_simple(cabinet.get(), out.get(), nullptr, nullptr, nullptr, &error)
        || !g_output_stream_close(out.get(), nullptr, &error))
        return failed(error, QStringLiteral("making the bank's cabinet"), fault);
    auto *memory = G_MEMORY_OUTPUT_STREAM(out.get());
    QFile cab(path);
    const auto size = qint64(g_memory_output_stream_get_data_size(memory));
    if (!cab.open(QIODevice::WriteOnly)
        || cab.write(static_cast<const char *>(g_memory_output_stream_get_data(memory)), size) != size) {
        *fault = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    return true;
}

}  // namespace velk::maker::msi
