// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The files of a kit (layout in maker.h) and the values its templates are
// filled with for one test.

#include <QByteArray>
#include <QMap>
#include <QString>

namespace velk {
struct PreparedTest;
}

namespace velk::maker {

struct KitFiles {
    QString dir;
    QString path(const QString &relative) const { return dir + QLatin1Char('/') + relative; }
    QString linuxProgram() const { return path(QStringLiteral("linux/velk")); }
    QString linuxDepends() const { return path(QStringLiteral("linux/depends")); }
    QString windowsProgramDir() const { return path(QStringLiteral("windows/program")); }
    QString windowsProgram() const { return path(QStringLiteral("windows/program/velk.exe")); }
    QString templateMsi() const { return path(QStringLiteral("windows/template.msi")); }
    QString templateFile(const QString &name) const { return path(QStringLiteral("templates/") + name); }
};

// The kit's fixed dates (templates/dates): every file a test is made of
// carries them, so the same bank and kit give the same bytes.
struct KitDates {
    QString releaseDate;     // 2026-12-11, for the manual page and metainfo
    QString changelogDate;   // RFC 2822, for the changelog
    qint64 time = 0;         // the changelog date as seconds since 1970: every file's time
};
bool readKitDates(const KitFiles &kit, KitDates *dates, QString *fault);

// A file of the kit, whole; empty with `fault` set when it cannot be read.
QByteArray readKitFile(const QString &path, QString *fault);

// The @NAME@ values of the templates (cmake/package/, maker/templates/ and
// the Windows README) for one test.
QMap<QString, QString> templateValues(const PreparedTest &test, const KitDates &dates);

// `text` with every @NAME@ replaced; a @NAME@ without a value is a fault.
QString fillTemplate(const QString &text, const QMap<QString, QString> &values, const QString &fileName,
                     QString *fault);

// The kit's template `name`, read and filled in.
QByteArray filledTemplate(const KitFiles &kit, const QString &name, const QMap<QString, QString> &values,
                          QString *fault);

}  // namespace velk::maker
