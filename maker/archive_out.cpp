// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive_out.h"
#include "utc_zone.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QSet>

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <memory>

namespace velk::maker {

namespace {

struct Text {
    Q_DECLARE_TR_FUNCTIONS(Maker)
};


using Archive = std::unique_ptr<archive, int (*)(archive *)>;

la_ssize_t writeToDevice(archive *a, void *client, const void *buffer, size_t length)
{
    auto *device = static_cast<QIODevice *>(client);
    if (device->write(static_cast<const char *>(buffer), qint64(length)) != qint64(length)) {
        archive_set_error(a, EIO, "%s", qPrintable(device->errorString()));
        return -1;
    }
    return la_ssize_t(length);
}

QString archiveError(archive *a, const QString &what)
{
    const char *e = archive_error_string(a);
    return e ? QStringLiteral("%1: %2").arg(what, QString::fromUtf8(e)) : what;
}

// Options every archive shares: no padding of the last block, so that the
// bytes do not depend on where they are written, and no time in a gzip header.
bool openArchive(archive *a, QIODevice *out, const char *options, QString *fault)
{
    archive_write_set_bytes_in_last_block(a, 1);
    if (options && archive_write_set_options(a, options) != ARCHIVE_OK) {
        *fault = archiveError(a, Text::tr("archive options"));
        return false;
    }
    if (archive_write_open(a, out, nullptr, writeToDevice, nullptr) != ARCHIVE_OK) {
        *fault = archiveError(a, Text::tr("archive"));
        return false;
    }
    return true;
}

bool writeEntry(archive *a, const ArchiveEntry &e, qint64 time, QString *fault)
{
    QByteArray data = e.data;
    if (!e.source.isEmpty()) {
        QFile f(e.source);
        if (!f.open(QIODevice::ReadOnly)) {
            *fault = QStringLiteral("%1: %2").arg(e.source, f.errorString());
            return false;
        }
        data = f.readAll();
    }
    std::unique_ptr<archive_entry, void (*)(archive_entry *)> entry(archive_entry_new(), archive_entry_free);
#ifdef Q_OS_WIN
    // libarchive's zip writer on Windows fails on a UTF-8 name set as such.
    archive_entry_copy_pathname_w(entry.get(), reinterpret_cast<const wchar_t *>(e.path.utf16()));
#else
    archive_entry_set_pathname_utf8(entry.get(), e.path.toUtf8().constData());
#endif
    archive_entry_set_filetype(entry.get(), e.isFolder() ? AE_IFDIR : AE_IFREG);
    archive_entry_set_perm(entry.get(), mode_t(e.mode));
    archive_entry_set_size(entry.get(), e.isFolder() ? 0 : data.size());
    archive_entry_set_mtime(entry.get(), time_t(time), 0);
    archive_entry_set_uid(entry.get(), 0);
    archive_entry_set_gid(entry.get(), 0);
    archive_entry_set_uname(entry.get(), "root");
    archive_entry_set_gname(entry.get(), "root");
    if (archive_write_header(a, entry.get()) != ARCHIVE_OK) {
        *fault = archiveError(a, e.path);
        return false;
    }
    if (!e.isFolder() && !data.isEmpty()
        && archive_write_data(a, data.constData(), size_t(data.size())) != la_ssize_t(data.size())) {
        *fault = archiveError(a, e.path);
        return false;
    }
    return true;
}

bool writeAll(archive *a, const QList<ArchiveEntry> &entries, qint64 time, QString *fault)
{
    for (const ArchiveEntry &e : entries)
        if (!writeEntry(a, e, time, fault))
            return false;
    if (archive_write_close(a) != ARCHIVE_OK) {
        *fault = archiveError(a, Text::tr("archive"));
        return false;
    }
    return true;
}

}  // namespace

void sortEntries(QList<ArchiveEntry> *entries)
{
    std::sort(entries->begin(), entries->end(), [](const ArchiveEntry &a, const ArchiveEntry &b) {
        return a.path.toUtf8() < b.path.toUtf8();
    });
}

void addParentFolders(QList<ArchiveEntry> *entries, const QString &prefix)
{
    QSet<QString> have;
    for (const ArchiveEntry &e : *entries)
        have.insert(e.path);
    QList<ArchiveEntry> added;
    for (const ArchiveEntry &e : *entries) {
        QString path = e.path.mid(prefix.size());
        if (path.endsWith(QLatin1Char('/')))
            path.chop(1);
        for (int slash = path.indexOf(QLatin1Char('/')); slash > 0; slash = path.indexOf(QLatin1Char('/'), slash + 1)) {
            const QString folder = prefix + path.left(slash + 1);
            if (!have.contains(folder)) {
                have.insert(folder);
                added.append({folder, {}, {}, 0755});
            }
        }
    }
    *entries += added;
}

QByteArray gzipBytes(const QByteArray &data, QString *fault)
{
    Archive a(archive_write_new(), archive_write_free);
    archive_write_set_format_raw(a.get());
    archive_write_add_filter_gzip(a.get());
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    if (!openArchive(a.get(), &out, "gzip:!timestamp,gzip:compression-level=9", fault))
        return {};
    if (!writeAll(a.get(), {{QStringLiteral("data"), data, {}, 0644}}, 0, fault))
        return {};
    return bytes;
}

QByteArray tarBytes(const QList<ArchiveEntry> &entries, TarFilter filter, qint64 time, QString *fault)
{
    Archive a(archive_write_new(), archive_write_free);
    // The format dpkg-deb writes.
    archive_write_set_format_gnutar(a.get());
    const char *options = nullptr;
    if (filter == TarFilter::Gzip) {
        archive_write_add_filter_gzip(a.get());
        options = "gzip:!timestamp,gzip:compression-level=9";
    } else {
        // xz's default preset: -9 would take some 670 MB of memory, and
        // threads would change the bytes.
        archive_write_add_filter_xz(a.get());
    }
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    if (!openArchive(a.get(), &out, options, fault) || !writeAll(a.get(), entries, time, fault))
        return {};
    return bytes;
}

QByteArray arBytes(const QList<ArchiveEntry> &members, qint64 time, QString *fault)
{
    Archive a(archive_write_new(), archive_write_free);
    archive_write_set_format_ar_bsd(a.get());
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    if (!openArchive(a.get(), &out, nullptr, fault) || !writeAll(a.get(), members, time, fault))
        return {};
    return bytes;
}

bool writeZip(QIODevice *out, const QList<ArchiveEntry> &entries, qint64 time, QString *fault)
{
    // A zip stores local times; in UTC they are the kit's time wherever
    // the teacher is.
    const UtcZone utc;
    Archive a(archive_write_new(), archive_write_free);
    archive_write_set_format_zip(a.get());
    const bool ok = openArchive(a.get(), out, "zip:hdrcharset=UTF-8", fault)
                    && writeAll(a.get(), entries, time, fault);
    return ok;
}

}  // namespace velk::maker
