// SPDX-License-Identifier: GPL-3.0-or-later
// velk-teacher: the teacher's kit. Without arguments, or with a bank file,
// its window; with a command, that command.
//   velk-teacher [BANK.txt]
//   velk-teacher make BANK [--out DIR] [--deb] [--zip] [--msi] [--sheet]
//   velk-teacher import FILE [--out BANK]
//   velk-teacher export BANK --gift|--moodle-xml [--out FILE]

#include "interchange.h"
#include "kit_window.h"
#include "maker.h"
#include "translator.h"
#include "velk_prazno.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTextStream>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

#ifdef Q_OS_WIN
// velk-teacher.exe is a console program so that cmd.exe waits for "make"
// and shows what it prints. Its messages are UTF-8 (Cyrillic paths): the
// console shows them so while the command runs, then gets its own code
// page back.
class ConsoleUtf8 {
public:
    ConsoleUtf8() : old_(GetConsoleOutputCP()) { SetConsoleOutputCP(CP_UTF8); }
    ~ConsoleUtf8()
    {
        if (old_)
            SetConsoleOutputCP(old_);
    }

private:
    UINT old_;
};

// Started from Explorer or a shortcut, the program was given a console of
// its own, which a window has no use for.
void releaseOwnConsole()
{
    DWORD processes[2];
    if (GetConsoleProcessList(processes, 2) == 1)
        FreeConsole();
}
#else
struct ConsoleUtf8 {};
void releaseOwnConsole() {}
#endif

}  // namespace

int main(int argc, char **argv)
{
    const QString command = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    [[maybe_unused]] const ConsoleUtf8 console;
    const bool importOrExport = command == QLatin1String("import") || command == QLatin1String("export");
    if (importOrExport || command == QLatin1String("make")) {
        // The proof sheet is drawn with fonts, and HTML in a Moodle file is
        // read with them too (Qt's reader crashes without a GUI
        // application), but a command must also run where there is no
        // display. Windows always has its window system and its fonts.
#ifndef Q_OS_WIN
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
            && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
        QGuiApplication app(argc, argv);
        velk::installTranslation(app);
        const QStringList args = app.arguments().mid(2);
        if (command == QLatin1String("make"))
            return velk::maker::runMakeCommand(args);
        return command == QLatin1String("import") ? velk::interchange::runImportCommand(args)
                                                  : velk::interchange::runExportCommand(args);
    }
    if (command == QLatin1String("-h") || command == QLatin1String("--help") || argc > 2) {
        QTextStream(argc > 2 ? stderr : stdout)
            << "usage: velk-teacher [BANK.txt]\n"
               "       velk-teacher make BANK [--out DIR] [--deb] [--zip] [--msi] [--sheet]\n"
               "       velk-teacher import FILE [--out BANK]\n"
               "       velk-teacher export BANK --gift|--moodle-xml [--out FILE]\n";
        return argc > 2 ? 2 : 0;
    }

    releaseOwnConsole();
    QApplication app(argc, argv);
    // The list of last banks is kept under these names.
    QCoreApplication::setOrganizationName(QStringLiteral("velk"));
    QCoreApplication::setApplicationName(QStringLiteral("velk-teacher"));
    velk::prepareApplication(app);
    // The checker's fault lines in the teacher's language.
    velk::installTranslation(app);

    const velk::maker::Kit kit = velk::maker::Kit::find();
    velk::kit::KitWindow window(velk::kit::KitServices::desktop(
        [kit](const QString &bank, const QString &out, const velk::maker::Progress &progress) {
            using velk::maker::Output;
            return velk::maker::makeTest(bank, out, Output::Deb | Output::Zip | Output::Msi | Output::Sheet,
                                         kit, progress);
        }));
    if (argc == 2) {
        const QString bank = app.arguments().at(1);
        const QString why = velk::kit::KitWindow::refusal(bank);
        if (!why.isEmpty()) {
            QTextStream(stderr) << "velk-teacher: " << why << '\n';
            return 2;
        }
        window.openBank(bank);
    }
    window.show();
    return app.exec();
}
