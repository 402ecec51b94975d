// SPDX-License-Identifier: GPL-3.0-or-later
#include "figurecheck.h"
#include "bank.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

namespace velk {

namespace {

struct Text {
    Q_DECLARE_TR_FUNCTIONS(BankFile)
};

QString tooLarge(const QSize &size)
{
    return Text::tr("is %1×%2 pixels; the figure box holds at most %3×%4")
        .arg(size.width()).arg(size.height()).arg(FigureMaxWidth).arg(FigureMaxHeight);
}

bool fits(const QSize &size)
{
    return size.width() <= FigureMaxWidth && size.height() <= FigureMaxHeight;
}

// The figure at twice its size, when there is one beside it: it must be
// exactly twice as wide and as high, or the window would show it askew.
QString checkDoubleSize(const QString &path, QSize size)
{
    const QString twice = doubleSizeName(path);
    if (!QFileInfo(twice).isFile())
        return QString();
    const QString name = QFileInfo(twice).fileName();
    const QImage image(twice);
    if (image.isNull())
        return Text::tr("has a double-size image \"%1\" that cannot be read as an image").arg(name);
    if (image.size() != size * 2)
        return Text::tr("has a double-size image \"%1\" of %2×%3 pixels; it must be exactly %4×%5")
            .arg(name).arg(image.width()).arg(image.height()).arg(size.width() * 2).arg(size.height() * 2);
    return QString();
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
        return Text::tr("cannot be read as an image");
    if (!fits(image.size()))
        return tooLarge(image.size());
    return checkDoubleSize(path, image.size());
}

}  // namespace velk
