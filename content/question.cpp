// SPDX-License-Identifier: GPL-3.0-or-later
#include "question.h"

namespace velk {

bool Question::hasExplanation() const
{
    return solution != QStringList{explanationPlaceholder(number + 1)} && !solution.isEmpty();
}

Question questionOf(const Bank &bank, int q)
{
    Question question;
    question.number = q;
    if (q < 0 || q >= bank.List1(0).size())
        return question;
    const QStringList &list = bank.List1(q + 1);
    question.stem = list.value(0);
    question.options = list.mid(1);
    question.key = bank.List1(0).at(q);
    question.solution = bank.Obqsnenie(q + 1);
    question.figure = bank.Picture1(q + 1);
    return question;
}

QList<Question> questions(const Bank &bank)
{
    QList<Question> all;
    const int n = int(bank.List1(0).size());
    all.reserve(n);
    for (int q = 0; q < n; ++q)
        all << questionOf(bank, q);
    return all;
}

}  // namespace velk
