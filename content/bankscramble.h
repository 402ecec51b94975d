// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How a test's bank file keeps its bank from the eye (bankpack.h): scrambled,
// so that neither a look into the file nor a search of it shows a question
// or an answer. This keeps the answers from a pupil with a text viewer; it
// is no cipher against someone who reads this code or runs the program
// under a debugger.

#include <QByteArray>

#include <optional>

namespace velk {

// Scrambled bytes: a 16-byte salt taken from the text itself, then the
// text mixed with a keystream drawn from the salt and a constant of the
// program. The same text always gives the same bytes.
QByteArray scrambleBank(const QByteArray &text);

// The text back; nothing when the bytes are not a scrambled bank (too
// short, or changed since they were scrambled).
std::optional<QByteArray> unscrambleBank(const QByteArray &scrambled);

}  // namespace velk
