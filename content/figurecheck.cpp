// SPDX-License-Identifier: GPL-3.0-or-later
#include "figurecheck.h"

#include <QImage>
#include <QImageReader>

namespace velk {

namespace {

QString tooLarge(const QSize &size)
{
    return QStringLiteral("is %1×%2 pixels; the figure box holds at most %3×%4")
        .arg(size.width()).arg(size.height()).arg(FigureMaxWidth).arg(FigureMaxHeight);
}

bool fits(const QSize &size)
{
    return size.width() <= FigureMaxWidth && size.height() <= FigureMaxHeight;
}

}  // namespace

QString decodeFigure(const QString &path)
{
    QImageReader reader(path);
    // The header's size spares decoding a figure that is too large anyway.
    if (const QSize size = reader.size(); size.isValid() && !fits(size))
        return tooLarge(size);
    const QImage image = reader.read();
    if (image.isNull())
        return QStringLiteral("cannot be read as an image");
    if (!fits(image.size()))
        return tooLarge(image.size());
    return QString();
}

QString figureReadable(const QString &path)
{
    QImageReader reader(path);
    if (!reader.canRead())
        return QStringLiteral("cannot be read as an image on this computer");
    return QString();
}

}  // namespace velk
