// SPDX-License-Identifier: GPL-3.0-or-later
#include "gift.h"
#include "html.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace velk::interchange {

namespace {

struct Text {
    Q_DECLARE_TR_FUNCTIONS(Import)
};

// A character of the text with whether a backslash stood before it.
struct Char {
    QChar c;
    bool escaped = false;
};
using Chars = QList<Char>;

Chars scan(const QString &text)
{
    Chars out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\\') && i + 1 < text.size()) {
            const QChar next = text.at(i + 1);
            if (next == QLatin1Char('n')) {
                out << Char{QLatin1Char('\n'), true};
                ++i;
                continue;
            }
            if (QStringLiteral("~=#{}:\\").contains(next)) {
                out << Char{next, true};
                ++i;
                continue;
            }
        }
        out << Char{c, false};
    }
    return out;
}

QString plain(const Chars &chars, qsizetype from = 0, qsizetype to = -1)
{
    if (to < 0 || to > chars.size())
        to = chars.size();
    QString s;
    for (qsizetype i = from; i < to; ++i)
        s += chars.at(i).c;
    return s;
}

bool isAt(const Chars &chars, qsizetype i, QLatin1String what)
{
    if (i + what.size() > chars.size())
        return false;
    for (qsizetype k = 0; k < what.size(); ++k)
        if (chars.at(i + k).escaped || chars.at(i + k).c != QLatin1Char(what.at(k)))
            return false;
    return true;
}

qsizetype find(const Chars &chars, QLatin1String what, qsizetype from)
{
    for (qsizetype i = from; i < chars.size(); ++i)
        if (isAt(chars, i, what))
            return i;
    return -1;
}

// [html]; Moodle's own (no marker, or [moodle]): HTML where each line end
// is a break too; [plain] and [markdown]: the text as written.
enum class Format { Moodle, Html, Plain };

QStringList lines(const QString &text, Format format)
{
    switch (format) {
    case Format::Html: return htmlToLines(text);
    case Format::Moodle: return htmlToLines(QString(text).replace(QLatin1Char('\n'), QLatin1String("<br>")));
    case Format::Plain: break;
    }
    return plainToLines(text);
}

// One line of a stem or an option: line breaks become blanks.
QString oneLine(const QString &text, Format format)
{
    return lines(text, format).join(QLatin1Char(' '));
}

struct Answer {
    QChar mark;            // '=' or '~'
    double weight = -1;    // "%50%"; -1 when none is given
    QString text;
    QString feedback;
    bool hasArrow = false; // "a -> b", a matching pair
};

// The answer set between the braces, general feedback ("####") apart.
void splitAnswers(const Chars &inside, QList<Answer> *answers, QString *general, QString *leading)
{
    qsizetype end = find(inside, QLatin1String("####"), 0);
    if (end >= 0)
        *general = plain(inside, end + 4);
    else
        end = inside.size();
    Answer *current = nullptr;
    bool inFeedback = false;
    for (qsizetype i = 0; i < end; ++i) {
        const Char ch = inside.at(i);
        if (!ch.escaped && (ch.c == QLatin1Char('=') || ch.c == QLatin1Char('~'))) {
            Answer answer;
            answer.mark = ch.c;
            answers->append(answer);
            current = &answers->last();
            inFeedback = false;
            // A weight: "%50%" right after the mark.
            if (i + 1 < end && inside.at(i + 1).c == QLatin1Char('%') && !inside.at(i + 1).escaped) {
                qsizetype close = i + 2;
                while (close < end && !(inside.at(close).c == QLatin1Char('%') && !inside.at(close).escaped))
                    ++close;
                if (close < end) {
                    bool ok = false;
                    const double w = plain(inside, i + 2, close).trimmed().toDouble(&ok);
                    if (ok) {
                        current->weight = w;
                        i = close;
                    }
                }
            }
            continue;
        }
        if (!current) {
            *leading += ch.c;
            continue;
        }
        if (!ch.escaped && ch.c == QLatin1Char('#') && !inFeedback) {
            inFeedback = true;
            continue;
        }
        if (!inFeedback && isAt(inside, i, QLatin1String("->")))
            current->hasArrow = true;
        (inFeedback ? current->feedback : current->text) += ch.c;
    }
}

void readQuestion(ForeignQuestion &q, const Chars &all)
{
    qsizetype start = 0;
    // ::name::
    while (start < all.size() && all.at(start).c.isSpace())
        ++start;
    if (isAt(all, start, QLatin1String("::"))) {
        const qsizetype close = find(all, QLatin1String("::"), start + 2);
        if (close >= 0) {
            q.name = plain(all, start + 2, close).simplified();
            start = close + 2;
        }
    }
    while (start < all.size() && all.at(start).c.isSpace())
        ++start;
    Format format = Format::Moodle;
    static const QRegularExpression marker(QStringLiteral("^\\[(html|moodle|plain|markdown)\\]"));
    if (const auto m = marker.match(plain(all, start, start + 10)); m.hasMatch()) {
        format = m.captured(1) == QLatin1String("html")     ? Format::Html
                 : m.captured(1) == QLatin1String("moodle") ? Format::Moodle
                                                            : Format::Plain;
        start += m.capturedLength();
    }

    qsizetype open = -1;
    for (qsizetype i = start; i < all.size(); ++i)
        if (!all.at(i).escaped && all.at(i).c == QLatin1Char('{')) {
            open = i;
            break;
        }
    qsizetype close = -1;
    for (qsizetype i = open + 1; open >= 0 && i < all.size(); ++i)
        if (!all.at(i).escaped && all.at(i).c == QLatin1Char('}')) {
            close = i;
            break;
        }
    const QString before = plain(all, start, open < 0 ? all.size() : open);
    if (q.name.isEmpty())
        q.name = nameFromText(oneLine(before, format));
    if (open < 0) {
        q.stem = oneLine(before, format);
        q.whyNot = Text::tr("a text without answers (a description), not a question");
        return;
    }
    if (close < 0) {
        q.whyNot = Text::tr("the answers' \"{\" is never closed with \"}\"");
        return;
    }
    const Chars inside = all.mid(open + 1, close - open - 1);
    const QString after = plain(all, close + 1);
    for (qsizetype i = close + 1; i < all.size(); ++i)
        if (!all.at(i).escaped && all.at(i).c == QLatin1Char('{')) {
            q.whyNot = Text::tr("more than one set of answers in one question");
            return;
        }

    // A missing-word question: the gap stands where the answers stood.
    q.missingWord = !after.trimmed().isEmpty();
    q.stem = q.missingWord ? oneLine(before + QLatin1String("___") + after, format) : oneLine(before, format);

    qsizetype first = 0;
    while (first < inside.size() && inside.at(first).c.isSpace())
        ++first;
    if (first < inside.size() && !inside.at(first).escaped && inside.at(first).c == QLatin1Char('#')
        && !isAt(inside, first, QLatin1String("####"))) {
        q.whyNot = Text::tr("a numerical question");
        return;
    }

    QList<Answer> answers;
    QString general, leading;
    splitAnswers(inside, &answers, &general, &leading);
    q.explain = lines(general, format);
    const QString lead = leading.trimmed();

    if (answers.isEmpty()) {
        if (lead.isEmpty()) {
            q.whyNot = Text::tr("an essay question");
            return;
        }
        // {T}, {FALSE#feedback when wrong#feedback when right}
        const QString word = lead.section(QLatin1Char('#'), 0, 0).trimmed().toUpper();
        if (word == QLatin1String("T") || word == QLatin1String("TRUE") || word == QLatin1String("F")
            || word == QLatin1String("FALSE")) {
            const bool isTrue = word.startsWith(QLatin1Char('T'));
            q.options = {QStringLiteral("Вярно"), QStringLiteral("Невярно")};
            q.right = isTrue ? 0 : 1;
            // Feedback after the word: first for a wrong answer, then for the right one.
            QList<Char> body = inside;
            qsizetype gen = find(body, QLatin1String("####"), 0);
            if (gen >= 0)
                body = body.mid(0, gen);
            QStringList fb;
            QString cur;
            bool started = false;
            for (const Char &ch : body) {
                if (!ch.escaped && ch.c == QLatin1Char('#')) {
                    if (started)
                        fb << cur;
                    started = true;
                    cur.clear();
                    continue;
                }
                if (started)
                    cur += ch.c;
            }
            if (started)
                fb << cur;
            if (fb.size() > 0 && !oneLine(fb.at(0), format).isEmpty())
                q.optionFeedback << qMakePair(1 - q.right, oneLine(fb.at(0), format));
            if (fb.size() > 1 && !oneLine(fb.at(1), format).isEmpty())
                q.optionFeedback << qMakePair(q.right, oneLine(fb.at(1), format));
            return;
        }
        q.whyNot = Text::tr("answers without \"=\" or \"~\" before them");
        return;
    }

    bool anyWrong = false, allArrows = true;
    int right = 0, partial = 0;
    for (const Answer &a : answers) {
        anyWrong = anyWrong || a.mark == QLatin1Char('~');
        allArrows = allArrows && a.hasArrow;
        const bool full = (a.mark == QLatin1Char('=') && (a.weight < 0 || a.weight >= 100))
                          || (a.mark == QLatin1Char('~') && a.weight >= 100);
        if (full)
            ++right;
        else if (a.weight > 0)
            ++partial;
    }
    if (!anyWrong && allArrows) {
        q.whyNot = Text::tr("a matching question");
        return;
    }
    if (!anyWrong) {
        q.whyNot = Text::tr("a short-answer question");
        return;
    }
    if (partial > 0 || right > 1) {
        q.whyNot = Text::tr("a question with several right answers");
        return;
    }
    for (int i = 0; i < answers.size(); ++i) {
        const Answer &a = answers.at(i);
        q.options << oneLine(a.text, format);
        const bool full = (a.mark == QLatin1Char('=') && (a.weight < 0 || a.weight >= 100))
                          || (a.mark == QLatin1Char('~') && a.weight >= 100);
        if (full)
            q.right = i;
        const QString fb = oneLine(a.feedback, format);
        if (!fb.isEmpty())
            q.optionFeedback << qMakePair(i, fb);
    }
    if (right == 0)
        q.whyNot = Text::tr("no option is marked right");
}

}  // namespace

ForeignFile readGift(const QString &text)
{
    ForeignFile file;
    QString unified = text;
    unified.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    const QStringList rows = unified.split(QLatin1Char('\n'));
    QStringList block;
    int blockLine = 0;
    auto flush = [&]() {
        if (block.isEmpty())
            return;
        // "$CATEGORY: path" names where the questions go; its last part
        // serves as the test's title.
        if (block.first().trimmed().startsWith(QLatin1String("$CATEGORY:"))) {
            QString path = block.first().trimmed().mid(10).trimmed();
            path.replace(QLatin1String("//"), QString(QChar(0xE000)));
            file.title = path.section(QLatin1Char('/'), -1).replace(QChar(0xE000), QLatin1Char('/')).trimmed();
            block.removeFirst();
            ++blockLine;
            if (block.isEmpty())
                return;
        }
        ForeignQuestion q;
        q.line = blockLine;
        readQuestion(q, scan(block.join(QLatin1Char('\n'))));
        file.questions << q;
        block.clear();
    };
    for (int i = 0; i < rows.size(); ++i) {
        const QString row = rows.at(i);
        if (row.trimmed().startsWith(QLatin1String("//")))
            continue;
        if (row.trimmed().isEmpty()) {
            flush();
            block.clear();
            continue;
        }
        if (block.isEmpty())
            blockLine = i + 1;
        block << row;
    }
    flush();
    return file;
}

}  // namespace velk::interchange
