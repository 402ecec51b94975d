// SPDX-License-Identifier: GPL-3.0-or-later
// velk-teacher: the teacher's kit. Without arguments, or with a bank file,
// its window; with a command, that command.
//   velk-teacher make BANK [--out DIR] [--deb] [--zip] [--msi] [--sheet]
//   velk-teacher import FILE [--out BANK]
//   velk-teacher export BANK --gift|--moodle-xml [--out FILE]

#include "interchange.h"
#include "translator.h"
#ifdef VELK_TEACHER_MAKE
#include "maker.h"
#endif

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    const QString command = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (command == QLatin1String("import") || command == QLatin1String("export")) {
        QCoreApplication app(argc, argv);
        velk::installTranslation(app);
        const QStringList args = app.arguments().mid(2);
        if (command == QLatin1String("import"))
            return velk::interchange::runImportCommand(args);
        return velk::interchange::runExportCommand(args);
    }
#ifdef VELK_TEACHER_MAKE
    if (command == QLatin1String("make")) {
        // The proof sheet is drawn with fonts, which need a GUI application,
        // but a command must also run where there is no display.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
            && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        velk::installTranslation(app);
        return velk::maker::runMakeCommand(app.arguments().mid(2));
    }
#endif
    QTextStream(stderr) << "velk-teacher: the window is not built yet\n";
    return 2;
}
