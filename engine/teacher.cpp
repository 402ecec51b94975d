// SPDX-License-Identifier: GPL-3.0-or-later
#include "teacher.h"
#include "numbers.h"

#include <algorithm>

namespace velk::teacher {

// The engine's own procedures that the teacher's moves run, as the window's
// events would.
struct Moves {
    static void show(Engine &engine)
    {
        if (engine.isGraded())
            engine.ShowReview();
        else
            engine.ShowQuestion();
    }
    static void restart(Engine &engine, Bank bank)
    {
        engine.bank_ = std::move(bank);
        engine.model_ = designModel();
        engine.state_ = TestState();
        engine.graded_ = false;
        engine.Form_Load();
    }
    static void mark(Engine &engine, int button, bool right)
    {
        engine.markOption(button, right ? Engine::Mark::Right : Engine::Mark::None);
    }
    static void showSolution(Engine &engine, const Question &question)
    {
        engine.showSolution(question, true);
    }
};

void restart(Engine &engine, Bank bank)
{
    Moves::restart(engine, std::move(bank));
}

bool putInBankOrder(Engine &engine)
{
    // Answers are kept by position: a new order would hand them to other
    // questions.
    if (engine.state().AnsweredCount > 0)
        return false;
    TestState &s = engine.state();
    const int n = s.QuestionCount;
    for (int q = 0; q < n; ++q) {
        setRow(s.Order, q, numText(q));
        const int m = engine.bank().List1(q + 1).size() - 1;
        setRow(s.OptionOrders, q, rowAt(engine.bank().Poredica(m), 0));   // "12…m"
    }
    s.CurrentPos = 0;
    Moves::show(engine);
    return true;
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
    Moves::show(engine);
}

void revealAnswer(Engine &engine)
{
    const WindowModel &m = engine.model();
    const Question question = questionOf(engine.bank(), shownQuestion(engine));
    // After grading the options carry review's colours, the key's among them.
    for (int b = 0; b < 5 && !engine.isGraded(); ++b)
        Moves::mark(engine, b, m.Option1[b].visible && m.Text2[b + 1].text == question.key);
    Moves::showSolution(engine, question);
}

void hideAnswer(Engine &engine)
{
    if (engine.isGraded()) {
        Moves::show(engine);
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
