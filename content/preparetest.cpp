// SPDX-License-Identifier: GPL-3.0-or-later
#include "preparetest.h"
#include "bankpack.h"
#include "figurecheck.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace velk {

namespace {

struct Text {
    Q_DECLARE_TR_FUNCTIONS(PrepareTest)
};

}  // namespace

PreparedTest prepareTest(const QString &bankPath)
{
    PreparedTest test;
    test.bankPath = QFileInfo(bankPath).absoluteFilePath();
    if (!QFileInfo(test.bankPath).isFile()) {
        test.faults << Text::tr("%1: there is no such bank file").arg(QDir::toNativeSeparators(test.bankPath));
        return test;
    }
    test.loaded = loadBankFile(test.bankPath, decodeFigure);
    if (!test.loaded.ok()) {
        test.faults = checkerFaultLines(test.loaded, test.bankPath);
        return test;
    }
    QString fault;
    test.id = bankIdOf(test.loaded, test.bankPath, &fault);
    if (test.id.isEmpty()) {
        test.faults << fault;
        return test;
    }
    test.program = QStringLiteral("velk-") + test.id;
    test.title = test.loaded.bank.settingRow(TestTitle).trimmed();
    test.version = test.loaded.version;
    const bool copy = test.loaded.bank.SettingDigit(GuessCheck) == 1;
    test.positions = int(test.loaded.bank.List1(0).size()) + (copy ? 1 : 0);

    test.bankFile = packBank(test.loaded, QFileInfo(test.bankPath).absolutePath(), test.program, &fault);
    if (test.bankFile.isEmpty()) {
        test.faults << fault;
        return test;
    }
    // The program must read back what it is given, as the same bank.
    const BankFileRead back = readBankBytes(test.bankFile, test.program);
    if (!back.ok() || embeddedBankText(back.loaded) != embeddedBankText(test.loaded))
        test.faults << Text::tr("%1: the bank cannot be packed for the program: %2")
                           .arg(test.bankPath, back.ok() ? Text::tr("it reads back otherwise") : back.detail);
    if (!test.ok())
        test.bankFile.clear();
    return test;
}

}  // namespace velk
