// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's start-up: the step and the question order, the option
// orders, the copy of the first question, the state right after start-up,
// the title and the settings digits.

#include "bankfile.h"
#include "engine_run.h"

using namespace velk;
using namespace velk::testing;

class TestEngineStartup : public QObject {
    Q_OBJECT
private slots:
    // --- start-up -------------------------------------------------------------
    void stepChoiceAndOrder_data();
    void stepChoiceAndOrder();
    void trimming_data();
    void trimming();
    void optionOrderRows_data();
    void optionOrderRows();
    void optionOrdersFollowQuestionNumber();
    void shippedBankDuplicate_data();
    void shippedBankDuplicate();
    void copyShowsFigureOfFirstQuestion();
    void stateAfterStartup();
    void captionNamesTheTest_data();
    void captionNamesTheTest();
    void settingDigit_data();
    void settingDigit();
    void switchDigits_data();
    void switchDigits();
};

void TestEngineStartup::stepChoiceAndOrder_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QList<float>>("stepDraws");
    QTest::addColumn<int>("step");
    QTest::addColumn<QStringList>("order");

    QTest::newRow("N=3") << 3 << QList<float>{0.0f} << 2 << QStringList{"2", "1", "0"};
    // "2" divides 4: drawn twice (0.0, then 0.2 rounds to 2, 2 Mod 2 = 0), then 0.3 gives "3".
    QTest::newRow("N=4 redraws") << 4 << QList<float>{0.0f, 0.2f, 0.3f} << 3
                                 << QStringList{"3", "2", "1", "0"};
    QStringList order21;
    for (int p = 1; p <= 21; ++p)
        order21 << QString::number(2 * p % 21);
    QTest::newRow("N=21 step 2") << 21 << QList<float>{0.0f} << 2 << order21;
    // Halves round to even: 0.45 * 10 = 4.5 -> 4 -> row 4 of 2,3,5,7,11,13,17,19.
    QStringList order20;
    for (int p = 1; p <= 20; ++p)
        order20 << QString::number(11 * p % 20);
    QTest::newRow("N=20 half to even") << 20 << QList<float>{0.45f} << 11 << order20;
    // 2.5 -> 2 -> "5" for N = 21.
    QStringList order21s5;
    for (int p = 1; p <= 21; ++p)
        order21s5 << QString::number(5 * p % 21);
    QTest::newRow("N=21 0.25") << 21 << QList<float>{0.25f} << 5 << order21s5;
    // 1.7 rounds up to row 2 ("5"); cut down to row 1 it would be "3", which divides 21.
    QTest::newRow("N=21 0.17 rounds") << 21 << QList<float>{0.17f} << 5 << order21s5;
}

void TestEngineStartup::stepChoiceAndOrder()
{
    QFETCH(int, n);
    QFETCH(QList<float>, stepDraws);
    QFETCH(int, step);
    QFETCH(QStringList, order);

    QList<float> draws = stepDraws;
    draws << 0.0f;   // option orders
    Run r(makeBank(n, 4), draws);
    QCOMPARE(int(r.st().Step), step);
    QCOMPARE(r.st().Order, order);
    // Every step draw and one option-order draw per question, nothing more.
    QCOMPARE(r.random.drawn(), int(stepDraws.size()) + n);
    if (n == 21 && step == 2)
        QCOMPARE(r.st().Order.at(9), S("20"));
}

void TestEngineStartup::trimming_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QStringList>("primes");
    const QStringList all{"2", "3", "5", "7", "11", "13", "17", "19", "23", "29", "31"};
    QTest::newRow("N=3") << 3 << all.mid(0, 1);
    QTest::newRow("N=4") << 4 << all.mid(0, 2);
    QTest::newRow("N=20") << 20 << all.mid(0, 8);
    QTest::newRow("N=21") << 21 << all.mid(0, 8);
    QTest::newRow("N=23 drops 23") << 23 << all.mid(0, 8);
    QTest::newRow("N=24") << 24 << all.mid(0, 9);
    QTest::newRow("N=32 keeps all") << 32 << all;
}

void TestEngineStartup::trimming()
{
    QFETCH(int, n);
    QFETCH(QStringList, primes);
    Run r(makeBank(n, 2), {stepDraw(n, firstStep(n)), 0.0f});
    QCOMPARE(r.st().StepPrimes, primes);
    QVERIFY(n % r.st().Step != 0);
}

void TestEngineStartup::optionOrderRows_data()
{
    QTest::addColumn<int>("m");
    QTest::addColumn<float>("draw");
    QTest::addColumn<QString>("row");
    QTest::newRow("m=4 r=1000") << 4 << 0.9996f << S("3412");
    QTest::newRow("m=4 r=0") << 4 << 0.0f << S("1234");
    QTest::newRow("m=4 r=12.5 to even") << 4 << 0.0125f << S("3124");
    QTest::newRow("m=4 r=13.5 to even") << 4 << 0.0135f << S("3214");
    QTest::newRow("m=2 r=0") << 2 << 0.0f << S("12");
    QTest::newRow("m=2 r=1") << 2 << 0.001f << S("21");
    QTest::newRow("m=3 r=1000") << 3 << 0.9996f << S("312");
    QTest::newRow("m=5 r=1000") << 5 << 0.9996f << S("24513");
}

void TestEngineStartup::optionOrderRows()
{
    QFETCH(int, m);
    QFETCH(float, draw);
    QFETCH(QString, row);
    Run r(makeBank(3, m), {0.0f, draw});
    QCOMPARE(r.st().OptionOrders, QStringList({row, row, row}));
}

void TestEngineStartup::optionOrdersFollowQuestionNumber()
{
    // N = 3, step 2: position 0 shows question 2. Draws r = 0, 1, 2 give the
    // questions 0, 1, 2 the rows "123", "132", "213".
    Run r(makeBank(3, 3), {0.0f, 0.0f, 0.001f, 0.002f});
    QCOMPARE(r.st().OptionOrders, QStringList({"123", "132", "213"}));
    QCOMPARE(r.win().Text2[0].text, S("Въпрос 2"));
    QCOMPARE(r.win().Text2[1].text, optionText(2, 2));
    QCOMPARE(r.win().Text2[2].text, optionText(2, 1));
    QCOMPARE(r.win().Text2[3].text, optionText(2, 3));
    QCOMPARE(r.st().KeyPositions.at(0), S("0"));
    r.engine.clickCommand1(0);   // position 1: question 1, "132"
    QCOMPARE(r.win().Text2[1].text, optionText(1, 1));
    QCOMPARE(r.win().Text2[2].text, optionText(1, 3));
    QCOMPARE(r.win().Text2[3].text, optionText(1, 2));
    QCOMPARE(r.st().KeyPositions.at(1), S("2"));
}

void TestEngineStartup::shippedBankDuplicate_data()
{
    QTest::addColumn<QString>("digit");
    QTest::addColumn<int>("n");
    QTest::newRow("1 copies") << S("1") << 21;
    QTest::newRow("0") << S("0") << 20;
    QTest::newRow("2") << S("2") << 20;
    QTest::newRow("letter") << S("а") << 20;
}

void TestEngineStartup::shippedBankDuplicate()
{
    QFETCH(QString, digit);
    QFETCH(int, n);
    LoadResult loaded = loadBankFile(S(VELK_SOURCE_DIR "/content/geometry/bank.txt"), {});
    QVERIFY2(loaded.ok(), qPrintable(loaded.faults.join('\n')));
    Bank bank = loaded.bank;
    const QStringList first = bank.List1(1);
    const QString key0 = bank.List1(0).at(0);
    bank.List2[GuessCheck].chop(1);
    bank.List2[GuessCheck] += digit;

    ScriptedRandom random({stepDraw(n, n == 21 ? 2 : 3), 0.0f});
    Engine e(bank, random);
    e.Form_Load();
    QCOMPARE(int(e.state().QuestionCount), n);
    QCOMPARE(int(e.bank().List1(0).size()), n);
    QCOMPARE(e.model().Label1[0].text, S("ВЕЛК по Геометрия - ромб, квадрат"));
    QCOMPARE(e.model().caption, S("ВЕЛК по Геометрия - ромб, квадрат - тест с избор на един отговор"));
    if (n == 21) {
        QCOMPARE(e.bank().List1(0).at(20), key0);
        QCOMPARE(e.bank().List1(21), first);
        QCOMPARE(e.bank().Picture1(21), bank.Picture1(1));
        QCOMPARE(e.bank().Picture1(20), bank.Picture1(20));
        QCOMPARE(e.state().Order.at(9), S("20"));   // the copy stands at position 9 with step 2
    } else {
        QCOMPARE(e.bank().List1(21), QStringList{S("List1(21) - въпрос от теста")});
        QVERIFY(e.bank().Picture1(21).isEmpty());
    }
}

void TestEngineStartup::copyShowsFigureOfFirstQuestion()
{
    // 20 questions and the copy: slot 21 shows the figure of question 0,
    // slot 20 (question 19) keeps its own.
    auto r = start(20, 4, 2, {0, 1, 1, 1});
    QVERIFY(!figureOf(0).isEmpty());
    QCOMPARE(r->engine.bank().Picture1(21), figureOf(0));
    QCOMPARE(r->engine.bank().Picture1(20), figureOf(19));
    goTo(*r, posOf(*r, 20));
    QCOMPARE(r->win().figure, figureOf(0));
    QCOMPARE(r->win().Text2[0].text, S("Въпрос 0"));
    answerShown(*r, true);
    goTo(*r, posOf(*r, 19));
    QCOMPARE(r->win().figure, figureOf(19));

    // In review the copy lists the explanation slot of its own number.
    r->engine.clickCommand2(0);
    while (r->st().CurrentPos < posOf(*r, 20))
        r->engine.clickCommand2(1);
    QCOMPARE(r->win().Text1.text, S("Обяснение 21\r\n"));
    QCOMPARE(r->win().figure, figureOf(0));
}

void TestEngineStartup::stateAfterStartup()
{
    auto r = start(20, 4, 2, {0, 1, 1, 0});
    const TestState &s = r->st();
    const QStringList minus(21, S("-1"));
    QCOMPARE(s.Choices, minus);
    QCOMPARE(s.Verdicts, minus);
    // Showing position 0 already records where its key stands.
    QCOMPARE(s.KeyPositions.mid(1), minus.mid(1));
    QCOMPARE(s.KeyPositions.at(0), S("1"));
    QCOMPARE(s.Order.first(), S("2"));
    QCOMPARE(s.Order.last(), S("0"));
    QCOMPARE(int(s.CurrentPos), 0);
    QCOMPARE(int(s.AnsweredCount), 0);
    QCOMPARE(s.GuessPair, QStringList({"Pyrwi", "Posleden"}));
    QCOMPARE(r->win().Picture1.colour, Red);
    QCOMPARE(r->win().Label1[0].text, S("Тест по геометрия - ромб"));
    QCOMPARE(r->win().caption, S("Тест по геометрия - ромб - тест с избор на един отговор"));
    QCOMPARE(r->win().Text2[0].text, S("Въпрос 2"));
    QVERIFY(!r->win().Text2[6].visible);
    QVERIFY(checkedButtons(r->win()).isEmpty());
}

// The window's title line names the test, so two installed tests differ in
// the task bar; a bank without a title keeps the product's own line.
void TestEngineStartup::captionNamesTheTest_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("caption");
    QTest::newRow("grammar") << S("ВЕЛК по български език – граматика")
                             << S("ВЕЛК по български език – граматика - тест с избор на един отговор");
    QTest::newRow("empty") << QString() << S("ВЕЛК - тест с избор на един отговор");
    QTest::newRow("blanks") << S("   ") << S("ВЕЛК - тест с избор на един отговор");
}

void TestEngineStartup::captionNamesTheTest()
{
    QFETCH(QString, title);
    QFETCH(QString, caption);
    LoadResult loaded = loadBankFile(S(VELK_SOURCE_DIR "/content/geometry/bank.txt"), {});
    QVERIFY2(loaded.ok(), qPrintable(loaded.faults.join('\n')));
    Bank bank = loaded.bank;
    bank.List2[TestTitle] = title;
    ScriptedRandom random({stepDraw(21, 2), 0.0f});
    Engine e(bank, random);
    QCOMPARE(e.model().caption, S("ВЕЛК - тест с избор на един отговор"));
    e.Form_Load();
    QCOMPARE(e.model().caption, caption);
    QCOMPARE(e.model().Label1[0].text, title);
}

void TestEngineStartup::settingDigit_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<int>("digit");
    QTest::newRow("1") << S("Проверка за Тото - 1") << 1;
    QTest::newRow("7") << S("x7") << 7;
    QTest::newRow("2") << S("Дава описание - 2") << 2;
    QTest::newRow("0") << S("ЧЕО - 0") << 0;
    QTest::newRow("letter") << S("ВЕЛК по Геометрия - ромб, квадрат") << 0;
    QTest::newRow("blank") << S("Проверка за Тото - 1 ") << 0;
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("only digit") << S("9") << 9;
    QTest::newRow("sign") << S("Тото -") << 0;
    QTest::newRow("non-latin digit") << QString(QChar(0x0663)) << 0;
}

void TestEngineStartup::settingDigit()
{
    QFETCH(QString, row);
    QFETCH(int, digit);
    Bank b;
    b.List2 = {S("h"), S("h"), row};
    QCOMPARE(b.SettingDigit(2), digit);
    QCOMPARE(b.SettingDigit(6), 0);    // no such row
    QCOMPARE(b.SettingDigit(-1), 0);
}

void TestEngineStartup::switchDigits_data()
{
    QTest::addColumn<int>("digit");
    QTest::addColumn<bool>("phraseBox");
    QTest::addColumn<int>("n");
    QTest::addColumn<bool>("verdictLabel");
    QTest::addColumn<bool>("explanation");
    QTest::addColumn<bool>("reviewButtons");
    QTest::newRow("0") << 0 << false << 4 << false << false << false;
    QTest::newRow("1") << 1 << true << 5 << true << true << true;
    QTest::newRow("2") << 2 << false << 4 << true << true << false;
    QTest::newRow("9") << 9 << false << 4 << true << true << false;
}

void TestEngineStartup::switchDigits()
{
    QFETCH(int, digit);
    QFETCH(bool, phraseBox);
    QFETCH(int, n);
    QFETCH(bool, verdictLabel);
    QFETCH(bool, explanation);
    QFETCH(bool, reviewButtons);
    Settings s{digit, digit, digit, digit};
    auto r = start(4, 4, n == 5 ? 2 : 3, s);
    QCOMPARE(r->win().Text2[6].visible, phraseBox);
    QCOMPARE(int(r->st().QuestionCount), n);
    answerShown(*r, true);
    QCOMPARE(r->win().Text2[6].text.isEmpty(), !phraseBox);
    r->engine.clickCommand2(0);
    QCOMPARE(r->win().Label1[3].visible, verdictLabel);
    QCOMPARE(r->win().Text1.text.isEmpty(), !explanation);
    QCOMPARE(r->win().Command2[1].visible, reviewButtons);
    QCOMPARE(r->win().Command2[2].visible, reviewButtons);
}

QTEST_GUILESS_MAIN(TestEngineStartup)
#include "test_engine_startup.moc"
