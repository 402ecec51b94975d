// SPDX-License-Identifier: GPL-3.0-or-later
// velk_figgen DESCRIPTION [OUTPUT-DIR] [FIGURE-FILE...]
// Draws the figures of a question bank from their description and writes
// each as an image of its own size and as one of twice that size for
// high-density screens ("q01.png" and "q01@2x.png"), beside the
// description unless a directory is given. With figure file names, only
// those figures are drawn. Texts that touch a line, another text or the
// edge are reported as warnings.

#include "figgen.h"

#include <QFileInfo>
#include <QGuiApplication>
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
    const QString outDir = args.size() > 2 ? args.at(2) : QFileInfo(args.at(1)).absolutePath();
    const figgen::DrawResult r = figgen::drawFigureFiles(args.at(1), outDir, args.mid(3));
    for (const QString &image : r.drawn)
        out << image << '\n';
    for (const QString &crowded : r.warnings)
        err << "warning: " << crowded << '\n';
    for (const QString &fault : r.faults)
        err << fault << '\n';
    out << r.figures << " figures written, each at two sizes\n";
    return r.faults.isEmpty() ? 0 : 1;
}
