// SPDX-License-Identifier: GPL-3.0-or-later
#include "phrase.h"

#include "numbers.h"

namespace velk {

QString phraseWithAnswer(const QString &t, const QString &answer)
{
    const int n = int(t.size());
    const QString gap = QStringLiteral("_");
    int p = 1;
    while (p <= n && charAt(t, p) != gap)   // stops at the end of a stem without a gap
        ++p;
    const QString before = t.left(p - 1);
    while (charAt(t, p) == gap)
        ++p;
    // The character right behind the run is dropped: the added blank takes
    // its place.
    const QString after = n > p ? t.right(n - p) : QString();
    return before + QLatin1Char(' ') + answer + QLatin1Char(' ') + after;
}

}  // namespace velk
