// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Looking into a bank's figure images: the part of the bank check that needs
// QtGui.

#include <QString>

namespace velk {

// The figure box holds figures up to this many pixels.
constexpr int FigureMaxWidth = 225;
constexpr int FigureMaxHeight = 137;

// The build's check, a FigureCheck: decodes the whole image and checks that
// it fits the figure box, and that its double-size image NAME@2x.EXT, when
// there is one, is exactly twice as wide and as high.
QString decodeFigure(const QString &path);

}  // namespace velk
