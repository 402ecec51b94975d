// SPDX-License-Identifier: GPL-3.0-or-later
// Checks a bank file and, when it is sound and a second file is named,
// writes that file: the test's bank file for the program of the same name
// (velk.bank for the program velk; bankpack.h), which the program reads at
// start. A faulty bank writes nothing and stops the build.
// With --id, --title, --version or --positions it prints, instead, the
// test's id (its 'id:' line or folder name), its title (settings row 3),
// its version or how many questions the pupil answers (with the copy for
// the guess check).

#include "bankfile.h"
#include "bankpack.h"
#include "figurecheck.h"
#ifdef VELK_TRANSLATIONS
#include "translator.h"
#endif

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace {
struct Text {
    Q_DECLARE_TR_FUNCTIONS(BankCheck)
};
}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
#ifdef VELK_TRANSLATIONS
    // Bulgarian under bg_*, English otherwise.
    velk::installTranslation(app);
#endif
    QStringList args = app.arguments();
    QTextStream err(stderr);
    static const QStringList fields = {QStringLiteral("--id"), QStringLiteral("--title"),
                                       QStringLiteral("--version"), QStringLiteral("--positions")};
    const QString field = args.size() > 1 && fields.contains(args.at(1)) ? args.takeAt(1) : QString();
    if (args.size() < 2 || args.size() > (field.isEmpty() ? 3 : 2)) {
        err << "usage: velk_bankcheck BANK-FILE [PROGRAM.bank-TO-WRITE]\n"
               "       velk_bankcheck --id|--title|--version|--positions BANK-FILE\n";
        return 2;
    }
    const QString bankPath = QFileInfo(args.at(1)).absoluteFilePath();
    const velk::LoadResult result = velk::loadBankFile(bankPath, velk::decodeFigure);
    if (!result.ok()) {
        for (const QString &line : velk::checkerFaultLines(result, bankPath))
            err << line << '\n';
        const int n = int(result.faults.size());
        err << (n == 1 ? Text::tr("The question bank has 1 fault; nothing was written.")
                       : Text::tr("The question bank has %1 faults; nothing was written.").arg(n))
            << '\n';
        return 1;
    }
    QTextStream out(stdout);
    if (field == QLatin1String("--id")) {
        QString fault;
        const QString id = velk::bankIdOf(result, bankPath, &fault);
        if (id.isEmpty()) {
            err << fault << '\n';
            return 1;
        }
        out << id << '\n';
        return 0;
    }
    if (field == QLatin1String("--title")) {
        out << result.bank.settingRow(velk::TestTitle) << '\n';
        return 0;
    }
    if (field == QLatin1String("--version")) {
        out << result.version << '\n';
        return 0;
    }
    if (field == QLatin1String("--positions")) {
        const bool copy = result.bank.SettingDigit(velk::GuessCheck) == 1;
        out << result.bank.List1(0).size() + (copy ? 1 : 0) << '\n';
        return 0;
    }
    if (args.size() == 3) {
        const QFileInfo target(args.at(2));
        const QString program = target.completeBaseName();
        QString fault;
        const QByteArray packed = velk::packBank(result, QFileInfo(bankPath).absolutePath(), program, &fault);
        // The program must be able to read what it is given.
        const velk::BankFileRead back = packed.isEmpty() ? velk::BankFileRead() : velk::readBankBytes(packed, program);
        if (!back.ok()) {
            err << bankPath << ": the bank cannot be packed: " << (packed.isEmpty() ? fault : back.detail) << '\n';
            return 1;
        }
        QFile file(target.absoluteFilePath());
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(packed) != packed.size()
            || !file.flush()) {
            err << target.absoluteFilePath() << ": " << file.errorString() << '\n';
            file.remove();
            return 1;
        }
    }
    return 0;
}
