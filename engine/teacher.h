// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the teacher's preview does with a test run beyond a pupil's events:
// a new run over a changed bank, the bank's own order, going straight to a
// question, and the answer shown without grading. A library of its own:
// the pupil's program never links it.

#include "engine.h"

namespace velk::teacher {

// A new run over `bank` in the same engine: its model keeps its address, so
// a window built over it only needs to mirror. Runs the load event.
void restart(Engine &engine, Bank bank);

// Positions follow the bank (the copy for the guess check last) and every
// question shows its options in stored order. Shows position 0. Refused
// (false, nothing changed) once the run has an answer: answers are kept by
// position and would move to other questions.
bool putInBankOrder(Engine &engine);

// The bank question number shown now.
int shownQuestion(const Engine &engine);

// Shows the position that holds bank question `question` (clamped to the
// run): as the test does before grading, as review does after.
void showQuestion(Engine &engine, int question);

// Marks the option that holds the key as review does (before grading; after
// it review's colours stay) and lists the question's worked solution in the
// help box; records and grades nothing.
void revealAnswer(Engine &engine);

// Takes the marks of revealAnswer() back: options and help box as a run
// shows them before grading.
void hideAnswer(Engine &engine);

}  // namespace velk::teacher
