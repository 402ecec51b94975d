// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The base of the engine tests: a synthetic bank, a run started on scripted
// draws, and the moves a pupil makes through the window's events (goTo,
// buttonOf, answerShown), with dumps of state and model for messages.

#include "engine.h"
#include "numbers.h"
#include "random.h"

#include <QtTest>

#include <functional>
#include <memory>

#define S(x) QStringLiteral(x)

namespace velk::testing {

// A synthetic bank: question q has the stem "Въпрос q", the options
// "q-1".."q-m" in stored order, the key "q-2", three explanation lines and,
// unless q % 3 == 2, a figure path.
inline QString optionText(int q, int row) { return QStringLiteral("%1-%2").arg(q).arg(row); }
inline QString keyText(int q) { return optionText(q, 2); }
inline QString figureOf(int q) { return q % 3 == 2 ? QString() : QStringLiteral(":/t/fig%1.png").arg(q); }

struct Settings {
    int phrase = 0, guess = 0, explain = 1, browse = 0;
};

inline Bank makeBank(int n, int m, Settings s = {})
{
    Bank b;
    b.List2 = {S("Настройки - последната цифра"), S("ЧЕО - фраза от 2 части - %1").arg(s.phrase),
               S("Проверка за Тото - %1").arg(s.guess), S("Тест по геометрия - ромб"),
               S("Дава описание - %1").arg(s.explain), S("Дава обяснения - %1").arg(s.browse)};
    QStringList *key = b.List1Mut(0);
    for (int q = 0; q < n; ++q) {
        *key << keyText(q);
        QStringList *list = b.List1Mut(q + 1);
        list->clear();
        *list << S("Въпрос %1").arg(q);
        for (int row = 1; row <= m; ++row)
            *list << optionText(q, row);
        if (q + 1 <= Bank::Slots) {
            b.obqsnenieRef(q + 1) = QStringList{S("Ред 1 на %1").arg(q), S("Ред 2 на %1").arg(q),
                                                S("Ред 3 на %1").arg(q)};
            b.setPicture1(q + 1, figureOf(q));
        }
    }
    return b;
}

// The primes below N, as the step choice leaves them.
inline QList<int> primesBelow(int n)
{
    QList<int> out;
    for (int p : {2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31})
        if (p < n)
            out << p;
    return out;
}

// The smallest prime below N that does not divide it.
inline int firstStep(int n)
{
    for (int p : primesBelow(n))
        if (n % p != 0)
            return p;
    return 0;
}

// A draw that picks `step` out of the primes below N at the first try.
inline float stepDraw(int n, int step)
{
    const int k = int(primesBelow(n).indexOf(step));
    Q_ASSERT(k >= 0);
    return k < 10 ? float(k) / 10.0f : 0.96f;
}

struct Run {
    ScriptedRandom random;
    Engine engine;
    Run(Bank bank, QList<float> draws) : random(std::move(draws)), engine(std::move(bank), random)
    {
        engine.Form_Load();
    }
    const TestState &st() const { return engine.state(); }
    const WindowModel &win() const { return engine.model(); }
};

// A started run; option orders all "12..m" unless draws say otherwise.
inline std::unique_ptr<Run> start(int n, int m, int step, Settings s = {}, QList<float> optionDraws = {0.0f})
{
    const int total = n + (s.guess == 1 ? 1 : 0);
    QList<float> draws{stepDraw(total, step)};
    draws << optionDraws;
    return std::make_unique<Run>(makeBank(n, m, s), draws);
}

inline int posOf(const Run &r, int q) { return int(r.st().Order.indexOf(QString::number(q))); }

inline void goTo(Run &r, int pos)
{
    while (r.st().CurrentPos < pos)
        r.engine.clickCommand1(0);
    while (r.st().CurrentPos > pos)
        r.engine.clickCommand1(1);
    QCOMPARE(int(r.st().CurrentPos), pos);
}

// The button that shows `text` at the shown position, -1 if none.
inline int buttonOf(const Run &r, const QString &text)
{
    for (int b = 0; b < 5; ++b)
        if (r.win().Option1[b].visible && r.win().Text2[b + 1].text == text)
            return b;
    return -1;
}

inline int shownQuestion(const Run &r) { return rowInt(r.st().Order, r.st().CurrentPos); }

// Answers the shown position: the key, or the first button that does not show it.
inline void answerShown(Run &r, bool right)
{
    const QString key = r.engine.bank().List1(0).at(shownQuestion(r));
    const int b = right ? buttonOf(r, key) : (r.win().Text2[1].text == key ? 1 : 0);
    QVERIFY(b >= 0);
    r.engine.clickOption(b);
}

// Positions 0..right-1 right, the next `wrong` positions wrong, the rest
// unanswered; ends at position 0.
inline void answerPositions(Run &r, int right, int wrong)
{
    for (int pos = 0; pos < right + wrong; ++pos) {
        goTo(r, pos);
        answerShown(r, pos < right);
    }
    goTo(r, 0);
}

inline QStringList dumpState(const TestState &s, bool withPos = true)
{
    QStringList d;
    if (withPos)
        d << S("CurrentPos=%1").arg(s.CurrentPos);
    d << S("LastChoice=%1 Step=%2 N=%3 Answered=%4")
             .arg(s.LastChoice).arg(s.Step).arg(s.QuestionCount).arg(s.AnsweredCount);
    for (const QStringList *t : {&s.Choices, &s.Order, &s.OptionOrders, &s.Verdicts, &s.KeyPositions,
                                 &s.StepPrimes, &s.GuessPair})
        d << t->join(QLatin1Char('|'));
    return d;
}

inline QStringList dumpModel(const WindowModel &m)
{
    QStringList d{m.figure};
    for (const Control *c : m.controls())
        d << S("%1(%2) %3 %4 %5 %6 [%7] %8 v%9 e%10 c%11")
                 .arg(QString::fromLatin1(c->name)).arg(c->index)
                 .arg(c->left, 0, 'f', 2).arg(c->top, 0, 'f', 2).arg(c->width, 0, 'f', 2)
                 .arg(c->height, 0, 'f', 2).arg(c->text, c->colour)
                 .arg(c->visible).arg(c->enabled).arg(c->checked);
    return d;
}

inline QString twoDecimals(float v) { return QString::number(v, 'f', 2); }

inline QStringList checkedButtons(const WindowModel &m)
{
    QStringList out;
    for (int b = 0; b < 5; ++b)
        if (m.Option1[b].checked)
            out << QString::number(b);
    return out;
}

// Everything the window shows or a screen reader says, one line per control;
// the figure as `figure` words it (by default its path).
inline QString modelText(const WindowModel &w, const std::function<QString(const QString &)> &figure = {})
{
    QString out = w.caption + QLatin1Char('\n') + (figure ? figure(w.figure) : w.figure) + QLatin1Char('\n');
    for (const Control *c : w.controls())
        out += QStringLiteral("%1(%2) %3,%4 %5x%6 [%7] %8 vis%9 en%10 ch%11 '%12' '%13'\n")
                   .arg(QString::fromLatin1(c->name)).arg(c->index)
                   .arg(c->left).arg(c->top).arg(c->width).arg(c->height)
                   .arg(c->text, c->colour).arg(c->visible).arg(c->enabled).arg(c->checked)
                   .arg(c->accessibleName, c->accessibleDescription);
    return out;
}

// Two runs, of two banks, on the same draws and the same events: step()
// hands an event to both and tells whether they look and sound the same.
struct TwinRun {
    TwinRun(const Bank &bankA, const Bank &bankB, const QList<float> &draws)
        : randomA(draws), randomB(draws), a(bankA, randomA), b(bankB, randomB) {}

    template <typename Event>
    bool step(const QString &name, Event &&event)
    {
        event(a);
        event(b);
        events << name;
        return modelText(a.model(), figure) == modelText(b.model(), figure);
    }

    ScriptedRandom randomA, randomB;
    Engine a, b;
    QStringList events;                                 // so far, for a failure's message
    std::function<QString(const QString &)> figure;     // how a figure is compared
};

}  // namespace velk::testing
