// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Aiken: a question on one line, its options on the lines after it, each
// a capital letter, "." or ")" and a blank before its text, then
// "ANSWER: " and the right option's letter.

#include "foreign.h"

namespace velk::interchange {

ForeignFile readAiken(const QString &text);

// Whether `text` looks like Aiken rather than GIFT: a line "ANSWER: X".
bool looksLikeAiken(const QString &text);

}  // namespace velk::interchange
