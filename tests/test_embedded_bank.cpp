// SPDX-License-Identifier: GPL-3.0-or-later
// The bank built into the program, linked the way the program links it:
// it loads without a fault and is the very bank file (and figures) the
// build was given, once unscrambled.

#include "bankfile.h"
#include "bankscramble.h"
#include "figurecheck.h"

#include <QFile>
#include <QFileInfo>
#include <QtTest>

using namespace velk;

namespace {

const QString BankFile = QStringLiteral(VELK_BANK);

QByteArray bytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class TestEmbeddedBank : public QObject {
    Q_OBJECT
private slots:
    void loads()
    {
        // As the program loads it (figures only looked up, decoded when
        // shown), and with the build's full check that decodes them all.
        for (const FigureCheck &check : {FigureCheck(), FigureCheck(decodeFigure)}) {
            const LoadResult r = loadEmbeddedBank(check);
            QVERIFY2(r.ok(), qPrintable(r.faults.join('\n')));
            QVERIFY(!r.bank.List1(0).isEmpty());
        }
    }

    // The program carries the bank file's bank, scrambled and without its
    // comments and notes.
    void sameTextAsTheBankFile()
    {
        const LoadResult file = loadBankFile(BankFile, decodeFigure);
        QVERIFY2(file.ok(), qPrintable(file.faults.join('\n')));
        const QByteArray carried = bytes(QStringLiteral(":/velk/bank"));
        QCOMPARE(unscrambleBank(carried), embeddedBankText(file));
        QVERIFY(loadEmbeddedBank({}).bank.Text1.isEmpty());
        QVERIFY(!file.bank.List1(1).at(0).isEmpty());
        QVERIFY(!carried.contains(file.bank.List1(1).at(0).toUtf8().left(8)));
    }

    // Read both ways, every list, solution and figure agree.
    void sameBankAsTheBankFile()
    {
        const LoadResult embedded = loadEmbeddedBank({});
        const LoadResult file = loadBankFile(BankFile, decodeFigure);
        QVERIFY2(file.ok(), qPrintable(file.faults.join('\n')));
        QCOMPARE(embedded.bank.List2, file.bank.List2);
        QCOMPARE(embedded.figureFiles, file.figureFiles);
        QCOMPARE(embedded.id, file.id);
        for (int k = 0; k <= Bank::QuestionLists; ++k)
            QCOMPARE(embedded.bank.List1(k), file.bank.List1(k));
        const QString dir = QFileInfo(BankFile).absolutePath() + QLatin1Char('/');
        for (int k = 0; k <= Bank::Slots; ++k) {
            QCOMPARE(embedded.bank.Obqsnenie(k), file.bank.Obqsnenie(k));
            const QString shown = embedded.bank.Picture1(k);
            const QString source = file.bank.Picture1(k);
            QCOMPARE(shown.isEmpty(), source.isEmpty());
            if (shown.isEmpty())
                continue;
            QCOMPARE(shown, QStringLiteral(":/velk/") + source.mid(dir.size()));
            const QByteArray image = bytes(shown);
            QVERIFY2(!image.isEmpty(), qPrintable(shown));
            QVERIFY2(image == bytes(source), qPrintable(shown + " differs from " + source));
        }
    }
};

QTEST_GUILESS_MAIN(TestEmbeddedBank)
#include "test_embedded_bank.moc"
