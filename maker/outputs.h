// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Each of a test's files, made from the prepared bank and the kit. Each
// writes to `out` (a temporary file the caller renames when all is well)
// and returns false with `fault` set otherwise.

#include "kit_files.h"

#include <QIODevice>
#include <QString>

namespace velk {
struct PreparedTest;
}

namespace velk::maker {

// velk-<id>_<version>_amd64.deb
QString debFileName(const PreparedTest &test);
bool writeDeb(const PreparedTest &test, const KitFiles &kit, const KitDates &dates, QIODevice *out,
              QString *fault);

// velk-<id>-windows-x86_64.zip
QString zipFileName(const PreparedTest &test);
bool writeWindowsZip(const PreparedTest &test, const KitFiles &kit, const KitDates &dates, QIODevice *out,
                     QString *fault);

// velk-<id>-x64.msi
QString msiFileName(const PreparedTest &test);

// само-за-учителя/velk-<id>-отговори.pdf, below the output folder.
QString sheetFileName(const PreparedTest &test);
bool writeSheet(const PreparedTest &test, qint64 time, const QString &path, QString *fault);

}  // namespace velk::maker
