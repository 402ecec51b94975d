// SPDX-License-Identifier: GPL-3.0-or-later
// velk_figgen DESCRIPTION [OUTPUT-DIR] [FIGURE-FILE...]
// Draws the figures of a question bank from their description and writes
// each as an image of its own size and as one of twice that size for
// high-density screens ("q01.png" and "q01@2x.png"), beside the
// description unless a directory is given. With figure file names, only
// those figures are drawn. Texts that touch a line, another text or the
// edge are reported as warnings.

#include "bank.h"
#include "figgen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QTextStream>

int main(int argc, char **argv)
{
    // Drawing needs no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream err(stderr), out(stdout);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        err << "usage: velk_figgen DESCRIPTION [OUTPUT-DIR] [FIGURE-FILE...]\n";
        return 2;
    }
    QFile file(args.at(1));
    if (!file.open(QIODevice::ReadOnly)) {
        err << args.at(1) << ": " << file.errorString() << '\n';
        return 1;
    }
    const QString name = QFileInfo(args.at(1)).fileName();
    const QString outDir = args.size() > 2 ? args.at(2) : QFileInfo(args.at(1)).absolutePath();
    const QStringList only = args.mid(3);

    const figgen::Description d = figgen::parse(name, QString::fromUtf8(file.readAll()));
    QStringList faults = d.faults;
    int written = 0;
    for (const figgen::Figure &f : d.figures) {
        if (!only.isEmpty() && !only.contains(f.file))
            continue;
        bool drawn = true;
        for (int scale : {1, 2}) {
            const QImage image = figgen::render(f, name, &faults, scale);
            if (image.isNull()) {
                drawn = false;
                break;
            }
            const QString file = scale == 1 ? f.file : velk::doubleSizeName(f.file);
            QImageWriter writer(QDir(outDir).filePath(file));
            const bool png = QFileInfo(file).suffix().compare(QLatin1String("png"), Qt::CaseInsensitive) == 0;
            if (png) {
                // Lossless, at the smallest size: grey lines and texts keep
                // one byte a pixel, and the program needs no JPEG decoder.
                writer.setQuality(0);
            } else {
                writer.setQuality(95);
            }
            const QImage stored = png && image.allGray()
                                      ? image.convertToFormat(QImage::Format_Grayscale8)
                                      : image;
            if (!writer.write(stored)) {
                faults << QStringLiteral("%1: %2").arg(file, writer.errorString());
                drawn = false;
                break;
            }
            out << file << ' ' << image.width() << 'x' << image.height() << '\n';
        }
        if (!drawn)
            continue;
        for (const QString &crowded : figgen::crowdedTexts(f, name))
            err << "warning: " << crowded << '\n';
        ++written;
    }
    for (const QString &fault : faults)
        err << fault << '\n';
    out << written << " figures written, each at two sizes\n";
    return faults.isEmpty() ? 0 : 1;
}
