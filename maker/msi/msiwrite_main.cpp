// SPDX-License-Identifier: GPL-3.0-or-later
// Writes one test's Windows Installer package from the kit's template, for
// the scripts that check packages under Wine:
//   velk_msiwrite TEMPLATE OUT.msi ID TITLE VERSION BANK_FILE
// The program is velk-ID.exe, its bank file velk-ID.bank.
#include "msi_writer.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    QTextStream err(stderr);
    if (args.size() != 6) {
        err << "usage: velk_msiwrite TEMPLATE OUT.msi ID TITLE VERSION BANK_FILE\n";
        return 2;
    }
    QFile bank(args[5]);
    if (!bank.open(QIODevice::ReadOnly)) {
        err << "velk_msiwrite: cannot read " << args[5] << "\n";
        return 1;
    }
    velk::maker::MsiTest test;
    test.id = args[2];
    test.program = QStringLiteral("velk-") + test.id;
    test.title = args[3];
    test.version = args[4];
    test.bankFile = bank.readAll();
    QString fault;
    QStringList warnings;
    const bool ok = velk::maker::writeMsi(args[0], test, args[1], &fault, &warnings);
    for (const QString &warning : warnings)
        err << "velk_msiwrite: " << warning << "\n";
    if (!ok) {
        err << "velk_msiwrite: " << fault << "\n";
        return 1;
    }
    return 0;
}
