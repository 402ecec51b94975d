// SPDX-License-Identifier: GPL-3.0-or-later
// velk-preview BANK-FILE: the teacher's preview. The pupil's window shows
// the bank as the file holds it and follows every save; the panel beside it
// lists faults, questions and texts that do not fit. It shows the answers:
// no package carries it (scripts/preview.sh builds and starts it).

#include "preview.h"
#include "translator.h"

#include <QApplication>
#include <QFileInfo>
#include <QTextStream>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // The checker's fault lines in the teacher's language.
    velk::installTranslation(app);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        QTextStream(stderr) << "usage: velk-preview BANK-FILE\n";
        return 2;
    }
    if (!QFileInfo(args.at(1)).isFile()) {
        QTextStream(stderr) << args.at(1) << ": there is no such bank file\n";
        return 2;
    }
    velk::prepareApplication(app);
    velk::preview::Preview preview(args.at(1));
    preview.show();
    return app.exec();
}
