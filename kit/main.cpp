// SPDX-License-Identifier: GPL-3.0-or-later
// velk-teacher: the teacher's kit. Without arguments, or with a bank file,
// its window; with a command, that command.
//   velk-teacher make BANK [--out DIR] [--deb] [--zip] [--msi] [--sheet]

#include "maker.h"

#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    const QString command = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (command == QLatin1String("make")) {
        // The proof sheet is drawn with fonts, which need a GUI application,
        // but a command must also run where there is no display.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
            && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        return velk::maker::runMakeCommand(app.arguments().mid(2));
    }
    QTextStream(stderr) << "velk-teacher: the window is not built yet\n";
    return 2;
}
