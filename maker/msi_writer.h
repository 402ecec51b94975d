// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A test's Windows Installer package, filled in from the kit's template:
// the template holds the pupil's program for Windows and its runtime; each
// test adds its bank file and its own names, codes and version. Written
// through a Windows Installer library: msitools' libmsi with libgcab on
// Linux, the system's msi.dll with cabinet.dll on Windows.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace velk::maker {

struct MsiTest {
    QString id;            // "geometry": the install folder VELK\<id>, the codes
    QString program;       // "velk-geometry": velk-geometry.exe, velk-geometry.bank
    QString title;         // the product and Start-menu shortcut name (Cyrillic)
    QString version;       // X.Y.Z
    QByteArray bankFile;   // the bytes of <program>.bank
};

// Writes `outPath` from `templatePath`; false with `fault` set otherwise,
// and then no file is left at `outPath`. The same inputs give the same bytes.
// Texts go in as Windows-1251; a character it lacks becomes '?', and
// `warnings` (if given) gets a line saying which text lost what.
bool writeMsi(const QString &templatePath, const MsiTest &test, const QString &outPath,
              QString *fault, QStringList *warnings = nullptr);

}  // namespace velk::maker
