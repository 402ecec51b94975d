// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's events as a pupil can and cannot send them through the
// window, the two menu commands, and the number rules.

#include "bankfile.h"
#include "engine_run.h"

using namespace velk;
using namespace velk::testing;

class TestEngineEvents : public QObject {
    Q_OBJECT
private slots:
    // --- events ---------------------------------------------------------------
    void ignoredClicks();
    void authorAndExit();
    // --- numbers --------------------------------------------------------------
    void numericValue_data();
    void numericValue();
    void toInt16_data();
    void toInt16();
};

void TestEngineEvents::ignoredClicks()
{
    Bank bank = makeBank(3, 4);
    *bank.List1Mut(3) = QStringList{S("Въпрос 2"), optionText(2, 1), keyText(2), optionText(2, 3)};
    Run r(bank, {0.0f, 0.0f});
    const QStringList state = dumpState(r.st());
    r.engine.clickOption(3);     // hidden: three options only
    r.engine.clickOption(4);
    r.engine.clickOption(-1);
    r.engine.clickOption(5);
    r.engine.clickCommand2(1);   // review buttons hidden during the test
    r.engine.clickCommand2(2);
    r.engine.clickCommand1(2);
    QCOMPARE(dumpState(r.st()), state);
    QVERIFY(checkedButtons(r.win()).isEmpty());

    r.engine.model().Option1[1].enabled = false;
    r.engine.clickOption(1);
    QCOMPARE(dumpState(r.st()), state);
    r.engine.model().Option1[1].enabled = true;
    r.engine.clickOption(1);
    QCOMPARE(int(r.st().AnsweredCount), 1);
    QCOMPARE(checkedButtons(r.win()), QStringList{"1"});
}

void TestEngineEvents::authorAndExit()
{
    auto r = start(4, 4, 3);
    const QString note = S("За повече информация посетете ") + AuthorAddress + S(".");
    QVERIFY(r->win().Text1.text.startsWith(S("Това е  ")));
    r->engine.clickAuthor();
    QCOMPARE(r->win().Text1.text, note);
    r->engine.clickAuthor();
    QCOMPARE(r->win().Text1.text, note);
    r->engine.clickCommand2(0);
    QCOMPARE(r->win().Text1.text, S("Няма въведен отговор!"));
    r->engine.clickAuthor();
    QCOMPARE(r->win().Text1.text, note);
    QVERIFY(!r->win().exitRequested);
    r->engine.clickExit();
    QVERIFY(r->win().exitRequested);

    // Exit in the middle of the test: no handler runs after it.
    auto mid = start(4, 4, 3);
    mid->engine.clickExit();
    QVERIFY(mid->win().exitRequested);
    const QStringList state = dumpState(mid->st());
    const QStringList model = dumpModel(mid->win());
    mid->engine.clickOption(1);
    mid->engine.clickCommand1(0);
    mid->engine.clickCommand2(0);
    mid->engine.clickAuthor();
    QCOMPARE(dumpState(mid->st()), state);
    QCOMPARE(dumpModel(mid->win()), model);
}

// ---------------------------------------------------------------------------

void TestEngineEvents::numericValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("plain") << S("20") << 20.0;
    QTest::newRow("leading blanks") << S("   7") << 7.0;
    QTest::newRow("minus") << S("-1") << -1.0;
    QTest::newRow("plus") << S("+3") << 3.0;
    QTest::newRow("decimal") << S("2.5") << 2.5;
    QTest::newRow("leading point") << S(".5") << 0.5;
    QTest::newRow("trailing text") << S("12abc") << 12.0;
    QTest::newRow("second point") << S("1.2.3") << 1.2;
    QTest::newRow("inner blank") << S("1 2") << 1.0;
    QTest::newRow("empty") << QString() << 0.0;
    QTest::newRow("letters") << S("Pyrwi") << 0.0;
    QTest::newRow("sign only") << S("-") << 0.0;
    QTest::newRow("header row") << S("Номера на въпроси") << 0.0;
}

void TestEngineEvents::numericValue()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QCOMPARE(velk::numericValue(text), value);
}

void TestEngineEvents::toInt16_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("result");
    QTest::newRow("2.5 to even") << 2.5 << 2;
    QTest::newRow("3.5 to even") << 3.5 << 4;
    QTest::newRow("0.5 to even") << 0.5 << 0;
    QTest::newRow("-2.5 to even") << -2.5 << -2;
    QTest::newRow("-1") << -1.0 << -1;
    QTest::newRow("2.6") << 2.6 << 3;
    QTest::newRow("too large") << 1e6 << 32767;
    QTest::newRow("too small") << -1e6 << -32768;
}

void TestEngineEvents::toInt16()
{
    QFETCH(double, value);
    QFETCH(int, result);
    QCOMPARE(int(velk::toInt16(value)), result);
    QCOMPARE(int(rowInt(QStringList{S("x"), S("  ") + QString::number(value, 'f', 1)}, 1)), result);
}

QTEST_GUILESS_MAIN(TestEngineEvents)
#include "test_engine_events.moc"
