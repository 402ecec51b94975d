// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Delivers clicks to an engine the way the window does and checks, after
// every one, that the test run still hangs together and that the window
// shows the pupil what the state says. Shared by the random-event test and
// the bank fuzzer, so both hold a run to the same rules.

#include "engine.h"

#include <QString>
#include <QStringList>

namespace velk_test {

enum class Click { Option, Command1, Command2, Author };

// What grading fixed: none of it may change afterwards.
struct Locked {
    QStringList Choices, Verdicts, KeyPositions, GuessPair, Order, OptionOrders;
    qint16 AnsweredCount = 0;
    QString score, guess;
};

class RunChecker {
public:
    // `n`: questions in the run, counting the copy for the guess check.
    explicit RunChecker(int n) : n_(n) {}

    // The invariants that hold after start-up and after every event; an
    // empty result means sound.
    QString check(const velk::Engine &e) const;

    // Delivers one click and checks the run; returns the fault, if any.
    QString click(velk::Engine &e, Click kind, int index);

    static QString name(Click kind, int index);

    bool graded() const { return graded_; }

    // How often the interesting ends were reached.
    int unreachableClicks = 0;
    int reviewMoves = 0;
    bool fullyAnswered = false;   // at grading
    bool sameTwice = false;       // the guess check found the same answer twice

private:
    QString checkGrading(const velk::Engine &e) const;
    QString checkShown(const velk::Engine &e) const;

    int n_;
    bool graded_ = false;
    Locked atGrading_;
};

}  // namespace velk_test
