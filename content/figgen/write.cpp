// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing a description's figures into image files, as the generator and
// the teacher's preview both do.

#include "figgen.h"
#include "bank.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>

namespace figgen {

namespace {

// What is stored: a PNG whose pixels are all grey keeps one byte a pixel.
QImage storedForm(const QImage &image, bool png)
{
    return png && image.allGray() ? image.convertToFormat(QImage::Format_Grayscale8) : image;
}

// The file already holds exactly these pixels: leaving it alone keeps its
// time stamp, so whoever watches the folder sees only real changes.
bool sameImage(const QString &path, const QImage &image, bool png)
{
    if (!png || !QFileInfo(path).isFile())
        return false;
    QImage old = QImageReader(path).read();
    return !old.isNull() && old.convertToFormat(image.format()) == image;
}

}  // namespace

DrawResult drawFigureFiles(const QString &descriptionPath, const QString &outDir, const QStringList &only)
{
    DrawResult result;
    QFile file(descriptionPath);
    if (!file.open(QIODevice::ReadOnly)) {
        result.faults << QStringLiteral("%1: %2").arg(descriptionPath, file.errorString());
        return result;
    }
    const QString name = QFileInfo(descriptionPath).fileName();
    const Description d = parse(name, QString::fromUtf8(file.readAll()));
    result.faults = d.faults;
    for (const Figure &f : d.figures) {
        if (!only.isEmpty() && !only.contains(f.file))
            continue;
        bool drawn = true;
        for (int scale : {1, 2}) {
            const QImage image = render(f, name, &result.faults, scale);
            if (image.isNull()) {
                drawn = false;
                break;
            }
            const QString out = scale == 1 ? f.file : velk::doubleSizeName(f.file);
            const QString path = QDir(outDir).filePath(out);
            const bool png = QFileInfo(out).suffix().compare(QLatin1String("png"), Qt::CaseInsensitive) == 0;
            const QImage stored = storedForm(image, png);
            if (!sameImage(path, stored, png)) {
                QImageWriter writer(path);
                // Lossless, at the smallest size; JPEG at a quality that
                // keeps thin lines clean.
                writer.setQuality(png ? 0 : 95);
                if (!writer.write(stored)) {
                    result.faults << QStringLiteral("%1: %2").arg(out, writer.errorString());
                    drawn = false;
                    break;
                }
                result.written << out;
            }
            result.drawn << QStringLiteral("%1 %2x%3").arg(out).arg(image.width()).arg(image.height());
        }
        if (!drawn)
            continue;
        result.warnings << crowdedTexts(f, name);
        ++result.figures;
    }
    return result;
}

}  // namespace figgen
