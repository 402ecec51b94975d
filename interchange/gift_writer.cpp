// SPDX-License-Identifier: GPL-3.0-or-later
#include "gift.h"

#include <QRegularExpression>

namespace velk::interchange {

QString giftEscape(const QString &text)
{
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        if (c == QLatin1Char('\n')) {
            out += QLatin1String("\\n");
            continue;
        }
        if (QStringLiteral("\\~=#{}:").contains(c))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

QByteArray writeGift(const ForeignFile &file)
{
    QString out;
    if (!file.title.isEmpty()) {
        // A "/" of the title is written twice: one alone parts categories.
        QString title = file.title;
        title.replace(QLatin1Char('/'), QLatin1String("//"));
        out += QStringLiteral("$CATEGORY: $course$/top/%1\n\n").arg(title);
    }
    // The gap of a phrase-mode stem, when text follows it: the answers
    // stand there, as in a missing-word question.
    static const QRegularExpression gap(QStringLiteral("(?<!_)___(?!_)"));
    for (const ForeignQuestion &q : file.questions) {
        QString answers = QStringLiteral("{\n");
        for (int i = 0; i < q.options.size(); ++i)
            answers += QLatin1String(i == q.right ? "\t=" : "\t~") + giftEscape(q.options.at(i))
                       + QLatin1Char('\n');
        if (!q.explain.isEmpty())
            answers += QLatin1String("\t####") + giftEscape(q.explain.join(QLatin1Char('\n'))) + QLatin1Char('\n');
        answers += QLatin1Char('}');

        // Plain text: a bank's texts are shown as written, "<" and all.
        out += QStringLiteral("::%1::[plain]").arg(giftEscape(q.name));
        const QRegularExpressionMatch m = gap.match(q.stem);
        const QString tail = m.hasMatch() ? q.stem.mid(m.capturedEnd()) : QString();
        if (q.missingWord && m.hasMatch() && !tail.trimmed().isEmpty())
            out += giftEscape(q.stem.left(m.capturedStart())) + answers + giftEscape(tail);
        else
            out += giftEscape(q.stem) + QLatin1Char(' ') + answers;
        out += QLatin1String("\n\n");
    }
    return out.toUtf8();
}

}  // namespace velk::interchange
