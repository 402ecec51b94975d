// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's proof sheet, read back from the PDF the tool writes: A4,
// fonts embedded, every stem in bank order, every key marked, and no
// question split across two pages.

#include "bankfile.h"
#include "figurecheck.h"
#include "proof_sheet.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace velk;

#define S(x) QStringLiteral(x)

namespace {

QByteArray runTool(const QString &tool, const QStringList &args, int *exitCode = nullptr)
{
    QProcess p;
    p.start(tool, args);
    p.waitForFinished(120000);
    if (exitCode)
        *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return p.readAllStandardOutput();
}

// Text with every run of blanks and line ends made one blank: lines the
// sheet wraps read as one.
QString flat(const QString &text) { return text.simplified(); }

QString pageText(const QString &pdf, int page)
{
    return flat(QString::fromUtf8(runTool(S("pdftotext"), {S("-f"), QString::number(page), S("-l"),
                                                          QString::number(page), pdf, S("-")})));
}

const QString Mark = S("✔ верен отговор");

}  // namespace

class TestSheet : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        for (const QString &tool : {S("pdftotext"), S("pdfinfo"), S("pdffonts")})
            if (QStandardPaths::findExecutable(tool).isEmpty())
                QSKIP(qPrintable(tool + S(" is not installed (scripts/test.sh installs poppler-utils)")));
        QVERIFY(dir_.isValid());
    }

    void sheet_data()
    {
        QTest::addColumn<QString>("bank");
        QTest::newRow("geometry, figures") << S(VELK_SOURCE_DIR "/content/geometry/bank.txt");
        QTest::newRow("language, phrase mode") << S(VELK_SOURCE_DIR "/content/language/bank.txt");
    }

    void sheet()
    {
        QFETCH(QString, bank);
        const LoadResult loaded = loadBankFile(bank, decodeFigure);
        QVERIFY2(loaded.ok(), qPrintable(loaded.faults.join('\n')));
        const QString pdf = dir_.filePath(QFileInfo(QFileInfo(bank).path()).fileName() + S(".pdf"));
        int code = -1;
        runTool(S(VELK_SHEET), {bank, pdf}, &code);
        QCOMPARE(code, 0);

        const QString info = QString::fromUtf8(runTool(S("pdfinfo"), {pdf}));
        QVERIFY2(info.contains(S("(A4)")), qPrintable(info));
        const int pages = QRegularExpression(S("Pages:\\s+(\\d+)")).match(info).captured(1).toInt();
        QVERIFY(pages >= 1);

        // Every font the sheet uses travels with it: column "emb" is yes.
        const QStringList fonts = QString::fromUtf8(runTool(S("pdffonts"), {pdf})).split('\n', Qt::SkipEmptyParts).mid(2);
        QVERIFY(!fonts.isEmpty());
        for (const QString &line : fonts)
            QVERIFY2(line.simplified().split(' ').at(line.simplified().split(' ').size() - 5) == S("yes"),
                     qPrintable(line));

        QStringList text;
        for (int p = 1; p <= pages; ++p)
            text << pageText(pdf, p);
        const QString all = text.join(' ');
        QVERIFY(all.contains(flat(loaded.bank.settingRow(TestTitle))));

        const QStringList &keys = loaded.bank.List1(0);
        QCOMPARE(int(all.count(Mark)), int(keys.size()));
        int from = 0;
        for (int q = 0; q < keys.size(); ++q) {
            const QStringList list = loaded.bank.List1(q + 1);
            // Number and stem, in bank order.
            const QString head = S("%1. %2").arg(q + 1).arg(flat(list.at(0)));
            const int at = int(all.indexOf(head, from));
            QVERIFY2(at >= from, qPrintable(head));
            // The first mark after the stem stands right behind the key.
            const int mark = int(all.indexOf(Mark, at));
            const QString letters = S("абвгд");
            const int keyIndex = int(list.indexOf(keys.at(q))) - 1;
            const QString keyLine = S("%1) %2 ").arg(letters.at(keyIndex)).arg(flat(keys.at(q)));
            QVERIFY2(all.mid(mark - keyLine.size(), keyLine.size()) == keyLine,
                     qPrintable(all.mid(at, mark - at + Mark.size())));
            from = mark;

            // The whole question on one page: its stem and its last line.
            QStringList explain = loaded.bank.Obqsnenie(q + 1);
            if (explain == QStringList{S("Обяснение %1").arg(q + 1)})
                explain.clear();   // no solution lines: the slot's placeholder
            const QString last = flat(explain.isEmpty() ? list.last() : explain.last());
            bool together = false;
            for (const QString &page : std::as_const(text))
                together = together || (page.contains(head) && page.indexOf(last, page.indexOf(head)) > 0);
            QVERIFY2(together, qPrintable(head));
        }
    }

    // A bank without solution lines shows none, not the placeholder the
    // program keeps for an empty slot.
    void noSolutionLines()
    {
        const QString pdf = dir_.filePath(S("good.pdf"));
        int code = -1;
        runTool(S(VELK_SHEET), {S(VELK_TEST_DIR "/banks/good.txt"), pdf}, &code);
        QCOMPARE(code, 0);
        const QString text = pageText(pdf, 1);
        QVERIFY(text.contains(S("3. Въпрос три")));
        QVERIFY(!text.contains(S("Обяснение")));
        QVERIFY(!text.contains(S("Решение:")));
    }

    // The settings in words: how many positions, and which options are on.
    void settings_data()
    {
        QTest::addColumn<bool>("guess");
        QTest::addColumn<bool>("phrase");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("copy") << true << false
                              << QStringList{S("Позиции в теста: 4 — 3 въпроса и копие на първия въпрос в края."),
                                             S("Проверка за налучкване: включена"), S("Фраза: изключена.")};
        QTest::newRow("no copy, phrase") << false << true
                                         << QStringList{S("Позиции в теста: 3 — 3 въпроса."),
                                                        S("Проверка за налучкване: изключена."),
                                                        S("Фраза: включена")};
    }

    void settings()
    {
        QFETCH(bool, guess);
        QFETCH(bool, phrase);
        QFETCH(QStringList, expected);
        SheetContent c;
        c.guessCheck = guess;
        c.phraseMode = phrase;
        c.questions.resize(3);
        const QStringList lines = settingsInWords(c);
        QCOMPARE(lines.size(), 5);
        for (int i = 0; i < expected.size(); ++i)
            QVERIFY2(lines.at(i).startsWith(expected.at(i)), qPrintable(lines.at(i)));
    }

    // A figure with a sharper twin "name@2x" prints from the twin, at the
    // size of the plain one.
    void sharperTwin()
    {
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        QImage plain(100, 50, QImage::Format_RGB32);
        plain.fill(Qt::white);
        QVERIFY(plain.save(tmp.filePath(S("f.png"))));
        SheetContent c;
        c.id = S("t");
        c.title = S("Тест");
        SheetQuestion q;
        q.stem = S("Въпрос");
        q.options = QStringList{S("а"), S("б")};
        q.key = 0;
        q.figure = tmp.filePath(S("f.png"));
        c.questions << q << q << q;
        const QString onePdf = tmp.filePath(S("one.pdf"));
        QVERIFY(writeProofSheet(c, onePdf, nullptr));
        QImage twin(200, 100, QImage::Format_RGB32);
        twin.fill(Qt::black);
        QVERIFY(twin.save(tmp.filePath(S("f@2x.png"))));
        const QString twinPdf = tmp.filePath(S("twin.pdf"));
        QVERIFY(writeProofSheet(c, twinPdf, nullptr));
        // pdfimages lists each image with its pixel size and its pixels per
        // inch on paper: 96, a screen's, is the figure's natural size.
        const QString list = QString::fromUtf8(runTool(S("pdfimages"), {S("-list"), twinPdf}));
        QVERIFY2(list.contains(QRegularExpression(S("\\s200\\s+100\\s.*\\s192\\s+192\\s"))), qPrintable(list));
        const QString listOne = QString::fromUtf8(runTool(S("pdfimages"), {S("-list"), onePdf}));
        QVERIFY2(listOne.contains(QRegularExpression(S("\\s100\\s+50\\s.*\\s96\\s+96\\s"))), qPrintable(listOne));
    }

private:
    QTemporaryDir dir_;
};

QTEST_MAIN(TestSheet)
#include "test_sheet.moc"
