// SPDX-License-Identifier: GPL-3.0-or-later
// velk_sheet BANK-FILE PDF-FILE: writes the teacher's proof sheet of a bank.
// scripts/sheet.sh runs it and names the file after the test.

#include "bankfile.h"
#include "figurecheck.h"
#include "proof_sheet.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    // A tool that draws on paper only: it needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream err(stderr);
    if (args.size() != 3) {
        err << "usage: velk_sheet BANK-FILE PDF-FILE\n";
        return 2;
    }
    const QString bankPath = QFileInfo(args.at(1)).absoluteFilePath();
    const velk::LoadResult loaded = velk::loadBankFile(bankPath, velk::decodeFigure);
    if (!loaded.ok()) {
        for (const QString &line : loaded.faults)
            err << line << '\n';
        err << "The question bank has faults; no sheet was written.\n";
        return 1;
    }
    QString fault;
    const QString id = velk::bankIdOf(loaded, bankPath, &fault);
    if (id.isEmpty()) {
        err << fault << '\n';
        return 1;
    }
    if (!velk::writeProofSheet(velk::sheetContent(loaded, id), args.at(2), &fault)) {
        err << fault << '\n';
        return 1;
    }
    return 0;
}
