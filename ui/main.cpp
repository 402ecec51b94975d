// SPDX-License-Identifier: GPL-3.0-or-later
// The program: loads the built-in bank, runs start-up and opens the window.
#include "bankfile.h"
#include "engine.h"
#include "random.h"
#include "velk_prazno.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    velk::prepareApplication(app);

    velk::LoadResult loaded = velk::loadEmbeddedBank({});
    if (!loaded.ok()) {
        // A broken bank would give a broken test: say what is wrong instead,
        // on stderr too, where a script or a terminal sees it.
        for (const QString &line : loaded.faults)
            std::fprintf(stderr, "%s\n", line.toUtf8().constData());
        QMessageBox::critical(nullptr, QStringLiteral("ВЕЛК"),
                              QStringLiteral("Банката с въпроси е повредена:\n")
                                  + loaded.faults.join(QLatin1Char('\n')));
        return 2;
    }

    velk::ClockRandom random;
    velk::Engine engine(std::move(loaded.bank), random);
    // The load event runs before the window is built, so the widgets are
    // filled once, from the first position, and not from the design first.
    engine.Form_Load();
    velk::VELK_Prazno window(engine);
    window.show();
    return app.exec();
}
