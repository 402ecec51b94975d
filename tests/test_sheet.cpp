// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's proof sheet, read back from the PDF the tool writes: A4,
// fonts embedded, every stem in bank order, every key marked, no question
// split across two pages nor ending close to the footer, figures stored
// without loss, and in phrase mode every phrase completed with its key.

#include "bankfile.h"
#include "figurecheck.h"
#include "phrase.h"
#include "proof_sheet.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include "run_program.h"

using namespace velk;

#define S(x) QStringLiteral(x)

namespace {

QByteArray runTool(const QString &tool, const QStringList &args, int *exitCode = nullptr)
{
    const testing::ProgramRun run = testing::runProgram(tool, args);
    if (exitCode)
        *exitCode = run.exitCode;
    return run.out;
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

// A sheet "Тест" with one two-option question, for the layout tests.
SheetContent smallSheet(SheetQuestion &q)
{
    SheetContent c;
    c.id = S("t");
    c.title = S("Тест");
    q.stem = S("Въпрос");
    q.options = QStringList{S("а"), S("б")};
    q.key = 0;
    return c;
}

// The words of one page with their boxes, in points from the top left.
struct Word {
    QString text;
    QRectF box;
};
QList<Word> pageWords(const QString &pdf, int page)
{
    const QString xml = QString::fromUtf8(runTool(S("pdftotext"), {S("-bbox"), S("-f"), QString::number(page),
                                                                  S("-l"), QString::number(page), pdf, S("-")}));
    static const QRegularExpression word(
        S("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QList<Word> words;
    for (auto it = word.globalMatch(xml); it.hasNext();) {
        const auto m = it.next();
        words.append({m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                            QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    }
    return words;
}

constexpr double PointsPerMm = 72 / 25.4;

int pageCount(const QString &pdf)
{
    const QString info = QString::fromUtf8(runTool(S("pdfinfo"), {pdf}));
    return QRegularExpression(S("Pages:\\s+(\\d+)")).match(info).captured(1).toInt();
}

// Millimetres between the last line of a page and its footer's text, which
// stands about 1 mm below the footer's rule.
double clearAboveFooter(const QString &pdf, int page)
{
    const QList<Word> words = pageWords(pdf, page);
    double footer = 1e9, last = 0;
    for (const Word &w : words)
        if (w.text == S("стр."))
            footer = w.box.top();
    for (const Word &w : words)
        if (w.box.top() < footer - 1)
            last = qMax(last, w.box.bottom());
    return footer < 1e9 ? (footer - last) / PointsPerMm : -1;
}

}  // namespace

class TestSheet : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        for (const QString &tool : {S("pdftotext"), S("pdfinfo"), S("pdffonts"), S("pdfimages")})
            if (QStandardPaths::findExecutable(tool).isEmpty())
                QSKIP(qPrintable(tool + S(" is not installed (scripts/test.sh installs poppler-utils)")));
        QVERIFY(dir_.isValid());
    }

    void sheet_data()
    {
        QTest::addColumn<QString>("bank");
        QTest::addColumn<int>("maxPages");   // 0: any
        QTest::newRow("geometry, figures") << S(VELK_SOURCE_DIR "/content/geometry/bank.txt") << 6;
        QTest::newRow("language, phrase mode") << S(VELK_SOURCE_DIR "/content/language/bank.txt") << 0;
    }

    void sheet()
    {
        QFETCH(QString, bank);
        QFETCH(int, maxPages);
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
        if (maxPages > 0)
            QVERIFY2(pages <= maxPages, qPrintable(S("%1 pages").arg(pages)));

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
        // The sheet's own texts use the banks' dash, the en dash.
        QVERIFY2(!all.contains(QChar(0x2014)), "an em dash");

        // Every page keeps 10 mm clear between its last line and the footer.
        for (int p = 1; p <= pages; ++p) {
            const double clear = clearAboveFooter(pdf, p);
            QVERIFY2(clear >= 11, qPrintable(S("page %1: %2 mm").arg(p).arg(clear)));
        }

        // Figures in bank order, each drawn from its double-size image, not
        // re-encoded as JPEG, and printed larger than on screen but at most
        // twice as large: at 96 to 192 pixels of the double image per inch.
        const bool phraseMode = loaded.bank.SettingDigit(PhraseMode) == 1;
        QStringList figures;
        for (int q = 0; q < loaded.bank.List1(0).size(); ++q)
            if (!loaded.bank.Picture1(q + 1).isEmpty())
                figures << loaded.bank.Picture1(q + 1);
        const QStringList images = QString::fromUtf8(runTool(S("pdfimages"), {S("-list"), pdf}))
                                       .split('\n', Qt::SkipEmptyParts).mid(2);
        QCOMPARE(images.size(), figures.size());
        for (int i = 0; i < figures.size(); ++i) {
            // page num type width height color comp bpc enc interp object ID x-ppi y-ppi size ratio
            const QStringList col = images.at(i).simplified().split(' ');
            QVERIFY2(col.size() >= 14, qPrintable(images.at(i)));
            const QSize twice = QImage(figures.at(i)).size() * 2;
            QCOMPARE(QSize(col.at(3).toInt(), col.at(4).toInt()), twice);
            QVERIFY2(col.at(8) == S("image"), qPrintable(figures.at(i) + S(": ") + images.at(i)));
            const int ppi = col.at(12).toInt();
            QVERIFY2(ppi >= 95 && ppi < 192, qPrintable(figures.at(i) + S(": ") + images.at(i)));
        }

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

            // In phrase mode the phrase completed with the key, as the pupil
            // sees it after choosing it, stands after the key.
            if (phraseMode) {
                const QString phrase = flat(phraseWithAnswer(list.at(0), keys.at(q)));
                const int next = q + 1 < keys.size()
                                     ? int(all.indexOf(S("%1. %2").arg(q + 2).arg(flat(loaded.bank.List1(q + 2).at(0))), mark))
                                     : int(all.size());
                const int found = int(all.indexOf(phrase, mark));
                QVERIFY2(found > mark && found < next, qPrintable(phrase));
            }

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

    // A question that only just fits ends 10 mm above the footer, and one
    // line more sends it to the next page: the page is used to that line.
    void fullPage()
    {
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        const QString pdf = tmp.filePath(S("full.pdf"));
        auto pagesWith = [&](int lines) {
            SheetQuestion q;
            SheetContent c = smallSheet(q);
            for (int i = 0; i < lines; ++i)
                q.explain << S("Ред %1 от решението.").arg(i + 1);
            c.questions << q;
            return writeProofSheet(c, pdf, nullptr) ? pageCount(pdf) : -1;
        };
        int fits = 1, spills = 200;   // lines: one page, two pages
        QCOMPARE(pagesWith(fits), 1);
        QVERIFY(pagesWith(spills) >= 2);
        while (spills - fits > 1) {
            const int mid = (fits + spills) / 2;
            (pagesWith(mid) == 1 ? fits : spills) = mid;
        }
        pagesWith(fits);
        const double clear = clearAboveFooter(pdf, 1);
        QVERIFY2(clear >= 11 && clear < 11 + 6, qPrintable(S("%1 mm").arg(clear)));

        // A question taller than a page cannot stay whole: it starts on a
        // page of its own and goes on over the next, every line on paper
        // and clear of the footer.
        const int pages = pagesWith(2 * spills);
        QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));
        QString all;
        for (int p = 1; p <= pages; ++p) {
            all += pageText(pdf, p) + ' ';
            const double c = clearAboveFooter(pdf, p);
            QVERIFY2(c >= 11, qPrintable(S("page %1: %2 mm").arg(p).arg(c)));
        }
        for (int line = 1; line <= 2 * spills; ++line)
            QVERIFY2(all.contains(S("Ред %1 от решението.").arg(line)), qPrintable(QString::number(line)));
        QVERIFY(!pageText(pdf, 1).contains(S("Въпрос")));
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
                              << QStringList{S("Позиции в теста: 4 – 3 въпроса и копие на първия въпрос в края."),
                                             S("Проверка за налучкване: включена"), S("Фраза: изключена.")};
        QTest::newRow("no copy, phrase") << false << true
                                         << QStringList{S("Позиции в теста: 3 – 3 въпроса."),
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

    // A figure with a sharper twin "name@2x" prints from the twin; both
    // print at twice their screen size, which the figure column allows here.
    void sharperTwin()
    {
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        QImage plain(100, 50, QImage::Format_RGB32);
        plain.fill(Qt::white);
        QVERIFY(plain.save(tmp.filePath(S("f.png"))));
        SheetQuestion q;
        SheetContent c = smallSheet(q);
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
        // inch on paper: at 96, a screen's, the twin is twice the size the
        // plain figure has on screen, and so is the plain figure at 48.
        const QString list = QString::fromUtf8(runTool(S("pdfimages"), {S("-list"), twinPdf}));
        QVERIFY2(list.contains(QRegularExpression(S("\\s200\\s+100\\s.*\\s96\\s+96\\s"))), qPrintable(list));
        const QString listOne = QString::fromUtf8(runTool(S("pdfimages"), {S("-list"), onePdf}));
        QVERIFY2(listOne.contains(QRegularExpression(S("\\s100\\s+50\\s.*\\s48\\s+48\\s"))), qPrintable(listOne));
    }

private:
    QTemporaryDir dir_;
};

QTEST_MAIN(TestSheet)
#include "test_sheet.moc"
