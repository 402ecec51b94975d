// SPDX-License-Identifier: GPL-3.0-or-later
// The program: reads the test's bank file beside it, runs start-up and opens
// the window. One program serves every test; its name names its bank file.
#include "bankpack.h"
#include "engine.h"
#include "memoryfigures.h"
#include "random.h"
#include "velk_prazno.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    velk::prepareApplication(app);

    velk::BankFileRead read = velk::readBankBeside(QCoreApplication::applicationFilePath());
    if (!read.ok()) {
        // No test at all rather than a broken one: the pupil is told, in a
        // window, and a script or a terminal sees it on stderr too.
        const QString message = velk::bankFileMessage(read);
        std::fprintf(stderr, "%s\n", message.toUtf8().constData());
        QMessageBox::critical(nullptr, QStringLiteral("ВЕЛК"), message);
        return 2;
    }
    velk::setMemoryFigures(read.figures);

    velk::ClockRandom random;
    velk::Engine engine(std::move(read.loaded.bank), random);
    // The load event runs before the window is built, so the widgets are
    // filled once, from the first position, and not from the design first.
    engine.Form_Load();
    velk::VELK_Prazno window(engine);
    window.show();
    return app.exec();
}
