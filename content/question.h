// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One question of a bank, read out of its numbered slots: question number q
// has row q of the key List1(0), the question list List1(q+1) (stem, then
// the options in stored order), the solution Obqsnenie(q+1) and the figure
// Picture1(q+1). Everything that walks a bank's questions reads them here.

#include "bank.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace velk {

struct Question {
    int number = 0;  // q, from 0
    QString stem;
    QStringList options;   // stored order: option row i is options[i - 1]
    QString key;           // the text of the right option
    QStringList solution;  // the slot's rows as stored, placeholder included
    QString figure;        // resource path or file; empty = none

    // A question without solution lines keeps the slot's placeholder
    // ("Обяснение 21"), which review shows as it is.
    bool hasExplanation() const;
    // Index into `options` of the option that equals the key; -1 if none.
    int keyOption() const { return int(options.indexOf(key)); }
};

// Question `q` of the bank (an empty question outside the key's rows).
Question questionOf(const Bank &bank, int q);

// Every question of the bank, in bank order: as many as the key has rows
// (with the copy of the first at the end once a run has made it).
QList<Question> questions(const Bank &bank);

}  // namespace velk
