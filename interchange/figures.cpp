// SPDX-License-Identifier: GPL-3.0-or-later
#include "figures.h"
#include "figurecheck.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

namespace velk::interchange {

namespace {

struct Text {
    Q_DECLARE_TR_FUNCTIONS(Import)
};

// Sources larger than this are not decoded: no figure needs them.
constexpr int MaxSourcePixels = 40 * 1000 * 1000;

QByteArray encode(const QImage &image, const QByteArray &format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (format == "jpeg")
        writer.setQuality(90);
    writer.write(image);
    return bytes;
}

QImage readImage(const QByteArray &bytes, QByteArray *format, QString *fault)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    *format = reader.format();
    // Drawings in SVG have no pixel size of their own; a figure of ours does.
    const bool svg = *format == "svg" || *format == "svgz" || bytes.left(1024).contains("<svg");
    if (svg) {
        *fault = Text::tr("is a drawing (SVG), not a picture of pixels");
        return QImage();
    }
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() > MaxSourcePixels) {
        *fault = Text::tr("is too large to read (%1 × %2)").arg(size.width()).arg(size.height());
        return QImage();
    }
    QImage image = reader.read();
    if (image.isNull())
        *fault = Text::tr("cannot be read as an image (PNG, JPEG, GIF or BMP)");
    return image;
}

}  // namespace

Figure makeFigure(const ForeignImage &image, const ForeignImage *twiceImage)
{
    Figure figure;
    QByteArray format;
    const QImage source = readImage(image.bytes, &format, &figure.fault);
    if (source.isNull())
        return figure;
    figure.source = source.size();

    // The size the question showed it at, then the box.
    QSize shown = source.size();
    if (image.width > 0 && image.height > 0)
        shown = QSize(image.width, image.height);
    else if (image.width > 0)
        shown = QSize(image.width, qMax(1, qRound(double(image.width) * source.height() / source.width())));
    else if (image.height > 0)
        shown = QSize(qMax(1, qRound(double(image.height) * source.width() / source.height())), image.height);
    const QSize box(FigureMaxWidth, FigureMaxHeight);
    QSize size = shown;
    if (size.width() > box.width() || size.height() > box.height())
        size = size.scaled(box, Qt::KeepAspectRatio);
    // Never drawn larger than the source holds pixels for.
    if (size.width() > source.width() || size.height() > source.height())
        size = size.scaled(source.size(), Qt::KeepAspectRatio);
    size = size.expandedTo(QSize(1, 1));
    figure.size = size;
    figure.scaled = size != source.size();

    const bool keepFormat = format == "png" || format == "jpeg";
    figure.extension = format == "jpeg" ? QStringLiteral("jpg") : QStringLiteral("png");
    const QByteArray writeFormat = format == "jpeg" ? QByteArray("jpeg") : QByteArray("png");
    if (!figure.scaled && keepFormat)
        figure.bytes = image.bytes;   // as the file held it, not encoded again
    else
        figure.bytes = encode(source.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), writeFormat);

    if (twiceImage) {
        QByteArray twiceFormat;
        QString ignored;
        const QImage twice = readImage(twiceImage->bytes, &twiceFormat, &ignored);
        if (twice.size() == size * 2 && twiceFormat == format) {
            figure.twice = twiceImage->bytes;
            return figure;
        }
    }
    if (source.width() >= 2 * size.width() && source.height() >= 2 * size.height()) {
        figure.twice = source.size() == size * 2 && keepFormat
                           ? image.bytes
                           : encode(source.scaled(size * 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
                                    writeFormat);
    }
    return figure;
}

}  // namespace velk::interchange
