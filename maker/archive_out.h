// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The archives a test's files are made of, written with libarchive so that
// the teacher's PC needs no dpkg-deb, gzip or zip. Every entry gets the
// kit's fixed time and owner root (0/0); entries are written in the order
// given, so callers sort them. The same entries give the same bytes.

#include <QByteArray>
#include <QList>
#include <QString>

class QIODevice;

namespace velk::maker {

struct ArchiveEntry {
    QString path;          // as stored, '/' between folders; a folder ends in '/'
    QByteArray data;       // the file's bytes, unless `source` is set
    QString source;        // a file to copy the bytes from
    int mode = 0644;
    bool isFolder() const { return path.endsWith(QLatin1Char('/')); }
};

// Sorted by path bytes, as `LC_ALL=C sort` sorts: a folder comes before
// what it holds.
void sortEntries(QList<ArchiveEntry> *entries);

// The folder entries every path needs, added where missing: "a/b/c" needs
// "a/" and "a/b/". `prefix` is put before each ("./" in a .deb).
void addParentFolders(QList<ArchiveEntry> *entries, const QString &prefix);

// `data` compressed as gzip -9n: no name, no time stamp in the header.
QByteArray gzipBytes(const QByteArray &data, QString *fault);

enum class TarFilter { Gzip, Xz };
QByteArray tarBytes(const QList<ArchiveEntry> &entries, TarFilter filter, qint64 time, QString *fault);

// An ar archive as dpkg-deb writes it (members with mode 0644).
QByteArray arBytes(const QList<ArchiveEntry> &members, qint64 time, QString *fault);

// A zip with UTF-8 names and deflated files, written to `out`.
bool writeZip(QIODevice *out, const QList<ArchiveEntry> &entries, qint64 time, QString *fault);

}  // namespace velk::maker
