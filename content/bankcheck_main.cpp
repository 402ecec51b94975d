// SPDX-License-Identifier: GPL-3.0-or-later
// Build step: checks a bank file and, when it is sound, writes the resource
// list that embeds it and its figures, and beside that list the bank as the
// program carries it: scrambled, without comments and notes (bank.dat). A
// faulty bank stops the build.
// With --id, --title or --positions it prints, instead, the test's id (its
// 'id:' line or folder name), its title (settings row 3) or how many
// questions the pupil answers (with the copy for the guess check): the
// packaging scripts name the package and its menu entry with them.

#include "bankfile.h"
#include "bankscramble.h"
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
                                       QStringLiteral("--positions")};
    const QString field = args.size() > 1 && fields.contains(args.at(1)) ? args.takeAt(1) : QString();
    if (args.size() < 2 || args.size() > (field.isEmpty() ? 3 : 2)) {
        err << "usage: velk_bankcheck BANK-FILE [RESOURCE-LIST-TO-WRITE]\n"
               "       velk_bankcheck --id|--title|--positions BANK-FILE\n";
        return 2;
    }
    const QString bankPath = QFileInfo(args.at(1)).absoluteFilePath();
    const velk::LoadResult result = velk::loadBankFile(bankPath, velk::decodeFigure);
    if (!result.ok()) {
        for (const QString &line : velk::checkerFaultLines(result, bankPath))
            err << line << '\n';
        const int n = int(result.faults.size());
        err << (n == 1 ? Text::tr("The question bank has 1 fault; nothing was embedded.")
                       : Text::tr("The question bank has %1 faults; nothing was embedded.").arg(n))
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
    if (field == QLatin1String("--positions")) {
        const bool copy = result.bank.SettingDigit(velk::GuessCheck) == 1;
        out << result.bank.List1(0).size() + (copy ? 1 : 0) << '\n';
        return 0;
    }
    if (args.size() == 3) {
        const QString dir = QFileInfo(bankPath).absolutePath();
        const QString data = QFileInfo(args.at(2)).absolutePath() + QStringLiteral("/bank.dat");
        // The program must be able to read what it is given.
        const QByteArray text = velk::embeddedBankText(result);
        const velk::LoadResult back = velk::loadBank(QStringLiteral("bank.txt"), text, dir, dir + QLatin1Char('/'), {});
        if (!back.ok()) {
            err << bankPath << ": the bank cannot be embedded: " << back.faults.join(QStringLiteral("; ")) << '\n';
            return 1;
        }
        QFile scrambled(data);
        if (!scrambled.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || scrambled.write(velk::scrambleBank(text)) < 0 || !scrambled.flush()) {
            err << data << ": " << scrambled.errorString() << '\n';
            return 1;
        }
        QFile qrc(args.at(2));
        if (!qrc.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            err << args.at(2) << ": " << qrc.errorString() << '\n';
            return 1;
        }
        QTextStream list(&qrc);
        list << "<RCC>\n  <qresource prefix=\"/velk\">\n";
        list << "    <file alias=\"bank\">" << data.toHtmlEscaped() << "</file>\n";
        for (const QString &name : result.figureFiles)
            list << "    <file alias=\"" << name.toHtmlEscaped() << "\">"
                 << (dir + QLatin1Char('/') + name).toHtmlEscaped() << "</file>\n";
        list << "  </qresource>\n</RCC>\n";
    }
    return 0;
}
