// SPDX-License-Identifier: GPL-3.0-or-later
// The MSI writer's database on Windows: the system's msi.dll for the tables
// and streams, cabinet.dll's FCI for the cabinet. The same steps as
// msi_libmsi.cpp: the code page through a _ForceCodepage table import, SQL
// with '?' markers and a record, the cabinet as a _Streams row read from a
// file, the summary in ASCII, one commit at the end.
#include "msi_database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <windows.h>

#include <fci.h>
#include <msi.h>
#include <msidefs.h>
#include <msiquery.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <io.h>
#include <string>

namespace velk::maker::msi {
namespace {

const wchar_t *wide(const QString &text)
{
    return reinterpret_cast<const wchar_t *>(text.utf16());
}

// Owns one Windows Installer handle.
struct Handle {
    MSIHANDLE h = 0;
    Handle() = default;
    explicit Handle(MSIHANDLE handle) : h(handle) {}
    Handle(const Handle &) = delete;
    Handle &operator=(const Handle &) = delete;
    ~Handle()
    {
        if (h)
            MsiCloseHandle(h);
    }
};

bool failed(UINT status, const QString &what, QString *fault)
{
    QString detail;
    // The last error record says more than the status, when there is one.
    Handle last(MsiGetLastErrorRecord());
    if (last.h) {
        DWORD size = 0;
        wchar_t empty[1] = {0};
        if (MsiFormatRecordW(0, last.h, empty, &size) == ERROR_MORE_DATA) {
            std::wstring text(size + 1, L'\0');
            ++size;
            if (MsiFormatRecordW(0, last.h, text.data(), &size) == ERROR_SUCCESS)
                detail = QStringLiteral(" (%1)").arg(QString::fromWCharArray(text.c_str(), int(size)));
        }
    }
    *fault = QStringLiteral("%1: Windows Installer error %2%3").arg(what).arg(status).arg(detail);
    return false;
}

QString fieldText(MSIHANDLE record, UINT field)
{
    DWORD size = 0;
    wchar_t empty[1] = {0};
    if (MsiRecordGetStringW(record, field, empty, &size) != ERROR_MORE_DATA)
        return QString();
    std::wstring text(size + 1, L'\0');
    ++size;
    if (MsiRecordGetStringW(record, field, text.data(), &size) != ERROR_SUCCESS)
        return QString();
    return QString::fromWCharArray(text.c_str(), int(size));
}

class WindowsDatabase final : public Database {
public:
    explicit WindowsDatabase(MSIHANDLE db) : db_(db) {}

    bool setCodepage(int codepage, QString *fault) override
    {
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("_ForceCodepage.idt")));
        if (!dir.isValid() || !file.open(QIODevice::WriteOnly)
            || file.write(QStringLiteral("\r\n\r\n%1\t_ForceCodepage\r\n").arg(codepage).toLatin1()) < 0) {
            *fault = QStringLiteral("cannot write a code page table in %1").arg(dir.path());
            return false;
        }
        file.close();
        const QString folder = QDir::toNativeSeparators(dir.path());
        const UINT status = MsiDatabaseImportW(db_.h, wide(folder), L"_ForceCodepage.idt");
        if (status != ERROR_SUCCESS)
            return failed(status, QStringLiteral("setting code page %1").arg(codepage), fault);
        return true;
    }

    bool select(const QString &sql, QList<QStringList> *rows, QString *fault) override
    {
        Handle view;
        UINT status = MsiDatabaseOpenViewW(db_.h, wide(sql), &view.h);
        if (status == ERROR_SUCCESS)
            status = MsiViewExecute(view.h, 0);
        if (status != ERROR_SUCCESS)
            return failed(status, sql, fault);
        rows->clear();
        for (;;) {
            Handle record;
            status = MsiViewFetch(view.h, &record.h);
            if (status == ERROR_NO_MORE_ITEMS)
                break;
            if (status != ERROR_SUCCESS)
                return failed(status, sql, fault);
            QStringList row;
            const UINT count = MsiRecordGetFieldCount(record.h);
            for (UINT field = 1; field <= count; ++field)
                row << (MsiRecordIsNull(record.h, field) ? QString() : fieldText(record.h, field));
            rows->append(row);
        }
        MsiViewClose(view.h);
        return true;
    }

    bool execute(const QString &sql, const QVariantList &values, QString *fault) override
    {
        Handle record(MsiCreateRecord(UINT(values.size())));
        for (int i = 0; i < values.size(); ++i) {
            const QVariant &value = values.at(i);
            if (value.isNull())
                continue;
            const UINT status = value.typeId() == QMetaType::Int
                                    ? MsiRecordSetInteger(record.h, UINT(i + 1), value.toInt())
                                    : MsiRecordSetStringW(record.h, UINT(i + 1), wide(value.toString()));
            if (status != ERROR_SUCCESS)
                return failed(status, QStringLiteral("%1, value %2").arg(sql).arg(i + 1), fault);
        }
        return run(sql, values.isEmpty() ? 0 : record.h, fault);
    }

    bool addStream(const QString &name, const QString &filePath, QString *fault) override
    {
        Handle record(MsiCreateRecord(2));
        MsiRecordSetStringW(record.h, 1, wide(name));
        const UINT status = MsiRecordSetStreamW(record.h, 2, wide(QDir::toNativeSeparators(filePath)));
        if (status != ERROR_SUCCESS)
            return failed(status, QStringLiteral("reading %1 for the stream %2").arg(filePath, name), fault);
        return run(QStringLiteral("INSERT INTO `_Streams` (`Name`, `Data`) VALUES (?, ?)"), record.h, fault);
    }

    bool setSummary(const Summary &summary, QString *fault) override
    {
        Handle info;
        UINT status = MsiGetSummaryInformationW(db_.h, nullptr, 20, &info.h);
        if (status != ERROR_SUCCESS)
            return failed(status, QStringLiteral("summary information"), fault);
        const struct {
            UINT property;
            const QString &value;
        } strings[] = {
            {PID_TITLE, summary.title},
            {PID_SUBJECT, summary.subject},
            {PID_AUTHOR, summary.author},
            {PID_KEYWORDS, summary.keywords},
            {PID_COMMENTS, summary.comments},
            {PID_TEMPLATE, summary.platformAndLanguage},
            {PID_REVNUMBER, summary.packageCode},
            {PID_LASTAUTHOR, summary.author},
            {PID_APPNAME, summary.author},
        };
        for (const auto &s : strings) {
            status = MsiSummaryInfoSetPropertyW(info.h, s.property, VT_LPSTR, 0, nullptr, wide(s.value));
            if (status != ERROR_SUCCESS)
                return failed(status, QStringLiteral("summary information"), fault);
        }
        FILETIME time;
        time.dwLowDateTime = DWORD(summary.savedAt & 0xFFFFFFFFu);
        time.dwHighDateTime = DWORD(summary.savedAt >> 32);
        for (UINT property : {UINT(PID_CREATE_DTM), UINT(PID_LASTSAVE_DTM)}) {
            status = MsiSummaryInfoSetPropertyW(info.h, property, VT_FILETIME, 0, &time, nullptr);
            if (status != ERROR_SUCCESS)
                return failed(status, QStringLiteral("summary information"), fault);
        }
        status = MsiSummaryInfoPersist(info.h);
        if (status != ERROR_SUCCESS)
            return failed(status, QStringLiteral("summary information"), fault);
        return true;
    }

    bool commit(QString *fault) override
    {
        const UINT status = MsiDatabaseCommit(db_.h);
        if (status != ERROR_SUCCESS)
            return failed(status, QStringLiteral("writing the package"), fault);
        return true;
    }

private:
    bool run(const QString &sql, MSIHANDLE record, QString *fault)
    {
        Handle view;
        UINT status = MsiDatabaseOpenViewW(db_.h, wide(sql), &view.h);
        if (status == ERROR_SUCCESS)
            status = MsiViewExecute(view.h, record);
        if (status != ERROR_SUCCESS)
            return failed(status, sql, fault);
        MsiViewClose(view.h);
        return true;
    }

    Handle db_;
};

// FCI hands paths back to these callbacks as given; ours are UTF-8, so a
// temporary folder below a Cyrillic user name works too.
struct CabinetWork {
    QString dir;
    int temporaries = 0;
};

std::wstring widePath(const char *utf8)
{
    return QDir::toNativeSeparators(QString::fromUtf8(utf8)).toStdWString();
}

FNFCIALLOC(cabAlloc) { return std::malloc(cb); }
FNFCIFREE(cabFree) { std::free(memory); }
FNFCIOPEN(cabOpen)
{
    (void)pv;
    const int fd = _wopen(widePath(pszFile).c_str(), oflag | _O_BINARY, pmode);
    if (fd == -1)
        *err = errno;
    return fd;
}
FNFCIREAD(cabRead)
{
    (void)pv;
    const int n = _read(int(hf), memory, cb);
    if (n == -1)
        *err = errno;
    return UINT(n);
}
FNFCIWRITE(cabWrite)
{
    (void)pv;
    const int n = _write(int(hf), memory, cb);
    if (n == -1)
        *err = errno;
    return UINT(n);
}
FNFCICLOSE(cabClose)
{
    (void)pv;
    const int r = _close(int(hf));
    if (r != 0)
        *err = errno;
    return r;
}
FNFCISEEK(cabSeek)
{
    (void)pv;
    const long r = _lseek(int(hf), dist, seektype);
    if (r == -1)
        *err = errno;
    return r;
}
FNFCIDELETE(cabDelete)
{
    (void)pv;
    const int r = _wremove(widePath(pszFile).c_str());
    if (r != 0)
        *err = errno;
    return r;
}
FNFCIGETTEMPFILE(cabTempFile)
{
    auto *work = static_cast<CabinetWork *>(pv);
    const QByteArray name = QDir(work->dir).filePath(QStringLiteral("fci-%1.tmp").arg(++work->temporaries)).toUtf8();
    if (name.size() >= cbTempName)
        return FALSE;
    std::memcpy(pszTempName, name.constData(), size_t(name.size()) + 1);
    return TRUE;
}
FNFCIFILEPLACED(cabPlaced)
{
    (void)pccab, (void)pszFile, (void)cbFile, (void)fContinuation, (void)pv;
    return 0;
}
FNFCIGETNEXTCABINET(cabNext)
{
    (void)pccab, (void)cbPrevCab, (void)pv;
    return FALSE;   // one cabinet only
}
FNFCISTATUS(cabStatus)
{
    (void)typeStatus, (void)cb1, (void)cb2, (void)pv;
    return 0;
}
// The file's time is fixed (2000-01-01 00:00), so the same bank gives the
// same cabinet.
FNFCIGETOPENINFO(cabOpenInfo)
{
    *pdate = USHORT(((2000 - 1980) << 9) | (1 << 5) | 1);
    *ptime = 0;
    *pattribs = 0;
    return cabOpen(pszName, _O_RDONLY, 0, err, pv);
}

}  // namespace

std::unique_ptr<Database> Database::open(const QString &path, QString *fault)
{
    MSIHANDLE db = 0;
    const UINT status = MsiOpenDatabaseW(wide(QDir::toNativeSeparators(path)), MSIDBOPEN_TRANSACT, &db);
    if (status != ERROR_SUCCESS) {
        failed(status, QStringLiteral("cannot open %1 as an installer database").arg(path), fault);
        return nullptr;
    }
    return std::make_unique<WindowsDatabase>(db);
}

bool writeCabinet(const QString &path, const QString &nameInCabinet, const QByteArray &bytes,
                  QString *fault)
{
    // FCI reads the file from disk: the bytes go into the cabinet's folder first.
    const QFileInfo target(path);
    CabinetWork work{target.absolutePath()};
    const QString source = QDir(work.dir).filePath(QStringLiteral("fci-source.bin"));
    QFile file(source);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        *fault = QStringLiteral("cannot write %1").arg(source);
        return false;
    }
    file.close();

    CCAB cab = {};
    cab.cb = 0x7FFFFFFF;
    cab.cbFolderThresh = 0x7FFFFFFF;
    const QByteArray dir = (QDir::toNativeSeparators(work.dir) + QLatin1Char('\\')).toUtf8();
    const QByteArray name = target.fileName().toUtf8();
    if (dir.size() >= int(sizeof cab.szCabPath) || name.size() >= int(sizeof cab.szCab)) {
        *fault = QStringLiteral("the path %1 is too long for a cabinet").arg(path);
        return false;
    }
    std::memcpy(cab.szCabPath, dir.constData(), size_t(dir.size()) + 1);
    std::memcpy(cab.szCab, name.constData(), size_t(name.size()) + 1);

    ERF erf = {};
    HFCI fci = FCICreate(&erf, cabPlaced, cabAlloc, cabFree, cabOpen, cabRead, cabWrite, cabClose, cabSeek,
                         cabDelete, cabTempFile, &cab, &work);
    if (!fci) {
        *fault = QStringLiteral("making the bank's cabinet: FCI error %1").arg(erf.erfOper);
        return false;
    }
    QByteArray sourceName = source.toUtf8();
    QByteArray inCabinet = nameInCabinet.toUtf8();
    const bool ok = FCIAddFile(fci, sourceName.data(), inCabinet.data(), FALSE, cabNext, cabStatus, cabOpenInfo,
                               tcompTYPE_MSZIP)
                    && FCIFlushCabinet(fci, FALSE, cabNext, cabStatus);
    FCIDestroy(fci);
    QFile::remove(source);
    if (!ok) {
        *fault = QStringLiteral("making the bank's cabinet: FCI error %1").arg(erf.erfOper);
        return false;
    }
    return true;
}

}  // namespace velk::maker::msi
