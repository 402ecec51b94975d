// SPDX-License-Identifier: GPL-3.0-or-later
#include "aiken.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace velk::interchange {

namespace {

struct Text {
    Q_DECLARE_TR_FUNCTIONS(Import)
};

const QRegularExpression &optionLine()
{
    static const QRegularExpression re(QStringLiteral("^([A-Z])[.)]\\s+(.*)$"));
    return re;
}

const QRegularExpression &answerLine()
{
    static const QRegularExpression re(QStringLiteral("^ANSWER\\s*:\\s*(\\S*)\\s*$"));
    return re;
}

}  // namespace

bool looksLikeAiken(const QString &text)
{
    static const QRegularExpression re(QStringLiteral("^\\s*ANSWER\\s*:\\s*[A-Z]\\s*$"),
                                       QRegularExpression::MultilineOption);
    return re.match(text).hasMatch();
}

ForeignFile readAiken(const QString &text)
{
    ForeignFile file;
    QString unified = text;
    unified.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    const QStringList rows = unified.split(QLatin1Char('\n'));

    ForeignQuestion q;
    QList<QChar> letters;
    bool open = false;
    auto finish = [&](const QString &why) {
        if (!open)
            return;
        if (q.whyNot.isEmpty())
            q.whyNot = why;
        q.missingWord = q.stem.contains(QLatin1String("___"));
        file.questions << q;
        q = ForeignQuestion();
        letters.clear();
        open = false;
    };
    for (int i = 0; i < rows.size(); ++i) {
        const QString row = rows.at(i).trimmed();
        if (row.isEmpty())
            continue;
        if (const auto m = answerLine().match(row); m.hasMatch() && open) {
            const QString letter = m.captured(1);
            const int at = letter.size() == 1 ? int(letters.indexOf(letter.at(0))) : -1;
            if (at < 0)
                q.whyNot = Text::tr("the answer \"%1\" is the letter of no option").arg(letter);
            q.right = at;
            finish(QString());
            continue;
        }
        if (const auto m = optionLine().match(row); m.hasMatch() && open) {
            letters << m.captured(1).at(0);
            q.options << m.captured(2).trimmed();
            continue;
        }
        // Any other line starts a question; one still open had no answer.
        finish(Text::tr("no line \"ANSWER:\" names the right option"));
        open = true;
        q.line = i + 1;
        q.stem = row;
        q.name = nameFromText(row);
    }
    finish(Text::tr("no line \"ANSWER:\" names the right option"));
    return file;
}

}  // namespace velk::interchange
