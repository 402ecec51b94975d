// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's phrase completion, driven as the window drives it: the stem
// with the chosen option in its gap, in phrase mode only, after re-entry and
// in review.

#include "bankfile.h"
#include "engine_run.h"

using namespace velk;
using namespace velk::testing;

class TestEnginePhrase : public QObject {
    Q_OBJECT
private slots:
    // --- phrase completion ----------------------------------------------------
    void phrase_data();
    void phrase();
    void phraseModeOff();
    void phraseFollowsAnswerReentryAndReview();
};

void TestEnginePhrase::phrase_data()
{
    QTest::addColumn<QString>("stem");
    QTest::addColumn<QString>("phrase");   // with the option "ABCD"
    QTest::newRow("gap at start") << S("___ е ромб.") << S(" ABCD е ромб.");
    QTest::newRow("gap at end") << S("Фигурата е ___") << S("Фигурата е  ABCD ");
    QTest::newRow("one char after") << S("Това е ___.") << S("Това е  ABCD ");
    QTest::newRow("letter after") << S("___x abc") << S(" ABCD  abc");
    QTest::newRow("two runs") << S("a __ b __ c") << S("a  ABCD b __ c");
    // 23 characters, blanks at 11 and 15, the run at 12..14.
    QTest::newRow("23 characters") << S("Отговорът: ___ е верен.") << S("Отговорът:  ABCD е верен.");
    QTest::newRow("only the gap") << S("_") << S(" ABCD ");
    QTest::newRow("no gap") << S("Без празнина") << S("Без празнина ABCD ");
}

void TestEnginePhrase::phrase()
{
    QFETCH(QString, stem);
    QFETCH(QString, phrase);
    if (QTest::currentDataTag() == QByteArray("23 characters"))
        QCOMPARE(stem.size(), 23);
    Bank bank = makeBank(3, 2, {1, 0, 1, 0});
    *bank.List1Mut(3) = QStringList{stem, S("ABCD"), keyText(2)};
    Run r(bank, {0.0f, 0.0f});
    QVERIFY(r.win().Text2[6].visible);
    QCOMPARE(r.win().Text2[0].text, stem);
    QCOMPARE(r.win().Text2[6].text, QString());
    r.engine.clickOption(0);
    QCOMPARE(r.win().Text2[6].text, phrase);
    r.engine.clickOption(1);
    QCOMPARE(r.win().Text2[6].text, QString(phrase).replace(S("ABCD"), keyText(2)));
}

void TestEnginePhrase::phraseModeOff()
{
    Bank bank = makeBank(3, 2, {0, 0, 1, 0});
    *bank.List1Mut(3) = QStringList{S("Това е ___."), S("ABCD"), keyText(2)};
    Run r(bank, {0.0f, 0.0f});
    QVERIFY(!r.win().Text2[6].visible);
    // The first answer redraws the bars, which empties the box.
    r.engine.model().Text2[6].text = S("непокътнат");
    r.engine.clickOption(0);
    QCOMPARE(r.win().Text2[6].text, QString());
    // A second answer runs phrase completion alone, which leaves it as it is.
    r.engine.model().Text2[6].text = S("непокътнат");
    r.engine.clickOption(1);
    QCOMPARE(r.win().Text2[6].text, S("непокътнат"));
}

void TestEnginePhrase::phraseFollowsAnswerReentryAndReview()
{
    auto r = start(4, 4, 3, {1, 0, 1, 1});
    answerShown(*r, true);   // position 0, question 3
    const QString phrase = S("Въпрос 3 ") + keyText(3) + S(" ");
    QCOMPARE(r->win().Text2[6].text, phrase);
    r->engine.clickCommand1(0);
    QCOMPARE(r->win().Text2[6].text, QString());   // unanswered position
    r->engine.clickCommand1(1);
    QCOMPARE(r->win().Text2[6].text, phrase);      // shown again on return
    r->engine.clickCommand2(0);
    QCOMPARE(r->win().Text2[6].text, phrase);      // and in review
    r->engine.clickCommand2(1);
    QCOMPARE(r->win().Text2[6].text, QString());
}

QTEST_GUILESS_MAIN(TestEnginePhrase)
#include "test_engine_phrase.moc"
