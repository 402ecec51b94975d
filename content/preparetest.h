// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A bank source file made ready to travel with the prebuilt pupil's
// program: checked as the build checks it, then packed (bankpack.h).

#include "bankfile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace velk {

struct PreparedTest {
    QString bankPath;      // absolute path of the source file
    QStringList faults;    // the checker's lines "FOLDER/file:line: what"
    LoadResult loaded;     // the checked bank
    QString id;            // "geometry"
    QString program;       // "velk-geometry"
    QString title;         // settings row 3, trimmed
    QString version;       // the bank's 'version:' line, or "1.0.0"
    int positions = 0;     // questions the pupil answers, with the copy
    QByteArray bankFile;   // the bytes of <program>.bank
    bool ok() const { return faults.isEmpty(); }
};

// Never throws and never half-succeeds: either ok() with every field set,
// or faults.
PreparedTest prepareTest(const QString &bankPath);

}  // namespace velk
