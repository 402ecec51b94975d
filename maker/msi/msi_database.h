// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The few things the MSI writer asks of a Windows Installer library: SQL on
// the tables with '?' markers, the database's code page, a stream, the
// summary information and a cabinet. msi_libmsi.cpp does them with msitools'
// libmsi and libgcab; msi_windows.cpp with the system's msi.dll and
// cabinet.dll (FCI). The writer itself (msi_writer.cpp) is the same on both.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace velk::maker::msi {

// Fixed, ASCII: msi.dll converts the summary's strings with the machine's
// code page, libmsi stores them as given.
struct Summary {
    QString title, subject, author, keywords, comments;
    QString platformAndLanguage;   // "x64;1026"
    QString packageCode;           // {…}, the revision number
    quint64 savedAt = 0;           // FILETIME of creation and last save
};

class Database {
public:
    virtual ~Database() = default;

    // Opens the package at `path` (a copy of the template) for changes.
    static std::unique_ptr<Database> open(const QString &path, QString *fault);

    // Sets the code page the tables' strings are kept in; before any
    // string outside ASCII goes in.
    virtual bool setCodepage(int codepage, QString *fault) = 0;
    // Every row of a SELECT, each field as text (numbers in decimal, a
    // null as an empty text).
    virtual bool select(const QString &sql, QList<QStringList> *rows, QString *fault) = 0;
    // Runs INSERT, UPDATE or DELETE; each '?' takes the next of `values`:
    // a QString, an int, or a null QVariant for a null field.
    virtual bool execute(const QString &sql, const QVariantList &values, QString *fault) = 0;
    // Adds the stream `name` (e.g. a cabinet) with the bytes of `filePath`.
    virtual bool addStream(const QString &name, const QString &filePath, QString *fault) = 0;
    virtual bool setSummary(const Summary &summary, QString *fault) = 0;
    // Writes everything to the file the database was opened from.
    virtual bool commit(QString *fault) = 0;
};

// A cabinet of one file, named `nameInCabinet` inside it, with a fixed
// time stamp, MSZIP-compressed, written to `path`.
bool writeCabinet(const QString &path, const QString &nameInCabinet, const QByteArray &bytes,
                  QString *fault);

}  // namespace velk::maker::msi
