// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The completed phrase of phrase mode: the stem with its first run of "_"
// replaced by an answer, exactly as the completed-phrase box shows it. The
// engine fills the box with it; the proof sheet prints it beside the key.

#include <QString>

namespace velk {

QString phraseWithAnswer(const QString &stem, const QString &answer);

}  // namespace velk
