// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the program carries its bank: only what a test run needs, and
// scrambled, so that neither a look into the program file nor a tool that
// pulls out its resources shows a question or an answer. This keeps the
// answers from a pupil with a text viewer; it is no cipher against someone
// who reads this code or runs the program under a debugger.

#include "bankfile.h"

#include <QByteArray>

namespace velk {

// The bank as bank-file text with nothing but what the program uses: the
// id, the settings rows, and per question its stem, options, key,
// explanation lines and figure. No comments and no 'note:' lines. Read
// back with loadBank() it gives the same bank. It is never longer than the
// bank file but for the blank after each keyword's colon.
QByteArray embeddedBankText(const LoadResult &loaded);

// Scrambled bytes: a 16-byte salt taken from the text itself, then the
// text mixed with a keystream drawn from the salt and a constant of the
// program. The same text always gives the same bytes.
QByteArray scrambleBank(const QByteArray &text);

// The text back; a null array when the bytes are not a scrambled bank
// (too short, or changed since they were scrambled).
QByteArray unscrambleBank(const QByteArray &scrambled);

}  // namespace velk
