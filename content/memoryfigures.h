// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The figures of a test's bank file, held in memory for the window to show:
// the program reads its bank file once and writes nothing, so the figures
// it carries are looked up here by the names the bank gives them.

#include "bankfile.h"

namespace velk {

// What the bank's figure paths start with when they are held here.
QString memoryFigurePrefix();

// Replaces the figures held: name (without the prefix) -> image bytes.
void setMemoryFigures(const FigureData &figures);

// The bytes of a figure held here, by its path with the prefix; a null
// array when `path` names no such figure.
QByteArray memoryFigure(const QString &path);

}  // namespace velk
