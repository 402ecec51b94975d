// SPDX-License-Identifier: GPL-3.0-or-later
// Grading, the review of the graded test, and the guess check.

#include "engine.h"
#include "numbers.h"

#include <algorithm>
#include <cmath>

namespace velk {

void Engine::Command2_Click(qint16 index)
{
    const int n = state_.QuestionCount;
    if (index == 0) {
        const int browse = bank_.SettingDigit(ReviewBrowse);
        model_.Command2[0].enabled = false;
        model_.Command1[0].visible = false;
        model_.Command1[1].visible = false;
        model_.Command2[1].visible = browse == 1;
        model_.Command2[2].visible = browse == 1;
        graded_ = true;
        for (int b = 0; b < 5; ++b) {
            model_.Option1[b].enabled = false;
            markOption(b, Mark::None);
        }
        const int score = int(std::count(state_.Verdicts.cbegin(), state_.Verdicts.cend(),
                                         QStringLiteral("1")));
        const long long pct = n > 0 ? static_cast<long long>(std::floor(100.0 * score / n)) : 0;
        model_.Label1[1].text += numText(score) + QLatin1Char('/') + numText(n)
                                 + QStringLiteral(" = ") + numText(pct) + QLatin1Char('%');
        state_.CurrentPos = 0;
        model_.Shape1[1].visible = true;
        ShowGuessCheck();
        // The review box takes the focus from the locked grading button: a
        // screen reader says the score there, before the review.
        QStringList spoken{model_.Label1[1].text};
        if (model_.Label1[3].visible)
            spoken << model_.Label1[3].text;
        model_.Text1.accessibleDescription = spoken.join(QStringLiteral(", "));
    } else if (index == 1) {
        state_.CurrentPos = std::min<qint16>(state_.CurrentPos + 1, n - 1);
    } else if (index == 2) {
        state_.CurrentPos = std::max<qint16>(state_.CurrentPos - 1, 0);
    }
    ShowReview();
}

void Engine::ShowReview()
{
    const int pos = state_.CurrentPos;
    const qint16 q = rowInt(state_.Order, pos);
    const Question question = questionOf(bank_, q);
    UpdateProgress();
    model_.Text2[0].text = question.stem;
    fillOptionBoxes(q, true);
    model_.Text2[6].text.clear();

    const qint16 c = rowInt(state_.Choices, pos);
    if (c > -1 && c <= 4) {
        selectOption(c);   // runs the answer handler, nested, although the button is disabled
        const qint16 k = rowInt(state_.KeyPositions, pos);
        if (k >= 0 && k <= 4)
            markOption(k, Mark::Right);
        markOption(c, model_.Text2[c + 1].text == question.key ? Mark::Right : Mark::Wrong);
    }
    // In review red means "not answered right", whether answered or not.
    if (rowInt(state_.Verdicts, pos) < 1) {
        model_.Picture1.colour = Red;
        model_.Picture1.accessibleDescription = QStringLiteral("няма верен отговор");
    } else {
        model_.Picture1.accessibleDescription = QStringLiteral("верен отговор");
    }
    ShowPicture(q);

    // From grading on, the help box holds what review says of the position.
    const bool answered = rowInt(state_.Verdicts, pos) >= 0;
    showSolution(question, answered && bank_.SettingDigit(ShowExplanation) > 0);
    if (!answered)
        model_.Text1.text = QStringLiteral("Няма въведен отговор!");
}

QString solutionText(const Question &question)
{
    QString text;
    for (const QString &line : question.solution)
        text += line + QStringLiteral("\r\n");
    return text;
}

void Engine::markOption(int button, Mark mark)
{
    if (button < 0 || button > 4)
        return;
    Control &option = model_.Option1[button];
    // The locked buttons say in words what their colour shows.
    switch (mark) {
    case Mark::None:
        option.colour = LightBlue;
        option.accessibleDescription.clear();
        break;
    case Mark::Right:
        option.colour = Green;
        option.accessibleDescription = QStringLiteral("верен отговор");
        break;
    case Mark::Wrong:
        option.colour = Red;
        option.accessibleDescription = QStringLiteral("грешен отговор");
        break;
    }
}

void Engine::showSolution(const Question &question, bool listLines)
{
    model_.Text1.accessibleName = QStringLiteral("Обяснение");
    model_.Text1.text = listLines ? solutionText(question) : QString();
}

void Engine::ShowGuessCheck()
{
    Control &label = model_.Label1[3];
    label.text = rowAt(state_.GuessPair, 0) == rowAt(state_.GuessPair, 1)
                     ? QStringLiteral("Проверка - Да")
                     : QStringLiteral("Вероятно!");
    if (state_.AnsweredCount < state_.QuestionCount)
        label.text = QStringLiteral("Частично!");
    label.visible = bank_.SettingDigit(GuessCheck) > 0;
}

}  // namespace velk
