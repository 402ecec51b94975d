// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's moves over a run (engine/teacher.h), at the engine's level:
// the bank's own order, going straight to a question, the answer shown and
// hidden again, and a new run, before and after grading.

#include "engine_run.h"
#include "teacher.h"

using namespace velk;
using namespace velk::testing;

namespace {

// Every text row of the run, the position included.
QString stateText(const Run &r) { return dumpState(r.st()).join(QLatin1Char('\n')); }

void grade(Run &r)
{
    r.engine.clickCommand2(0);
    QVERIFY(r.engine.isGraded());
}

}  // namespace

class TestTeacher : public QObject {
    Q_OBJECT
private slots:
    void gradedFollowsTheRun();
    void bankOrder_data();
    void bankOrder();
    void showQuestion_data();
    void showQuestion();
    void revealAndHide_data();
    void revealAndHide();
    void restartKeepsTheModel();
};

// Grading is what puts a run in review; a new run is ungraded again.
void TestTeacher::gradedFollowsTheRun()
{
    auto r = start(5, 4, 2);
    QVERIFY(!r->engine.isGraded());
    r->engine.clickCommand1(0);
    r->engine.clickOption(1);
    QVERIFY(!r->engine.isGraded());
    grade(*r);
    r->engine.clickCommand2(0);  // a second grading cannot happen
    QVERIFY(r->engine.isGraded());
    teacher::restart(r->engine, makeBank(5, 4));
    QVERIFY(!r->engine.isGraded());
    QVERIFY(r->win().Command2[0].enabled);
}

void TestTeacher::bankOrder_data()
{
    QTest::addColumn<int>("questions");
    QTest::addColumn<int>("options");
    QTest::addColumn<int>("guess");
    QTest::addColumn<int>("answers");  // answered before the move
    QTest::addColumn<bool>("graded");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("fresh run") << 5 << 4 << 0 << 0 << false << true;
    QTest::newRow("two options") << 3 << 2 << 0 << 0 << false << true;
    QTest::newRow("five options, copy last") << 6 << 5 << 1 << 0 << false << true;
    QTest::newRow("graded, nothing answered") << 5 << 3 << 0 << 0 << true << true;
    QTest::newRow("one answer") << 5 << 4 << 0 << 1 << false << false;
    QTest::newRow("answers, graded") << 7 << 4 << 1 << 3 << true << false;
}

// Bank order: position p shows question p, options as stored; a run with
// answers keeps its order, as its answers belong to their positions.
void TestTeacher::bankOrder()
{
    QFETCH(int, questions);
    QFETCH(int, options);
    QFETCH(int, guess);
    QFETCH(int, answers);
    QFETCH(bool, graded);
    QFETCH(bool, accepted);
    auto r = start(questions, options, firstStep(questions + guess), {0, guess, 1, 1},
                   {0.1f, 0.9f, 0.5f, 0.7f, 0.3f});
    answerPositions(*r, 0, answers);
    goTo(*r, 1);
    if (graded)
        grade(*r);
    const QString before = stateText(*r);
    const QString modelBefore = modelText(r->win());

    QCOMPARE(teacher::putInBankOrder(r->engine), accepted);
    if (!accepted) {
        QCOMPARE(stateText(*r), before);
        QCOMPARE(modelText(r->win()), modelBefore);
        return;
    }
    const int n = questions + guess;
    QCOMPARE(int(r->st().QuestionCount), n);
    QString stored;
    for (int d = 1; d <= options; ++d)
        stored += QString::number(d);
    for (int p = 0; p < n; ++p) {
        QCOMPARE(r->st().Order.at(p), QString::number(p));
        QCOMPARE(r->st().OptionOrders.at(p), stored);
    }
    QCOMPARE(int(r->st().CurrentPos), 0);
    QCOMPARE(teacher::shownQuestion(r->engine), 0);
    QCOMPARE(r->win().Text2[0].text, S("Въпрос 0"));
    for (int b = 0; b < options; ++b)
        QCOMPARE(r->win().Text2[b + 1].text, optionText(0, b + 1));
    // Review stays review: the buttons stay locked.
    QCOMPARE(r->win().Option1[0].enabled, !graded);
}

void TestTeacher::showQuestion_data()
{
    QTest::addColumn<int>("asked");
    QTest::addColumn<bool>("graded");
    QTest::addColumn<int>("shown");
    for (bool graded : {false, true}) {
        const char *when = graded ? "review" : "test";
        QTest::addRow("%s: first", when) << 0 << graded << 0;
        QTest::addRow("%s: middle", when) << 3 << graded << 3;
        QTest::addRow("%s: last", when) << 6 << graded << 6;
        QTest::addRow("%s: below the run", when) << -4 << graded << 0;
        QTest::addRow("%s: past the run", when) << 40 << graded << 6;
    }
}

// Straight to a bank question, wherever the shuffle put it, shown as the
// run shows it then: as a question before grading, as review after.
void TestTeacher::showQuestion()
{
    QFETCH(int, asked);
    QFETCH(bool, graded);
    QFETCH(int, shown);
    auto r = start(7, 4, 3);
    answerPositions(*r, 2, 1);
    if (graded)
        grade(*r);
    const QStringList answers = r->st().Choices;

    teacher::showQuestion(r->engine, asked);
    QCOMPARE(teacher::shownQuestion(r->engine), shown);
    QCOMPARE(int(r->st().CurrentPos), posOf(*r, shown));
    QCOMPARE(r->win().Text2[0].text, S("Въпрос %1").arg(shown));
    QCOMPARE(r->st().Choices, answers);
    QCOMPARE(r->win().Option1[0].enabled, !graded);
    QCOMPARE(r->win().Text1.accessibleName, graded ? S("Обяснение") : S("Помощ"));
}

void TestTeacher::revealAndHide_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("answer");  // -1 none, 0 wrong, 1 right
    QTest::addColumn<bool>("graded");
    QTest::addColumn<bool>("copy");  // the guess check's copy, which has no solution of its own
    QTest::newRow("test, not answered") << 0 << -1 << false << false;
    QTest::newRow("test, answered wrong") << 1 << 0 << false << false;
    QTest::newRow("test, answered right") << 2 << 1 << false << false;
    QTest::newRow("test, the copy") << -1 << -1 << false << true;
    QTest::newRow("review, not answered") << 0 << -1 << true << false;
    QTest::newRow("review, answered wrong") << 1 << 0 << true << false;
    QTest::newRow("review, answered right") << 2 << 1 << true << false;
}

// "покажи отговора": the key's button marked and the solution listed, with
// nothing recorded or graded; hiding it gives back the window as it was.
void TestTeacher::revealAndHide()
{
    QFETCH(int, position);
    QFETCH(int, answer);
    QFETCH(bool, graded);
    QFETCH(bool, copy);
    // Twenty questions and the copy: step 2 puts questions 2, 4, 6 at
    // positions 0 to 2, and the copy's slot 21 holds the placeholder.
    const int n = 20;
    auto r = start(n, 4, 2, {0, 1, 1, 1}, {0.3f, 0.6f, 0.1f, 0.8f, 0.5f, 0.2f});
    const int pos = copy ? posOf(*r, n) : position;
    goTo(*r, pos);
    if (answer >= 0)
        answerShown(*r, answer == 1);
    if (graded) {
        grade(*r);
        r->engine.clickCommand2(0);
        while (r->st().CurrentPos < pos)
            r->engine.clickCommand2(1);
    }
    QCOMPARE(int(r->st().CurrentPos), pos);
    const QString state = stateText(*r);
    const QString model = modelText(r->win());
    const WindowModel shownBefore = r->win();
    const int q = teacher::shownQuestion(r->engine);
    const QString key = r->engine.bank().List1(0).at(q);

    teacher::revealAnswer(r->engine);
    QCOMPARE(stateText(*r), state);
    const int keyButton = buttonOf(*r, key);
    QVERIFY(keyButton >= 0);
    for (int b = 0; b < 5; ++b) {
        const Control &button = r->win().Option1[b];
        if (graded) {  // review's colours stay as they were
            QCOMPARE(button.colour, shownBefore.Option1[b].colour);
            QCOMPARE(button.accessibleDescription, shownBefore.Option1[b].accessibleDescription);
        } else {
            QCOMPARE(button.colour, b == keyButton ? Green : LightBlue);
            QCOMPARE(button.accessibleDescription, b == keyButton ? S("верен отговор") : QString());
        }
    }
    QCOMPARE(r->win().Text1.accessibleName, S("Обяснение"));
    // The copy lists its own slot, the placeholder, as review would.
    const QString solution =
        copy ? S("Обяснение %1\r\n").arg(n + 1) : S("Ред 1 на %1\r\nРед 2 на %1\r\nРед 3 на %1\r\n").arg(q);
    QCOMPARE(r->win().Text1.text, solution);

    teacher::hideAnswer(r->engine);
    QCOMPARE(stateText(*r), state);
    QCOMPARE(modelText(r->win()), model);
}

// A new run over a changed bank in the same engine: the model the window
// mirrors keeps its address, and nothing of the old run stays.
void TestTeacher::restartKeepsTheModel()
{
    auto r = start(5, 4, 2);
    const WindowModel *model = &r->win();
    answerPositions(*r, 2, 1);
    grade(*r);
    teacher::restart(r->engine, makeBank(8, 3));
    QCOMPARE(&r->win(), model);
    QCOMPARE(int(r->st().QuestionCount), 8);
    QCOMPARE(int(r->st().AnsweredCount), 0);
    QCOMPARE(r->st().Choices, QStringList(8, S("-1")));
    QCOMPARE(int(r->st().CurrentPos), 0);
    QVERIFY(r->win().Option1[0].enabled);
    QVERIFY(!r->win().Option1[3].visible);  // three options now
    QCOMPARE(r->win().Text1.accessibleName, S("Помощ"));
}

QTEST_GUILESS_MAIN(TestTeacher)
#include "test_teacher.moc"
