// SPDX-License-Identifier: GPL-3.0-or-later
// The engine, driven as the window drives it, through grading and review:
// the score, each position reviewed in colours and words, browsing after
// grading, the locked state, the key unseen before grading, and the guess
// check.

#include "bankfile.h"
#include "engine_run.h"

using namespace velk;
using namespace velk::testing;

class TestEngineGrading : public QObject {
    Q_OBJECT
private slots:
    // --- grading and review ---------------------------------------------------
    void percentage_data();
    void percentage();
    void scoreLineAppendedOnce();
    void scoreSpokenInReviewBox_data();
    void scoreSpokenInReviewBox();
    void reviewPositions_data();
    void reviewPositions();
    void spokenDescriptions_data();
    void spokenDescriptions();
    void reviewBrowse_data();
    void reviewBrowse();
    void reviewWithoutExplanation();
    void gradingLocksState();
    void keyUnseenBeforeGrading_data();
    void keyUnseenBeforeGrading();
    // --- guess check ----------------------------------------------------------
    void guessCheck_data();
    void guessCheck();
};

void TestEngineGrading::percentage_data()
{
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("wrong");
    QTest::addColumn<QString>("label");
    QTest::newRow("14 of 21 truncated") << 14 << 7 << S("Резултат: 14/21 = 66%");
    QTest::newRow("20 of 21 truncated") << 20 << 1 << S("Резултат: 20/21 = 95%");
    QTest::newRow("no answer") << 0 << 0 << S("Резултат: 0/21 = 0%");
    QTest::newRow("all wrong") << 0 << 21 << S("Резултат: 0/21 = 0%");
    QTest::newRow("all right") << 21 << 0 << S("Резултат: 21/21 = 100%");
    QTest::newRow("1 of 21, some unanswered") << 1 << 3 << S("Резултат: 1/21 = 4%");
}

void TestEngineGrading::percentage()
{
    QFETCH(int, right);
    QFETCH(int, wrong);
    QFETCH(QString, label);
    auto r = start(20, 4, 2, {0, 1, 1, 0});
    answerPositions(*r, right, wrong);
    r->engine.clickCommand2(0);
    QCOMPARE(r->win().Label1[1].text, label);
}

void TestEngineGrading::scoreLineAppendedOnce()
{
    auto r = start(4, 4, 3, {0, 0, 1, 1});
    answerPositions(*r, 2, 1);
    r->engine.model().Label1[1].text = S("Точки: ");   // the line goes after whatever it holds
    r->engine.clickCommand2(0);
    const QString label = r->win().Label1[1].text;
    QCOMPARE(label, S("Точки: 2/4 = 50%"));
    QVERIFY(!r->win().Command2[0].enabled);
    r->engine.clickCommand2(0);   // disabled: ignored
    r->engine.clickCommand2(1);
    r->engine.clickCommand2(0);
    QCOMPARE(r->win().Label1[1].text, label);
    QCOMPARE(int(r->st().CurrentPos), 1);
}

void TestEngineGrading::scoreSpokenInReviewBox_data()
{
    QTest::addColumn<int>("guess");
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("wrong");
    QTest::addColumn<QString>("spoken");
    QTest::newRow("no guess check") << 0 << 2 << 1 << S("Резултат: 2/5 = 40%");
    QTest::newRow("guess check, partly answered") << 1 << 3 << 0 << S("Резултат: 3/6 = 50%, Частично!");
    QTest::newRow("guess check, all answered") << 1 << 6 << 0 << S("Резултат: 6/6 = 100%, Проверка - Да");
    QTest::newRow("verdict label without copy") << 2 << 5 << 0 << S("Резултат: 5/5 = 100%, Вероятно!");
}

// Grading hands the focus to the review box: there a screen reader says
// the score, and the guess check's verdict where the window shows it.
void TestEngineGrading::scoreSpokenInReviewBox()
{
    QFETCH(int, guess);
    QFETCH(int, right);
    QFETCH(int, wrong);
    QFETCH(QString, spoken);
    auto r = start(5, 3, 2, {0, guess, 1, 0});
    answerPositions(*r, right, wrong);
    QCOMPARE(r->win().Text1.accessibleDescription, QString());
    r->engine.clickCommand2(0);
    QCOMPARE(r->win().Text1.accessibleDescription, spoken);
    QVERIFY(r->win().Text1.visible && r->win().Text1.enabled);
    QCOMPARE(r->win().Text1.accessibleName, S("Обяснение"));
}

void TestEngineGrading::reviewPositions_data()
{
    QTest::addColumn<int>("pos");
    QTest::addColumn<QStringList>("colours");
    QTest::addColumn<QStringList>("checked");
    QTest::addColumn<QString>("strip");
    QTest::addColumn<QString>("help");
    // Identity option orders: the key (row 2) is button 1, the wrong
    // answer given (row 1) button 0. Positions 0 right, 1 wrong, 2 none.
    const QString lines = S("Ред 1 на %1\r\nРед 2 на %1\r\nРед 3 на %1\r\n");
    // Order with step 3, N = 4: 3, 2, 1, 0.
    QTest::newRow("right") << 0 << QStringList{LightBlue, Green, LightBlue, LightBlue}
                           << QStringList{"1"} << Green << lines.arg(3);
    QTest::newRow("wrong") << 1 << QStringList{Red, Green, LightBlue, LightBlue}
                           << QStringList{"0"} << Red << lines.arg(2);
    QTest::newRow("unanswered") << 2 << QStringList{LightBlue, LightBlue, LightBlue, LightBlue}
                                << QStringList{} << Red << S("Няма въведен отговор!");
}

void TestEngineGrading::reviewPositions()
{
    QFETCH(int, pos);
    QFETCH(QStringList, colours);
    QFETCH(QStringList, checked);
    QFETCH(QString, strip);
    QFETCH(QString, help);
    auto r = start(4, 4, 3, {0, 0, 1, 1});
    answerPositions(*r, 1, 1);
    r->engine.clickCommand2(0);
    QCOMPARE(int(r->st().CurrentPos), 0);
    while (r->st().CurrentPos < pos)
        r->engine.clickCommand2(1);
    const WindowModel &w = r->win();
    QStringList shown;
    for (int b = 0; b < 4; ++b) {
        shown << w.Option1[b].colour;
        QVERIFY(!w.Option1[b].enabled);
    }
    QCOMPARE(shown, colours);
    QCOMPARE(checkedButtons(w), checked);
    QCOMPARE(w.Picture1.colour, strip);
    QCOMPARE(w.Text1.text, help);
    QCOMPARE(w.Text2[0].text, S("Въпрос %1").arg(3 - pos));
    QCOMPARE(w.figure, figureOf(3 - pos));
}

void TestEngineGrading::spokenDescriptions_data()
{
    QTest::addColumn<bool>("review");
    QTest::addColumn<int>("pos");
    QTest::addColumn<bool>("answerHere");   // during the test: answer the shown position now
    QTest::addColumn<QString>("strip");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QString>("position");
    QTest::addColumn<QString>("answered");
    QTest::addColumn<QString>("helpBox");
    // As in reviewPositions: positions 0 right, 1 wrong, 2 none; the key is
    // button 1, the wrong answer button 0.
    const QStringList silent{"", "", "", ""};
    QTest::newRow("test, unanswered") << false << 2 << false << S("няма отговор") << silent
                                      << S("въпрос 3 от 4") << S("2 от 4 въведени") << S("Помощ");
    QTest::newRow("test, answered before") << false << 1 << false << S("има отговор") << silent
                                           << S("въпрос 2 от 4") << S("2 от 4 въведени") << S("Помощ");
    QTest::newRow("test, answered now") << false << 2 << true << S("има отговор") << silent
                                        << S("въпрос 3 от 4") << S("3 от 4 въведени") << S("Помощ");
    QTest::newRow("review, right") << true << 0 << false << S("верен отговор")
                                   << QStringList{"", "верен отговор", "", ""}
                                   << S("въпрос 1 от 4") << S("2 от 4 въведени") << S("Обяснение");
    QTest::newRow("review, wrong") << true << 1 << false << S("няма верен отговор")
                                   << QStringList{"грешен отговор", "верен отговор", "", ""}
                                   << S("въпрос 2 от 4") << S("2 от 4 въведени") << S("Обяснение");
    // Reached from the wrong one: the locked buttons fall silent again.
    QTest::newRow("review, unanswered") << true << 2 << false << S("няма верен отговор") << silent
                                        << S("въпрос 3 от 4") << S("2 от 4 въведени") << S("Обяснение");
}

void TestEngineGrading::spokenDescriptions()
{
    QFETCH(bool, review);
    QFETCH(int, pos);
    QFETCH(bool, answerHere);
    QFETCH(QString, strip);
    QFETCH(QStringList, buttons);
    QFETCH(QString, position);
    QFETCH(QString, answered);
    QFETCH(QString, helpBox);
    auto r = start(4, 4, 3, {0, 0, 1, 1});
    answerPositions(*r, 1, 1);
    if (review) {
        r->engine.clickCommand2(0);
        while (r->st().CurrentPos < pos)
            r->engine.clickCommand2(1);
    } else {
        goTo(*r, pos);
        if (answerHere)
            answerShown(*r, true);
    }
    QCOMPARE(int(r->st().CurrentPos), pos);
    const WindowModel &w = r->win();
    QCOMPARE(w.Picture1.accessibleDescription, strip);
    QStringList spoken;
    for (int b = 0; b < 4; ++b)
        spoken << w.Option1[b].accessibleDescription;
    QCOMPARE(spoken, buttons);
    // Both parts of a bar say the same.
    for (const Control &part : w.Shape1)
        QCOMPARE(part.accessibleDescription, position);
    for (const Control &part : w.Shape2)
        QCOMPARE(part.accessibleDescription, answered);
    // In review the help box holds the worked solution, and is named for it.
    QCOMPARE(w.Text1.accessibleName, helpBox);
}

void TestEngineGrading::reviewBrowse_data()
{
    QTest::addColumn<int>("digit");
    QTest::addColumn<bool>("browse");
    QTest::newRow("1") << 1 << true;
    QTest::newRow("0") << 0 << false;
    QTest::newRow("2") << 2 << false;
}

void TestEngineGrading::reviewBrowse()
{
    QFETCH(int, digit);
    QFETCH(bool, browse);
    auto r = start(4, 4, 3, {0, 0, 1, digit});
    QVERIFY(!r->win().Command2[1].visible);
    r->engine.clickCommand2(1);   // hidden before grading
    QCOMPARE(int(r->st().CurrentPos), 0);
    r->engine.clickCommand1(0);
    r->engine.clickCommand2(0);
    QCOMPARE(int(r->st().CurrentPos), 0);
    QVERIFY(!r->win().Command1[0].visible);
    QVERIFY(!r->win().Command1[1].visible);
    QCOMPARE(r->win().Command2[1].visible, browse);
    QCOMPARE(r->win().Command2[2].visible, browse);
    QVERIFY(r->win().Shape1[1].visible);

    const QStringList atStart = dumpModel(r->win());
    r->engine.clickCommand2(2);   // review Back at 0 shows 0 again
    QCOMPARE(int(r->st().CurrentPos), 0);
    QCOMPARE(dumpModel(r->win()), atStart);
    for (int i = 0; i < 5; ++i)
        r->engine.clickCommand2(1);
    QCOMPARE(int(r->st().CurrentPos), browse ? 3 : 0);
    if (browse)
        QCOMPARE(twoDecimals(r->win().Shape1[0].width), S("7943.75"));   // 50 + 10525 * 3 / 4
}

void TestEngineGrading::reviewWithoutExplanation()
{
    auto r = start(4, 4, 3, {0, 0, 0, 1});
    answerPositions(*r, 1, 0);
    r->engine.clickCommand2(0);
    QCOMPARE(r->win().Text1.text, QString());
    r->engine.clickCommand2(1);
    QCOMPARE(r->win().Text1.text, S("Няма въведен отговор!"));
}

void TestEngineGrading::keyUnseenBeforeGrading_data()
{
    QTest::addColumn<QString>("bankFile");
    QTest::newRow("geometry") << S(VELK_SOURCE_DIR "/content/geometry/bank.txt");
    QTest::newRow("language, phrase mode") << S(VELK_SOURCE_DIR "/content/language/bank.txt");
}

// Until grading, nothing on screen or spoken tells which option is right:
// the same bank with every key moved to the next option, run on the same
// draws with the same clicks, looks and sounds the same at every step.
void TestEngineGrading::keyUnseenBeforeGrading()
{
    QFETCH(QString, bankFile);
    const LoadResult loaded = loadBankFile(bankFile, {});
    QVERIFY2(loaded.ok(), qPrintable(loaded.faults.join('\n')));
    Bank moved = loaded.bank;
    QStringList *key = moved.List1Mut(0);
    for (int q = 0; q < key->size(); ++q) {
        const QStringList options = moved.List1(q + 1).mid(1);
        (*key)[q] = options.at((options.indexOf(key->at(q)) + 1) % options.size());
    }
    QList<float> draws;
    for (int i = 0; i < 64; ++i)
        draws << float((i * 37) % 100) / 100.0f;
    TwinRun twin(loaded.bank, moved, draws);
    const QStringList &events = twin.events;
    auto step = [&](const QString &name, auto &&event) { return twin.step(name, event); };
    QVERIFY(step(S("Form_Load"), [](Engine &e) { e.Form_Load(); }));
    const int n = twin.a.state().QuestionCount;
    for (int round = 0; round < 2; ++round) {
        for (int p = 0; p < n; ++p) {
            const int option = (p * (round + 2)) % 4;
            QVERIFY2(step(S("option %1").arg(option), [&](Engine &e) { e.clickOption(option); }),
                     qPrintable(events.join(' ')));
            QVERIFY2(step(S("forward"), [](Engine &e) { e.clickCommand1(0); }), qPrintable(events.join(' ')));
        }
        for (int p = 0; p < 3; ++p)
            QVERIFY2(step(S("back"), [](Engine &e) { e.clickCommand1(1); }), qPrintable(events.join(' ')));
    }
    QVERIFY(step(S("author"), [](Engine &e) { e.clickAuthor(); }));
    QCOMPARE(modelText(twin.a.model()), modelText(twin.b.model()));
    // Grading shows it, as it must: the check above can tell them apart.
    QVERIFY(!step(S("grading"), [](Engine &e) { e.clickCommand2(0); }));
}

void TestEngineGrading::gradingLocksState()
{
    auto r = start(20, 4, 2, {1, 1, 1, 1});
    answerPositions(*r, 5, 5);
    goTo(*r, posOf(*r, 0));
    answerShown(*r, true);
    goTo(*r, posOf(*r, 20));
    answerShown(*r, false);
    r->engine.clickCommand2(0);
    // The review reruns the answer handler, which sets LastChoice; the
    // tables and counts stay as graded.
    auto locked = [&r] { return dumpState(r->st(), false).mid(1) << QString::number(r->st().AnsweredCount); };
    const QStringList atGrading = locked();
    for (int i = 0; i < 25; ++i) {
        r->engine.clickCommand2(1);
        for (int b = 0; b < 5; ++b)
            r->engine.clickOption(b);   // disabled: ignored
        r->engine.clickCommand1(0);     // hidden: ignored
        QCOMPARE(locked(), atGrading);
    }
    QCOMPARE(int(r->st().CurrentPos), 20);
    for (int i = 0; i < 25; ++i)
        r->engine.clickCommand2(2);
    QCOMPARE(int(r->st().CurrentPos), 0);
    QCOMPARE(locked(), atGrading);
}

// ---------------------------------------------------------------------------

void TestEngineGrading::guessCheck_data()
{
    QTest::addColumn<int>("digit");
    QTest::addColumn<QString>("answers");   // "same", "different", "partial"
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("visible");
    QTest::newRow("1 same") << 1 << S("same") << S("Проверка - Да") << true;
    QTest::newRow("1 different") << 1 << S("different") << S("Вероятно!") << true;
    QTest::newRow("1 partial same") << 1 << S("partial") << S("Частично!") << true;
    QTest::newRow("0 same") << 0 << S("same") << S("Вероятно!") << false;
    QTest::newRow("0 partial") << 0 << S("partial") << S("Частично!") << false;
    // No copy: question 0 against the bank's last question, never alike.
    QTest::newRow("2 same") << 2 << S("same") << S("Вероятно!") << true;
    QTest::newRow("2 partial") << 2 << S("partial") << S("Частично!") << true;
}

void TestEngineGrading::guessCheck()
{
    QFETCH(int, digit);
    QFETCH(QString, answers);
    QFETCH(QString, caption);
    QFETCH(bool, visible);
    auto r = start(4, 4, digit == 1 ? 2 : 3, {0, digit, 1, 0});
    const int n = r->st().QuestionCount;
    QCOMPARE(n, digit == 1 ? 5 : 4);
    const int skip = answers == S("partial") ? posOf(*r, 1) : -1;
    for (int pos = 0; pos < n; ++pos) {
        if (pos == skip)
            continue;
        goTo(*r, pos);
        const int q = shownQuestion(*r);
        answerShown(*r, !(answers == S("different") && q == n - 1));
    }
    QVERIFY(!r->win().Label1[3].visible);
    r->engine.clickCommand2(0);
    QCOMPARE(r->win().Label1[3].text, caption);
    QCOMPARE(r->win().Label1[3].visible, visible);
    QVERIFY(r->win().Label1[3].text != S("Тото: "));
}

QTEST_GUILESS_MAIN(TestEngineGrading)
#include "test_engine_grading.moc"
