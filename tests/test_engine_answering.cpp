// SPDX-License-Identifier: GPL-3.0-or-later
// The engine, driven as the window drives it, showing a position and taking
// its answer, and moving with Forward and Back: the answer handler and its
// nested run, the exact text comparison, the guess pair rows, the figure,
// and the two progress bars.

#include "bankfile.h"
#include "engine_run.h"

using namespace velk;
using namespace velk::testing;

class TestEngineAnswering : public QObject {
    Q_OBJECT
private slots:
    // --- display and answering ------------------------------------------------
    void firstAnswerCountsOnce();
    void reentryRunsHandlerNested();
    void exactTextComparison_data();
    void exactTextComparison();
    void threeOptions_data();
    void threeOptions();
    void twoMatchingOptions();
    void noMatchingOption();
    void guessPairRows();
    void figureFollowsQuestion();
    // --- navigation and bars --------------------------------------------------
    void positionBar_data();
    void positionBar();
    void answeredBar_data();
    void answeredBar();
    void showSameAgainAtEnds_data();
    void showSameAgainAtEnds();
};

void TestEngineAnswering::firstAnswerCountsOnce()
{
    auto r = start(20, 4, 2, {0, 1, 1, 0});
    answerShown(*r, true);
    QCOMPARE(int(r->st().AnsweredCount), 1);
    QCOMPARE(r->win().Label1[2].text, S("Въведени отговори: 1/21"));
    QCOMPARE(r->st().Verdicts.at(0), S("1"));
    QCOMPARE(r->st().Choices.at(0), S("1"));
    QCOMPARE(r->win().Picture1.colour, Green);

    // Another option: verdict turns to "0", the count and strip stay.
    answerShown(*r, false);
    QCOMPARE(int(r->st().AnsweredCount), 1);
    QCOMPARE(r->st().Verdicts.at(0), S("0"));
    QCOMPARE(r->st().Choices.at(0), S("0"));
    QCOMPARE(r->win().Picture1.colour, Green);
    QCOMPARE(int(r->st().LastChoice), 0);

    // The same option again, and a second position.
    r->engine.clickOption(0);
    QCOMPARE(int(r->st().AnsweredCount), 1);
    r->engine.clickCommand1(0);
    QCOMPARE(r->win().Picture1.colour, Red);
    answerShown(*r, true);
    QCOMPARE(int(r->st().AnsweredCount), 2);
    QCOMPARE(r->win().Label1[2].text, S("Въведени отговори: 2/21"));
}

void TestEngineAnswering::reentryRunsHandlerNested()
{
    auto r = start(20, 4, 2, {1, 1, 1, 0});
    const int pos0 = posOf(*r, 0);
    goTo(*r, pos0);
    answerShown(*r, false);
    QCOMPARE(r->st().GuessPair.at(0), optionText(0, 1));
    goTo(*r, 0);
    const QStringList before = dumpState(r->st(), false);

    // Marks that only the handler can overwrite.
    TestState &st = r->engine.state();
    st.LastChoice = 4;
    st.GuessPair[0] = S("метка");
    goTo(*r, pos0);
    QCOMPARE(int(st.LastChoice), 0);
    QCOMPARE(st.GuessPair.at(0), optionText(0, 1));
    QCOMPARE(checkedButtons(r->win()), QStringList{"0"});
    QCOMPARE(r->win().Picture1.colour, Green);
    // The phrase is written after UpdateProgress emptied the box.
    QCOMPARE(r->win().Text2[6].text, S("Въпрос 0 ") + optionText(0, 1) + S(" "));
    goTo(*r, 0);
    QCOMPARE(dumpState(r->st(), false), before);

    // The verdict is judged again on the texts just shown, not copied.
    st.Verdicts[pos0] = S("1");
    goTo(*r, pos0);
    QCOMPARE(st.Verdicts.at(pos0), S("0"));
    QCOMPARE(int(st.AnsweredCount), 1);
}

void TestEngineAnswering::exactTextComparison_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("verdict");
    QTest::newRow("same") << S("1 : 2") << S("1");
    QTest::newRow("no blanks") << S("1:2") << S("0");
    QTest::newRow("trailing blank") << S("1 : 2 ") << S("0");
    QTest::newRow("leading blank") << S(" 1 : 2") << S("0");
    QTest::newRow("other colon") << S("1 ∶ 2") << S("0");
}

void TestEngineAnswering::exactTextComparison()
{
    QFETCH(QString, option);
    QFETCH(QString, verdict);
    Bank bank = makeBank(3, 2);
    (*bank.List1Mut(0))[2] = S("1 : 2");
    *bank.List1Mut(3) = QStringList{S("Отношението е:"), option, S("ромб")};
    Run r(bank, {0.0f, 0.0f});
    QCOMPARE(shownQuestion(r), 2);
    r.engine.clickOption(0);
    QCOMPARE(r.st().Verdicts.at(0), verdict);
    QCOMPARE(r.st().KeyPositions.at(0), verdict == S("1") ? S("0") : S("-1"));
}

void TestEngineAnswering::threeOptions_data()
{
    QTest::addColumn<float>("draw");
    QTest::addColumn<QString>("order");
    QTest::addColumn<QString>("keyPos");
    // The key is stored row 2.
    QTest::newRow("123") << 0.0f << S("123") << S("1");
    QTest::newRow("132") << 0.001f << S("132") << S("2");
    QTest::newRow("213") << 0.002f << S("213") << S("0");
    QTest::newRow("321") << 0.005f << S("321") << S("1");
}

void TestEngineAnswering::threeOptions()
{
    QFETCH(float, draw);
    QFETCH(QString, order);
    QFETCH(QString, keyPos);
    // Question 2 (shown first) has three options; the others five, so the
    // hidden boxes hold texts from before.
    Bank bank = makeBank(3, 5);
    *bank.List1Mut(3) = QStringList{S("Въпрос 2"), optionText(2, 1), optionText(2, 2), optionText(2, 3)};
    Run r(bank, {0.0f, 0.0f, 0.0f, draw});
    QCOMPARE(r.st().OptionOrders.at(2), order);
    QCOMPARE(r.st().KeyPositions.at(0), keyPos);
    for (int j = 1; j <= 5; ++j) {
        QCOMPARE(r.win().Text2[j].visible, j <= 3);
        QCOMPARE(r.win().Option1[j - 1].visible, j <= 3);
    }
    r.engine.clickCommand1(0);   // question 1, five options
    QVERIFY(r.win().Text2[5].visible);
    r.engine.clickCommand1(1);   // back to three: box 5 hidden, text kept
    QVERIFY(!r.win().Text2[5].visible);
    QCOMPARE(r.win().Text2[5].text, optionText(1, 5));
    QCOMPARE(r.st().KeyPositions.at(0), keyPos);
    r.engine.clickOption(keyPos.toInt());
    QCOMPARE(r.st().Verdicts.at(0), S("1"));
}

void TestEngineAnswering::twoMatchingOptions()
{
    Bank bank = makeBank(3, 4);
    (*bank.List1Mut(3))[4] = keyText(2);   // rows 2 and 4 carry the key
    Run r(bank, {0.0f, 0.0f});
    QCOMPARE(shownQuestion(r), 2);
    QCOMPARE(r.st().KeyPositions.at(0), S("3"));   // the last one wins
    r.engine.clickOption(1);
    QCOMPARE(r.st().Verdicts.at(0), S("1"));
    r.engine.clickOption(3);
    QCOMPARE(r.st().Verdicts.at(0), S("1"));
    r.engine.clickOption(0);
    QCOMPARE(r.st().Verdicts.at(0), S("0"));
}

void TestEngineAnswering::noMatchingOption()
{
    Bank bank = makeBank(3, 4);
    (*bank.List1Mut(0))[2] = S("няма го");
    Run r(bank, {0.0f, 0.0f});
    QCOMPARE(r.st().KeyPositions.at(0), S("-1"));
    for (int b = 0; b < 4; ++b) {
        r.engine.clickOption(b);
        QCOMPARE(r.st().Verdicts.at(0), S("0"));
    }
    r.engine.clickCommand2(0);
    // Review paints only the chosen (wrong) option.
    QCOMPARE(r.win().Option1[3].colour, Red);
    for (int b = 0; b < 3; ++b)
        QCOMPARE(r.win().Option1[b].colour, LightBlue);
}

void TestEngineAnswering::guessPairRows()
{
    // Without the guess check: row 0 from question 0, row 1 from the bank's
    // last question N - 1.
    auto r = start(5, 4, 2);
    goTo(*r, posOf(*r, 4));
    answerShown(*r, true);
    QCOMPARE(r->st().GuessPair, QStringList({S("Pyrwi"), keyText(4)}));
    goTo(*r, posOf(*r, 0));
    answerShown(*r, false);
    QCOMPARE(r->st().GuessPair, QStringList({optionText(0, 1), keyText(4)}));
    goTo(*r, posOf(*r, 1));
    answerShown(*r, false);
    QCOMPARE(r->st().GuessPair, QStringList({optionText(0, 1), keyText(4)}));
}

void TestEngineAnswering::figureFollowsQuestion()
{
    auto r = start(6, 4, 5);   // order 5, 4, 3, 2, 1, 0
    QCOMPARE(r->st().Order, QStringList({"5", "4", "3", "2", "1", "0"}));
    QVERIFY(r->win().figure.isEmpty());   // question 5 has none
    r->engine.clickCommand1(0);
    QCOMPARE(r->win().figure, figureOf(4));
    r->engine.clickCommand1(0);
    QCOMPARE(r->win().figure, figureOf(3));
    r->engine.clickCommand1(0);
    QVERIFY(r->win().figure.isEmpty());   // question 2: empty after a figure
}

// ---------------------------------------------------------------------------

void TestEngineAnswering::positionBar_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("pos");
    QTest::addColumn<QStringList>("bar");   // filled width, remaining left, remaining width
    QTest::newRow("N=21 start") << 21 << 0 << QStringList{"50.00", "290.00", "10235.00"};
    QTest::newRow("N=21 pos 1") << 21 << 1 << QStringList{"551.19", "791.19", "9733.81"};
    QTest::newRow("N=21 last") << 21 << 20 << QStringList{"10073.81", "10313.81", "211.19"};
    QTest::newRow("N=20 last") << 20 << 19 << QStringList{"10048.75", "10288.75", "236.25"};
    QTest::newRow("N=36 last") << 36 << 35 << QStringList{"10282.64", "10522.64", "2.36"};
    QTest::newRow("N=37 last") << 37 << 36 << QStringList{"10290.54", "10530.54", "0.00"};
}

void TestEngineAnswering::positionBar()
{
    QFETCH(int, n);
    QFETCH(int, pos);
    QFETCH(QStringList, bar);
    Run r(makeBank(n, 2), {stepDraw(n, firstStep(n)), 0.0f});
    goTo(r, pos);
    const WindowModel &w = r.win();
    QCOMPARE(twoDecimals(w.Shape1[0].left), S("240.00"));
    QCOMPARE(QStringList({twoDecimals(w.Shape1[0].width), twoDecimals(w.Shape1[1].left),
                          twoDecimals(w.Shape1[1].width)}),
             bar);
    // Nothing answered: the answered bar stays at its start.
    QCOMPARE(QStringList({twoDecimals(w.Shape2[0].width), twoDecimals(w.Shape2[1].left),
                          twoDecimals(w.Shape2[1].width)}),
             QStringList({"50.00", "290.00", "10235.00"}));
    QCOMPARE(w.Label1[2].text, S("Въведени отговори: 0/%1").arg(n));
}

void TestEngineAnswering::answeredBar_data()
{
    QTest::addColumn<int>("answered");
    QTest::addColumn<QStringList>("bar");
    QTest::newRow("0") << 0 << QStringList{"50.00", "290.00", "10235.00"};
    QTest::newRow("1 draws as 0") << 1 << QStringList{"50.00", "290.00", "10235.00"};
    QTest::newRow("2") << 2 << QStringList{"551.19", "791.19", "9733.81"};
    QTest::newRow("all 21") << 21 << QStringList{"10073.81", "10313.81", "211.19"};
}

void TestEngineAnswering::answeredBar()
{
    QFETCH(int, answered);
    QFETCH(QStringList, bar);
    auto r = start(20, 4, 2, {0, 1, 1, 0});
    answerPositions(*r, answered, 0);
    const WindowModel &w = r->win();
    QCOMPARE(QStringList({twoDecimals(w.Shape2[0].width), twoDecimals(w.Shape2[1].left),
                          twoDecimals(w.Shape2[1].width)}),
             bar);
    QCOMPARE(w.Label1[2].text, S("Въведени отговори: %1/21").arg(answered));
    // The bars keep their values through grading and review.
    r->engine.clickCommand2(0);
    QCOMPARE(twoDecimals(w.Shape2[0].width), bar.at(0));
    QCOMPARE(twoDecimals(w.Shape1[0].width), S("50.00"));
}

void TestEngineAnswering::showSameAgainAtEnds_data()
{
    QTest::addColumn<bool>("forward");
    QTest::addColumn<bool>("answered");
    QTest::newRow("Forward at last") << true << false;
    QTest::newRow("Forward at last, answered") << true << true;
    QTest::newRow("Back at 0") << false << false;
    QTest::newRow("Back at 0, answered") << false << true;
}

void TestEngineAnswering::showSameAgainAtEnds()
{
    QFETCH(bool, forward);
    QFETCH(bool, answered);
    auto r = start(4, 4, 3, {1, 0, 1, 0});
    goTo(*r, forward ? 3 : 0);
    if (answered)
        answerShown(*r, false);
    const QStringList state = dumpState(r->st());
    const QStringList model = dumpModel(r->win());
    r->engine.clickCommand1(forward ? 0 : 1);
    QCOMPARE(dumpState(r->st()), state);
    QCOMPARE(dumpModel(r->win()), model);
}

QTEST_GUILESS_MAIN(TestEngineAnswering)
#include "test_engine_answering.moc"
