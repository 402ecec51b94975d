// SPDX-License-Identifier: GPL-3.0-or-later
#include "teacher.h"
#include "numbers.h"

#include <algorithm>

namespace velk::teacher {

namespace {

bool graded(const Engine &engine) { return !engine.model().Command2[0].enabled; }

void show(Engine &engine)
{
    if (graded(engine))
        engine.ShowReview();
    else
        engine.ShowQuestion();
}

}  // namespace

void restart(Engine &engine, Bank bank)
{
    engine.bank() = std::move(bank);
    engine.model() = designModel();
    engine.state() = TestState();
    engine.Form_Load();
}

void putInBankOrder(Engine &engine)
{
    TestState &s = engine.state();
    const int n = s.QuestionCount;
    for (int q = 0; q < n; ++q) {
        setRow(s.Order, q, numText(q));
        const int m = engine.bank().List1(q + 1).size() - 1;
        setRow(s.OptionOrders, q, rowAt(engine.bank().Poredica(m), 0));   // "12…m"
    }
    s.CurrentPos = 0;
    show(engine);
}

int shownQuestion(const Engine &engine)
{
    return rowInt(engine.state().Order, engine.state().CurrentPos);
}

void showQuestion(Engine &engine, int question)
{
    TestState &s = engine.state();
    const int n = s.QuestionCount;
    if (n <= 0)
        return;
    const int q = std::clamp(question, 0, n - 1);
    for (int pos = 0; pos < n; ++pos)
        if (rowInt(s.Order, pos) == q) {
            s.CurrentPos = qint16(pos);
            break;
        }
    show(engine);
}

void revealAnswer(Engine &engine)
{
    WindowModel &m = engine.model();
    const int q = shownQuestion(engine);
    const QString key = rowAt(engine.bank().List1(0), q);
    // After grading the options carry review's colours, the key's among them.
    for (int b = 0; b < 5 && !graded(engine); ++b) {
        const bool right = m.Option1[b].visible && m.Text2[b + 1].text == key;
        m.Option1[b].colour = right ? Green : LightBlue;
        m.Option1[b].accessibleDescription = right ? QStringLiteral("верен отговор") : QString();
    }
    m.Text1.accessibleName = QStringLiteral("Обяснение");
    m.Text1.text.clear();
    for (const QString &line : engine.bank().Obqsnenie(q + 1))
        m.Text1.text += line + QStringLiteral("\r\n");
}

void hideAnswer(Engine &engine)
{
    if (graded(engine)) {
        engine.ShowReview();
        return;
    }
    const WindowModel design = designModel();
    WindowModel &m = engine.model();
    for (int b = 0; b < 5; ++b) {
        m.Option1[b].colour = design.Option1[b].colour;
        m.Option1[b].accessibleDescription.clear();
    }
    m.Text1.text = design.Text1.text;
    m.Text1.accessibleName = design.Text1.accessibleName;
}

}  // namespace velk::teacher
