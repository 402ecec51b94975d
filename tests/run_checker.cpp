// SPDX-License-Identifier: GPL-3.0-or-later
#include "run_checker.h"

#include <algorithm>

using namespace velk;

namespace velk_test {

namespace {

const QString None = QStringLiteral("-1");

bool reachable(const Control &c) { return c.visible && c.enabled; }

// Everything a click could change: the test state and every control.
struct Snapshot {
    TestState state;
    WindowModel model;
};

bool sameControl(const Control &a, const Control &b)
{
    return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height
        && a.text == b.text && a.colour == b.colour && a.visible == b.visible
        && a.enabled == b.enabled && a.checked == b.checked;
}

bool unchanged(const Snapshot &before, const Engine &e)
{
    const TestState &s = e.state(), &t = before.state;
    if (s.CurrentPos != t.CurrentPos || s.LastChoice != t.LastChoice || s.Step != t.Step
        || s.QuestionCount != t.QuestionCount || s.AnsweredCount != t.AnsweredCount
        || s.Choices != t.Choices || s.Order != t.Order || s.OptionOrders != t.OptionOrders
        || s.Verdicts != t.Verdicts || s.KeyPositions != t.KeyPositions
        || s.StepPrimes != t.StepPrimes || s.GuessPair != t.GuessPair)
        return false;
    const QList<const Control *> now = e.model().controls();
    const QList<const Control *> then = before.model.controls();
    if (now.size() != then.size() || e.model().figure != before.model.figure
        || e.model().caption != before.model.caption)
        return false;
    for (int i = 0; i < now.size(); ++i)
        if (!sameControl(*now[i], *then[i]))
            return false;
    return true;
}

Locked lockedPart(const Engine &e)
{
    const TestState &s = e.state();
    return {s.Choices, s.Verdicts, s.KeyPositions, s.GuessPair, s.Order, s.OptionOrders,
            s.AnsweredCount, e.model().Label1[1].text, e.model().Label1[3].text};
}

}  // namespace

QString RunChecker::name(Click kind, int index)
{
    switch (kind) {
    case Click::Option: return QStringLiteral("clickOption(%1)").arg(index);
    case Click::Command1: return QStringLiteral("clickCommand1(%1)").arg(index);
    case Click::Command2: return QStringLiteral("clickCommand2(%1)").arg(index);
    case Click::Author: break;
    }
    return QStringLiteral("clickAuthor()");
}

QString RunChecker::click(Engine &e, Click kind, int i)
{
    const WindowModel &w = e.model();
    const bool inRange = i >= 0 && i <= (kind == Click::Option ? 4 : kind == Click::Command1 ? 1 : 2);
    const bool canReach = kind == Click::Author
                       || (inRange
                           && (kind == Click::Option ? reachable(w.Option1[i]) && reachable(w.Frame1)
                               : kind == Click::Command1 ? reachable(w.Command1[i])
                                                         : reachable(w.Command2[i])));
    // A pupil cannot click a hidden or disabled control, so such a click
    // must leave every bit of the state and the window alone.
    Snapshot before;
    if (!canReach)
        before = {e.state(), e.model()};

    switch (kind) {
    case Click::Option: e.clickOption(i); break;
    case Click::Command1: e.clickCommand1(i); break;
    case Click::Command2: e.clickCommand2(i); break;
    case Click::Author: e.clickAuthor(); break;
    }

    if (!canReach) {
        ++unreachableClicks;
        if (!unchanged(before, e))
            return QStringLiteral("a click on an unreachable control changed the state");
    } else if (kind == Click::Command2 && i == 0) {
        if (graded_)
            return QStringLiteral("the grading button is usable after grading");
        graded_ = true;
        fullyAnswered = e.state().AnsweredCount == n_;
        sameTwice = e.model().Label1[3].text == QStringLiteral("Проверка - Да");
        atGrading_ = lockedPart(e);
        const QString fault = checkGrading(e);
        if (!fault.isEmpty())
            return fault;
    } else if (kind == Click::Command2) {
        ++reviewMoves;
    }
    return check(e);
}

QString RunChecker::check(const Engine &e) const
{
    const TestState &s = e.state();
    const WindowModel &w = e.model();
    const int n = n_;
    if (s.QuestionCount != n)
        return QStringLiteral("QuestionCount %1, expected %2").arg(s.QuestionCount).arg(n);
    for (const QStringList *t : {&s.Choices, &s.Order, &s.OptionOrders, &s.Verdicts, &s.KeyPositions})
        if (t->size() != n)
            return QStringLiteral("a state table has %1 rows, expected %2").arg(t->size()).arg(n);
    if (s.CurrentPos < 0 || s.CurrentPos >= n)
        return QStringLiteral("CurrentPos %1 outside 0..%2").arg(s.CurrentPos).arg(n - 1);

    const int answered = n - int(s.Verdicts.count(None));
    if (s.AnsweredCount != answered)
        return QStringLiteral("AnsweredCount %1 but %2 verdicts").arg(s.AnsweredCount).arg(answered);
    if (w.Label1[2].text != QStringLiteral("Въведени отговори: %1/%2").arg(answered).arg(n))
        return QStringLiteral("answered label reads \"%1\"").arg(w.Label1[2].text);

    QList<bool> seen(n, false);
    for (const QString &row : s.Order) {
        bool ok = false;
        const int q = row.toInt(&ok);
        if (!ok || q < 0 || q >= n || seen[q] || QString::number(q) != row)
            return QStringLiteral("Order is no permutation: %1").arg(s.Order.join(QLatin1Char(',')));
        seen[q] = true;
    }
    if (s.Order.last() != QStringLiteral("0"))
        return QStringLiteral("Order does not end with 0: %1").arg(s.Order.join(QLatin1Char(',')));

    // A verdict is the judgement of the option text the saved choice shows.
    const Bank &b = e.bank();
    for (int p = 0; p < n; ++p) {
        const int q = s.Order.at(p).toInt();
        const QStringList &list = b.List1(q + 1);
        const QString order = s.OptionOrders.at(q);
        QString sorted = order;
        std::sort(sorted.begin(), sorted.end());
        if (sorted != QStringLiteral("12345").left(list.size() - 1))
            return QStringLiteral("question %1 has option order \"%2\"").arg(q).arg(order);
        if ((s.Choices.at(p) == None) != (s.Verdicts.at(p) == None))
            return QStringLiteral("position %1: choice %2, verdict %3").arg(p).arg(s.Choices.at(p), s.Verdicts.at(p));
        if (s.Choices.at(p) == None)
            continue;
        const int c = s.Choices.at(p).toInt();
        if (c < 0 || c >= order.size())
            return QStringLiteral("position %1: choice %2 of %3 options").arg(p).arg(c).arg(order.size());
        const bool right = list.value(order.at(c).digitValue()) == b.List1(0).value(q);
        if (s.Verdicts.at(p) != (right ? QStringLiteral("1") : QStringLiteral("0")))
            return QStringLiteral("position %1: verdict %2, the chosen text is %3")
                .arg(p).arg(s.Verdicts.at(p), right ? "right" : "wrong");
    }

    for (const Control *bar : {&w.Shape1[0], &w.Shape1[1], &w.Shape2[0], &w.Shape2[1]})
        if (!(bar->width >= 0.0f) || !(bar->left >= 0.0f))
            return QStringLiteral("%1(%2) has left %3, width %4")
                .arg(QLatin1String(bar->name)).arg(bar->index).arg(bar->left).arg(bar->width);

    const QString shown = checkShown(e);
    if (!shown.isEmpty())
        return shown;

    if (!graded_) {
        const QString chosen = s.Choices.at(s.CurrentPos);
        for (int i = 0; i < 5; ++i)
            if (w.Option1[i].checked != (chosen == QString::number(i)))
                return QStringLiteral("Option1(%1) checked %2 at a position with choice %3")
                    .arg(i).arg(w.Option1[i].checked).arg(chosen);
        return {};
    }
    const Locked now = lockedPart(e);
    const Locked &then = atGrading_;
    const char *changed = now.Choices != then.Choices ? "Choices"
                        : now.Verdicts != then.Verdicts ? "Verdicts"
                        : now.KeyPositions != then.KeyPositions ? "KeyPositions"
                        : now.GuessPair != then.GuessPair ? "GuessPair"
                        : now.Order != then.Order ? "Order"
                        : now.OptionOrders != then.OptionOrders ? "OptionOrders"
                        : now.AnsweredCount != then.AnsweredCount ? "AnsweredCount"
                        : now.score != then.score ? "the score line"
                        : now.guess != then.guess ? "the guess-check verdict"
                                                  : nullptr;
    if (changed)
        return QStringLiteral("%1 changed after grading").arg(QLatin1String(changed));
    return {};
}

// What the pupil sees at the shown position: the options in the order the
// question's OptionOrders row gives, exactly as many boxes and buttons as
// the question has options, the key where KeyPositions says, and a strip
// that is green exactly when the position has a verdict (in review: a
// right one).
QString RunChecker::checkShown(const Engine &e) const
{
    const TestState &s = e.state();
    const WindowModel &w = e.model();
    const Bank &b = e.bank();
    const int p = s.CurrentPos;
    const int q = s.Order.at(p).toInt();
    const QStringList &list = b.List1(q + 1);
    const int m = int(list.size()) - 1;
    const QString order = s.OptionOrders.at(q);

    if (w.Text2[0].text != list.value(0))
        return QStringLiteral("position %1 shows the stem \"%2\" of another question").arg(p).arg(w.Text2[0].text);
    for (int j = 1; j <= 5; ++j) {
        const bool wanted = j <= m;
        if (w.Text2[j].visible != wanted || w.Option1[j - 1].visible != wanted)
            return QStringLiteral("position %1 (%2 options): Text2(%3) visible %4, Option1(%5) visible %6")
                .arg(p).arg(m).arg(j).arg(w.Text2[j].visible).arg(j - 1).arg(w.Option1[j - 1].visible);
        if (wanted && w.Text2[j].text != list.value(order.at(j - 1).digitValue()))
            return QStringLiteral("position %1: Text2(%2) shows \"%3\", option order \"%4\" names \"%5\"")
                .arg(p).arg(j).arg(w.Text2[j].text, order, list.value(order.at(j - 1).digitValue()));
    }

    const QString key = b.List1(0).value(q);
    const QString keyRow = s.KeyPositions.at(p);
    // During the test the shown position has just recorded where its key is.
    if (keyRow == None && !graded_)
        return QStringLiteral("position %1 is shown but its KeyPositions row is unset").arg(p);
    if (keyRow != None) {
        bool ok = false;
        const int k = keyRow.toInt(&ok);
        if (!ok || k < 0 || k >= m || w.Text2[k + 1].text != key)
            return QStringLiteral("position %1: KeyPositions names button %2, the key \"%3\" is on another")
                .arg(p).arg(keyRow, key);
    }

    const QString verdict = s.Verdicts.at(p);
    const bool green = graded_ ? verdict == QStringLiteral("1") : verdict != None;
    if (w.Picture1.colour != (green ? Green : Red))
        return QStringLiteral("position %1 with verdict %2: the strip is %3").arg(p).arg(verdict, w.Picture1.colour);
    return {};
}

// The score line and the guess-check verdict as grading must write them.
QString RunChecker::checkGrading(const Engine &e) const
{
    const TestState &s = e.state();
    const int n = n_;
    const int score = int(s.Verdicts.count(QStringLiteral("1")));
    const QString line = QStringLiteral("Резултат: %1/%2 = %3%").arg(score).arg(n).arg(100 * score / n);
    if (e.model().Label1[1].text != line)
        return QStringLiteral("score line \"%1\", expected \"%2\"").arg(e.model().Label1[1].text, line);
    const QString verdict = s.AnsweredCount < n ? QStringLiteral("Частично!")
                          : s.GuessPair.at(0) == s.GuessPair.at(1) ? QStringLiteral("Проверка - Да")
                                                                   : QStringLiteral("Вероятно!");
    if (e.model().Label1[3].text != verdict)
        return QStringLiteral("guess check \"%1\", expected \"%2\"").arg(e.model().Label1[3].text, verdict);
    return {};
}

}  // namespace velk_test
