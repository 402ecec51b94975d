// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the kit tells the teacher after "Направи тест…": the files made
// with their sizes, or the faults that stopped it, in Bulgarian.

#include "maker.h"

#include <QString>

namespace velk::kit {

// "840 байта", "12,4 КБ", "11,9 МБ"
QString sizeText(qint64 bytes);

// The lines of the report; `outDir` is the folder the teacher chose.
QString madeReport(const maker::MakeResult &result, const QString &outDir);

}  // namespace velk::kit
