// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's preview over a bank in a temporary folder: every save,
// in place or by writing a new file and renaming it, shows in the pupil's
// window; a faulty save is listed as the checker lists it while the window
// keeps the last good bank; texts that the window's boxes cannot show are
// named by their line; the answer is shown without grading.

#include "test_window_fixture.h"

#include "preview.h"
#include "translator.h"

#include <QCheckBox>
#include <QDir>
#include <QFileSystemWatcher>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextCursor>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRadioButton>
#include <QScrollBar>
#include <QtTest>

#include <cstdio>
#include <memory>

using velk::preview::Preview;

namespace {

// A folder with the small bank's figures and a bank file.
struct BankFolder {
    velk_test::WindowFixture images;   // writes figure.png and figure@2x.png
    QString path() const { return images.dir.filePath(QStringLiteral("bank.txt")); }
    QString file(const QString &name) const { return images.dir.filePath(name); }

    // As an editor that writes the file where it stands.
    bool writeInPlace(const QByteArray &text) const
    {
        QFile f(path());
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text) == text.size();
    }
    // As vim, gedit or Kate: a new file, renamed over the old one.
    bool writeAndRename(const QByteArray &text) const
    {
        const QString fresh = path() + QStringLiteral(".new");
        QFile f(fresh);
        if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size())
            return false;
        f.close();
        return std::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(path()).constData()) == 0;
    }
};

QPlainTextEdit *stemBox(Preview &p) { return qobject_cast<QPlainTextEdit *>(p.window().widgetFor("Text2", 0)); }

// The bank in its own order, so position k shows question k.
bool inBankOrder(Preview &p)
{
    auto *order = p.panel().findChild<QRadioButton *>(QStringLiteral("inOrder"));
    if (!order)
        return false;
    order->click();
    return p.engine().state().Order.value(0) == QLatin1String("0");
}

// The preview over a bank folder (the small bank, or `bank`), as every test
// here starts: shown and active, and with `bankOrder` in the bank's own
// order, so position k shows question k.
struct PreviewFixture {
    BankFolder folder;
    std::unique_ptr<Preview> preview;
    explicit PreviewFixture(const QByteArray &bank = QByteArray())
    {
        if (!bank.isEmpty())
            folder.writeInPlace(bank);
        preview = std::make_unique<Preview>(folder.path());
    }
    bool show(bool bankOrder)
    {
        return velk_test::showAndActivate(&preview->window()) && (!bankOrder || inBankOrder(*preview));
    }
};

// Line (from 1) of the first line of `text` that starts with `start`.
int lineOf(const QByteArray &text, const QByteArray &start)
{
    const QList<QByteArray> lines = text.split('\n');
    for (int i = 0; i < lines.size(); ++i)
        if (lines.at(i).startsWith(start))
            return i + 1;
    return 0;
}

// What velk_bankcheck prints for a bank, fault lines only.
QStringList checkerSays(const QString &bank)
{
    // In Bulgarian, as the panel shows it.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"LANGUAGE", "LC_MESSAGES"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("bg_BG.UTF-8"));
    env.insert(QStringLiteral("LANG"), QStringLiteral("bg_BG.UTF-8"));
    QProcess check;
    check.setProcessEnvironment(env);
    check.start(QStringLiteral(VELK_BANKCHECK), {bank});
    check.waitForFinished(30000);
    QStringList lines = QString::fromUtf8(check.readAllStandardError()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (!lines.isEmpty() && lines.last().startsWith(QStringLiteral("Банката с въпроси има")))
        lines.removeLast();
    return lines;
}

// A stem of `words` words.
QByteArray wordsStem(int words)
{
    QByteArray stem;
    for (int i = 0; i < words; ++i)
        stem += (i ? " " : "") + QByteArray("Ромбът") + QByteArray::number(i % 10);
    return stem;
}

// The fewest words of wordsStem() that the real stem box, shown, cannot
// show without its scroll bar: one line more than it holds.
int wordsOneLineTooMany()
{
    velk_test::WindowFixture f;
    if (!f.showAndActivate())
        return 0;
    auto *box = f.widget<QPlainTextEdit>("Text2", 0);
    for (int words = 1; words < 200; ++words) {
        box->setPlainText(QString::fromUtf8(wordsStem(words)));
        if (box->verticalScrollBar()->maximum() == 1)
            return words;
        if (box->verticalScrollBar()->maximum() > 1)
            return 0;
    }
    return 0;
}

}  // namespace

class TestPreview : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        velk_test::useProgramStyle();
        // The panel as the teacher reads it, as velk-preview shows it under bg_*.
        QVERIFY(velk::installTranslation(*QCoreApplication::instance(), QLocale(QLocale::Bulgarian, QLocale::Bulgaria)));
    }

    void saveShowsNewStem_data()
    {
        QTest::addColumn<bool>("rename");
        QTest::newRow("written in place") << false;
        QTest::newRow("written anew and renamed") << true;
    }
    void saveShowsNewStem()
    {
        QFETCH(bool, rename);
        PreviewFixture f;
        QVERIFY(f.show(true));
        Preview &p = *f.preview;
        const BankFolder &folder = f.folder;
        QCOMPARE(stemBox(p)->toPlainText(), QStringLiteral("Колко е 2 + 2?"));

        // Each save shows the same question again, with its new text.
        QTest::mouseClick(p.window().widgetFor("Command1", 0), Qt::LeftButton);
        QCOMPARE(stemBox(p)->toPlainText(), QStringLiteral("Колко е 3 × 3?"));
        for (const char *stem : {"Колко е 3 × 4?", "Колко е 3 × 5?"}) {
            QByteArray bank = velk_test::SmallBank;
            bank.replace("Колко е 3 × 3?", stem);
            QVERIFY(rename ? folder.writeAndRename(bank) : folder.writeInPlace(bank));
            QTRY_COMPARE(stemBox(p)->toPlainText(), QString::fromUtf8(stem));
            QCOMPARE(p.panel().statusText(), QStringLiteral("Банката е изправна."));
        }
    }

    // A save still being written is read once it is whole, not half-way.
    void halfWrittenSaveWaits()
    {
        PreviewFixture fixture;
        QVERIFY(fixture.show(false));
        Preview &p = *fixture.preview;
        const BankFolder &folder = fixture.folder;
        auto *system = p.findChild<QFileSystemWatcher *>();
        QVERIFY(system);
        QStringList seen;   // what the panel says after each reading
        connect(&p, &Preview::reloaded, this, [&] { seen << p.panel().faultText(); });

        QByteArray bank = velk_test::SmallBank;
        bank.replace("Колко е 2 + 2?", "Колко е 2 + 5?");
        QFile f(folder.path());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        const int half = bank.indexOf("stem: Колко е 3");
        QSignalSpy touched(system, &QFileSystemWatcher::fileChanged);
        QVERIFY(f.write(bank.left(half)) == half && f.flush());
        QVERIFY(touched.wait());   // the system has told; the rest follows at once
        QVERIFY(f.write(bank.mid(half)) == bank.size() - half && f.flush());
        f.close();
        QTRY_COMPARE(seen.size(), 1);
        QCOMPARE(seen.first(), QStringLiteral("Няма грешки."));
        QCOMPARE(p.engine().state().QuestionCount, 3);
    }

    void faultySaveKeepsLastGoodBank_data()
    {
        QTest::addColumn<bool>("rename");
        QTest::newRow("written in place") << false;
        QTest::newRow("written anew and renamed") << true;
    }
    void faultySaveKeepsLastGoodBank()
    {
        QFETCH(bool, rename);
        PreviewFixture f;
        QVERIFY(f.show(true));
        Preview &p = *f.preview;
        const BankFolder &folder = f.folder;
        const auto save = [&](const QByteArray &text) {
            return rename ? folder.writeAndRename(text) : folder.writeInPlace(text);
        };

        // The key of the first question goes, and its stem changes.
        QByteArray broken = velk_test::SmallBank;
        broken.replace("right: 4\n", "option: 4\n").replace("Колко е 2 + 2?", "Колко е 2 + 3?");
        QVERIFY(save(broken));
        QTRY_VERIFY(p.panel().faultText() != QStringLiteral("Няма грешки."));
        const QStringList expected = checkerSays(folder.path());
        QCOMPARE(expected.size(), 1);
        QVERIFY(expected.first().contains(QStringLiteral("bank.txt:%1: въпрос 1:").arg(lineOf(broken, "stem: Колко е 2 + 3?"))));
        QCOMPARE(p.panel().faultText(), expected.join(QLatin1Char('\n')));
        QVERIFY(p.panel().statusText().contains(QStringLiteral("последната изправна банка")));
        QCOMPARE(stemBox(p)->toPlainText(), QStringLiteral("Колко е 2 + 2?"));
        QCOMPARE(p.engine().state().QuestionCount, 3);

        // A file that is not there at all, for a moment, changes nothing.
        QVERIFY(QFile::remove(folder.path()));
        QTRY_VERIFY(p.panel().faultText().contains(QStringLiteral("не може да се отвори")));
        QCOMPARE(stemBox(p)->toPlainText(), QStringLiteral("Колко е 2 + 2?"));

        QByteArray mended = velk_test::SmallBank;
        mended.replace("Колко е 2 + 2?", "Колко е 2 + 3?").replace("right: 4\n", "right: 5\n").replace("option: 5\n", "option: 4\n");
        QVERIFY(save(mended));
        QTRY_COMPARE(p.panel().faultText(), QStringLiteral("Няма грешки."));
        QCOMPARE(stemBox(p)->toPlainText(), QStringLiteral("Колко е 2 + 3?"));
        QCOMPARE(p.panel().statusText(), QStringLiteral("Банката е изправна."));
    }

    // Each case names one line of the bank file, or none.
    void fitWarnings_data()
    {
        QTest::addColumn<QByteArray>("bank");
        QTest::addColumn<QByteArray>("line");    // start of the line named; empty: none
        QTest::addColumn<QString>("what");

        const int tooMany = wordsOneLineTooMany();
        QVERIFY2(tooMany > 1, "no stem of that many words fills the stem box and one line more");
        const QByteArray longStem = "stem: " + wordsStem(tooMany);
        const QByteArray fullStem = "stem: " + wordsStem(tooMany - 1);
        QByteArray bank = velk_test::SmallBank;
        QTest::newRow("stem one line too long")
            << QByteArray(bank).replace("stem: Колко е 3 × 3?", longStem) << longStem << QStringLiteral("условието заема");
        QTest::newRow("stem that just fits")
            << QByteArray(bank).replace("stem: Колко е 3 × 3?", fullStem) << QByteArray() << QString();
        QTest::newRow("option too wide for the fifth column")
            << QByteArray(bank).replace("option: 8\n", "option: 12345\n") << QByteArray("option: 12345")
            << QStringLiteral("тясната пета колона");
        QTest::newRow("option wide enough for four columns only")
            << QByteArray(bank).replace("option: 3\n", "option: 12345\n") << QByteArray() << QString();
        const QByteArray wide = "explain: " + wordsStem(14);
        QTest::newRow("explanation line too wide")
            << QByteArray(bank).replace("explain: 3 × 3 = 9.", wide) << wide << QStringLiteral("по-широк от полето");
        QTest::newRow("none of these") << bank << QByteArray() << QString();
    }
    void fitWarnings()
    {
        QFETCH(QByteArray, bank);
        QFETCH(QByteArray, line);
        QFETCH(QString, what);
        PreviewFixture f(bank);
        QVERIFY(f.show(false));
        Preview &p = *f.preview;
        QCOMPARE(p.panel().faultText(), QStringLiteral("Няма грешки."));
        const QString fit = p.panel().fitText();
        if (line.isEmpty()) {
            QCOMPARE(fit, QStringLiteral("Всичко се побира."));
            return;
        }
        const QStringList warnings = fit.split(QLatin1Char('\n'));
        QCOMPARE(warnings.size(), 1);
        QVERIFY2(warnings.first().startsWith(QStringLiteral("bank.txt:%1: въпрос ").arg(lineOf(bank, line))), qPrintable(fit));
        QVERIFY2(warnings.first().contains(what), qPrintable(fit));
    }

    // More solution lines than the help box shows: named at the first line
    // the pupil has to scroll to, which the real box does not show at first.
    void longSolutionNamesFirstHiddenLine()
    {
        QByteArray lines;
        for (int i = 1; i <= 12; ++i)
            lines += "explain: Стъпка " + QByteArray::number(i) + ".\n";
        const QByteArray bank = QByteArray(velk_test::SmallBank).replace("explain: 2 + 2 = 4.\n", lines);
        PreviewFixture f(bank);
        QVERIFY(f.show(true));
        Preview &p = *f.preview;
        const QString fit = p.panel().fitText();
        QVERIFY2(fit.contains(QStringLiteral("обяснението заема 12 реда")), qPrintable(fit));
        const int named = fit.section(QLatin1Char(':'), 1, 1).toInt();
        const int step = QString::fromUtf8(bank.split('\n').value(named - 1)).section(QLatin1Char(' '), 2).chopped(1).toInt();
        QVERIFY2(step > 1, qPrintable(fit));

        // In the help box, with the solution in it, that line is the first
        // that is not shown whole.
        auto *answer = p.panel().findChild<QCheckBox *>(QStringLiteral("showAnswer"));
        answer->click();
        auto *help = qobject_cast<QPlainTextEdit *>(p.window().widgetFor("Text1", 0));
        QTRY_VERIFY(help->toPlainText().startsWith(QStringLiteral("Стъпка 1.")));
        const auto shownWhole = [&](int stepNumber) {
            const QRect r = help->cursorRect(QTextCursor(help->document()->findBlockByNumber(stepNumber - 1)));
            return r.top() >= 0 && r.bottom() < help->viewport()->height();
        };
        QVERIFY(shownWhole(step - 1));
        QVERIFY(!shownWhole(step));
    }

    // "покажи отговора": the key marked and the solution listed, nothing
    // graded; the next question is marked alike, and unticking takes it back.
    void showAnswerWithoutGrading()
    {
        PreviewFixture f;
        QVERIFY(f.show(true));
        Preview &p = *f.preview;
        auto *answer = p.panel().findChild<QCheckBox *>(QStringLiteral("showAnswer"));
        answer->click();
        const velk::WindowModel &m = p.engine().model();
        // The one option marked green among neutral ones.
        const auto greenOption = [&]() -> QString {
            QStringList green;
            for (int b = 0; b < 5; ++b)
                if (m.Option1[b].visible && m.Option1[b].colour == velk::Green)
                    green << m.Text2[b + 1].text;
            return green.size() == 1 ? green.first() : QString();
        };
        QCOMPARE(greenOption(), QStringLiteral("4"));   // stored order: the second place
        QCOMPARE(m.Text1.text, QStringLiteral("2 + 2 = 4.\r\n"));
        QTRY_COMPARE(qobject_cast<QPlainTextEdit *>(p.window().widgetFor("Text1", 0))->toPlainText(),
                     QStringLiteral("2 + 2 = 4.\n"));
        QVERIFY(m.Command2[0].enabled);
        QCOMPARE(m.Label1[1].text, QStringLiteral("Резултат: "));
        QCOMPARE(p.engine().state().Verdicts.value(0), QStringLiteral("-1"));

        QTest::mouseClick(p.window().widgetFor("Command1", 0), Qt::LeftButton);
        QCOMPARE(greenOption(), QStringLiteral("9"));
        QCOMPARE(m.Text1.text, QStringLiteral("3 × 3 = 9.\r\n"));

        // Unticked: every button green again, as a test shows them, and the help text.
        answer->click();
        for (int b = 0; b < 5; ++b)
            QCOMPARE(m.Option1[b].colour, velk::designModel().Option1[b].colour);
        QCOMPARE(m.Text1.text, velk::helpText());
    }

    // The question list shows a question in the window; the order is the
    // pupil's until "по ред" is chosen.
    void questionListAndOrder()
    {
        PreviewFixture f;
        QVERIFY(f.show(false));
        Preview &p = *f.preview;
        auto *list = p.panel().findChild<QListWidget *>(QStringLiteral("questions"));
        QCOMPARE(list->count(), 3);
        QVERIFY(list->item(2)->text().startsWith(QStringLiteral("3. Кое от числата е просто?")));
        list->setCurrentRow(2);
        QCOMPARE(stemBox(p)->toPlainText(), QStringLiteral("Кое от числата е просто?"));
        list->setCurrentRow(0);
        QCOMPARE(stemBox(p)->toPlainText(), QStringLiteral("Колко е 2 + 2?"));

        QVERIFY(inBankOrder(p));
        const velk::WindowModel &m = p.engine().model();
        list->setCurrentRow(2);
        for (int b = 0; b < 5; ++b)   // options in stored order
            QCOMPARE(m.Text2[b + 1].text, QStringList({"4", "6", "8", "9", "7"}).at(b));
        QCOMPARE(p.engine().state().CurrentPos, 2);
    }

    // A changed figures.txt redraws the figures it describes, with the
    // generator's warnings, and the window shows the new figure.
    void figureDescriptionRedraws()
    {
        PreviewFixture f;
        QVERIFY(f.show(true));
        Preview &p = *f.preview;
        const BankFolder &folder = f.folder;
        QFile description(folder.file(QStringLiteral("figures.txt")));
        QVERIFY(description.open(QIODevice::WriteOnly));
        description.write("figure figure.png 120 80\npoint A 0 0 sw\npoint B 1 0 se\npoint C 0 1 n\n"
                          "polygon A B C\ntext 0 0 c ABCDEFGHIJKLMNOP\n");
        description.close();
        QTRY_VERIFY(p.panel().figureText().contains(QStringLiteral("figure.png")));
        QVERIFY2(p.panel().figureText().contains(QStringLiteral("внимание: figures.txt:6")), qPrintable(p.panel().figureText()));
        QCOMPARE(QImage(folder.file(QStringLiteral("figure.png"))).size(), QSize(120, 80));
        QCOMPARE(QImage(folder.file(QStringLiteral("figure@2x.png"))).size(), QSize(240, 160));
        auto *box = qobject_cast<QLabel *>(p.window().widgetFor("Picture2"));
        QTRY_COMPARE(box->grab().toImage().isNull(), false);
        QTRY_COMPARE(box->pixmap().deviceIndependentSize(), QSizeF(120, 80));
    }
};

QTEST_MAIN(TestPreview)
#include "test_preview.moc"
