// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A whole test run played on a bank a fuzz target let through, held to the
// rules of the random-event test (tests/run_checker.h): a break aborts.

#include "engine.h"
#include "run_checker.h"

#include <cstdio>
#include <cstdlib>

namespace velk_fuzz {

[[noreturn]] inline void runBroken(const QString &what)
{
    std::fprintf(stderr, "engine broke its rules: %s\n", what.toUtf8().constData());
    std::abort();
}

// The engine's draws, taken from the input itself so the fuzzer steers
// them too: the question step and every option order.
inline QList<float> drawsFrom(const QByteArray &text)
{
    QList<float> draws;
    for (int i = 0; i < 40 && i < text.size(); ++i)
        draws << float(quint8(text.at(text.size() - 1 - i))) / 256.0f;
    return draws;
}

// A whole test run by a pupil who answers everything, goes back to change
// answers, grades and then reviews; every click also tries controls that
// are hidden or disabled at that moment.
inline void playRun(const velk::Bank &bank, const QByteArray &text)
{
    using velk_test::Click;
    const int n = int(bank.List1(0).size()) + (bank.SettingDigit(velk::GuessCheck) == 1 ? 1 : 0);
    velk::ScriptedRandom random(drawsFrom(text));
    velk::Engine engine(bank, random);
    engine.Form_Load();
    velk_test::RunChecker run(n);
    QString fault = run.check(engine);
    QStringList events{QStringLiteral("Form_Load")};
    auto click = [&](Click kind, int index) {
        if (!fault.isEmpty())
            return;
        events << velk_test::RunChecker::name(kind, index);
        fault = run.click(engine, kind, index);
    };
    for (int p = 0; p < n; ++p) {
        click(Click::Option, p % 5);
        click(Click::Option, (p * 3 + 1) % 5);
        click(Click::Command1, 0);
    }
    click(Click::Command1, 0);   // past the last position
    click(Click::Command2, 1);   // review moves before grading
    for (int p = 0; p < 3; ++p) {
        click(Click::Command1, 1);
        click(Click::Option, 4 - p);
    }
    click(Click::Author, 0);
    click(Click::Command2, 0);   // grading
    for (int p = 0; p < n; ++p) {
        click(Click::Command2, 1);
        click(Click::Option, p % 5);
        click(Click::Command1, p % 2);
    }
    click(Click::Command2, 1);
    click(Click::Command2, 2);
    click(Click::Command2, 0);   // grading again
    if (!fault.isEmpty())
        runBroken(fault + QStringLiteral("\nevents: ") + events.join(QLatin1Char(' ')));
    engine.clickExit();
    if (!engine.model().exitRequested)
        runBroken(QStringLiteral("Exit ignored"));
}

}  // namespace velk_fuzz
