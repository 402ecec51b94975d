// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An image from another tool's file as the figure of a question of ours:
// scaled, keeping its proportions, to fit the figure box, and drawn again at
// twice that size for double-density screens when the source has the pixels.

#include "foreign.h"

#include <QSize>

namespace velk::interchange {

struct Figure {
    QString fault;          // why the image cannot be a figure; empty if it can
    QByteArray bytes;       // the figure's file
    QString extension;      // "png" or "jpg"
    QByteArray twice;       // its double-size image, or empty
    QSize source;           // the image as the file held it
    QSize size;             // the figure as written
    bool scaled = false;    // size differs from what the question showed
};

// `image` as a figure; `twiceImage`, if not null, is the file's own
// double-size image of it (ours, exported), taken as is when it is exactly
// twice the figure.
Figure makeFigure(const ForeignImage &image, const ForeignImage *twiceImage);

}  // namespace velk::interchange
