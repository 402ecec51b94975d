// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// GIFT, Moodle's text format for questions: "::name::text{=right ~wrong}",
// questions apart by blank lines, "//" comment lines, "\" before
// ~ = # { } : to write them as text.

#include "foreign.h"

namespace velk::interchange {

ForeignFile readGift(const QString &text);

// GIFT text for `file`'s questions, each marked [plain] (texts as written):
// right option '=', the others '~',
// explanation lines as general feedback ("####"), a stem whose gap has
// text after it as a missing-word question.
QByteArray writeGift(const ForeignFile &file);

// "\" before each of \ ~ = # { } :, and "\n" for a line break.
QString giftEscape(const QString &text);

}  // namespace velk::interchange
