// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The teacher's tools speak the teacher's language: English in the code,
// Bulgarian from the translation built into the program. The pupil's
// program installs none and keeps its own texts.

class QCoreApplication;
class QLocale;

namespace velk {

// Installs the translation for the locale Qt reads from the environment
// (LC_ALL, LC_MESSAGES, LANG, LANGUAGE), whether or not that locale is
// installed on the machine: Bulgarian under bg_*, none (English) otherwise.
// Returns whether one was installed.
bool installTranslation(QCoreApplication &app);
// The same for `locale`, as a test that reads the Bulgarian window asks.
bool installTranslation(QCoreApplication &app, const QLocale &locale);

}  // namespace velk
