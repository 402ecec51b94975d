// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Texts of a bank that the window's boxes cannot show as the teacher means
// them, measured with the boxes themselves: their font, width, margins and
// height, as the pupil's window lays text out.

#include "bankfile.h"

#include <QStringList>

class QPlainTextEdit;

namespace velk::preview {

struct FitBoxes {
    const QPlainTextEdit *stem = nullptr;     // Text2(0)
    const QPlainTextEdit *option = nullptr;   // Text2(1), as wide as places 2 to 4
    const QPlainTextEdit *narrow = nullptr;   // Text2(5), the fifth place
    const QPlainTextEdit *help = nullptr;     // Text1(0), which holds the solution
};

// How a box shows a text: lines it takes, lines it shows at once, and the
// line (from 0) each paragraph starts on.
struct BoxLayout {
    int lines = 0;
    int shown = 0;
    QList<int> paragraphStarts;
    int textWidth = 0;   // pixels a line may take
};
BoxLayout layOut(const QPlainTextEdit *box, const QString &text);

// One line per text that does not fit, in Bulgarian, as
// "FILE:LINE: въпрос K: what"; `fileName` names the bank file.
QStringList fitWarnings(const LoadResult &loaded, const QString &fileName, const FitBoxes &boxes);

}  // namespace velk::preview
