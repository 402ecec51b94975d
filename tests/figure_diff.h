// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether a committed figure is still what its description draws. JPEG
// noise and font hinting move a pixel's grey level by a few steps; a lost
// line or a moved letter turns pixels from paper to ink, a change of far
// more than 64 levels. A few such pixels are allowed for anti-aliased edges
// that land differently. The committed figures differ from a fresh drawing
// in no such pixel; in the shipped figures one label moved to the other
// side of its point changes at least 0.2 % of the pixels and one segment
// left out at least 0.4 %, so the allowance is 0.1 %.

#include <QImage>
#include <QString>

namespace velk_test {

constexpr int FigureInkStep = 64;            // grey levels
constexpr double FigureMaxChangedShare = 0.001;

// Pixels whose grey levels differ by more than FigureInkStep.
inline qint64 changedPixels(const QImage &a, const QImage &b)
{
    qint64 changed = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            changed += qAbs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > FigureInkStep;
    return changed;
}

// Empty when `stored` shows what `drawn` shows, else what differs.
inline QString figureMismatch(const QImage &drawn, const QImage &stored)
{
    if (drawn.size() != stored.size())
        return QStringLiteral("drawn %1×%2, stored %3×%4")
            .arg(drawn.width()).arg(drawn.height()).arg(stored.width()).arg(stored.height());
    const qint64 changed = changedPixels(drawn, stored);
    const qint64 all = qint64(drawn.width()) * drawn.height();
    if (changed <= FigureMaxChangedShare * all)
        return QString();
    return QStringLiteral("%1 of %2 pixels differ by more than %3 grey levels (%4 %; at most %5 % may)")
        .arg(changed).arg(all).arg(FigureInkStep).arg(100.0 * changed / all, 0, 'f', 2)
        .arg(100.0 * FigureMaxChangedShare, 0, 'f', 1);
}

}  // namespace velk_test
