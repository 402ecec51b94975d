// SPDX-License-Identifier: GPL-3.0-or-later
#include "fit_check.h"

#include "engine.h"
#include "question.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <cmath>

namespace velk::preview {

namespace {

struct Text {
    Q_DECLARE_TR_FUNCTIONS(FitCheck)
};

// The width the box's document is laid out at: the viewport, which a box
// whose scroll bar comes only when needed has whole while a text fits.
int viewportWidth(const QPlainTextEdit *box)
{
    return box->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn ? box->viewport()->width()
                                                                    : box->contentsRect().width();
}

// Short enough to name a text in a warning.
QString quoted(const QString &text)
{
    const QString t = text.size() > 40 ? text.left(39) + QStringLiteral("…") : text;
    return Text::tr("“%1”").arg(t);
}

struct Warner {
    QString file;
    QStringList out;
    void add(int line, int question, const QString &what)
    {
        out << Text::tr("%1:%2: question %3: %4").arg(file).arg(line).arg(question + 1).arg(what);
    }
};

// The widest unbroken word of a text: wider than the box, the box breaks
// it in the middle.
QString widestWord(const QString &text, const QFontMetricsF &fm, qreal *width)
{
    QString widest;
    *width = 0;
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    for (const QString &word : text.split(blanks, Qt::SkipEmptyParts)) {
        const qreal w = fm.horizontalAdvance(word);
        if (w > *width) {
            *width = w;
            widest = word;
        }
    }
    return widest;
}

void checkOption(Warner &w, int line, int question, const QString &text, const QPlainTextEdit *box,
                 const QString &where)
{
    const BoxLayout l = layOut(box, text);
    qreal wordWidth = 0;
    const QString word = widestWord(text, QFontMetricsF(box->document()->defaultFont()), &wordWidth);
    if (std::ceil(wordWidth) > l.textWidth)
        w.add(line, question, Text::tr("the option %1 is wider than %2: %3 is %4 pixels, and the line there is %5")
                                  .arg(quoted(text), where, quoted(word)).arg(std::ceil(wordWidth)).arg(l.textWidth));
    else if (l.lines > l.shown)
        w.add(line, question, (l.lines == 1 ? Text::tr("the option %1 takes %2 line, and %3 shows %4")
                                            : Text::tr("the option %1 takes %2 lines, and %3 shows %4"))
                                  .arg(quoted(text)).arg(l.lines).arg(where).arg(l.shown));
}

}  // namespace

BoxLayout layOut(const QPlainTextEdit *box, const QString &text)
{
    // Laid out as the box lays out its own document: each paragraph with
    // the document's font and options, lines with their leading, at the
    // viewport's width less the margins.
    const QTextDocument *doc = box->document();
    const QFont font = doc->defaultFont();
    const QTextOption option = doc->defaultTextOption();
    const qreal margin = doc->documentMargin();
    qreal width = viewportWidth(box) - 2 * margin;
    if (option.flags() & QTextOption::AddSpaceForLineAndParagraphSeparators)
        width -= QFontMetricsF(font).horizontalAdvance(QChar(0x21B5));

    BoxLayout result;
    result.textWidth = int(width);
    // Lines shown whole before any scrolling: the first starts below the
    // top margin, the last ends inside the viewport.
    const qreal room = box->viewport()->height() - margin;
    qreal y = 0, each = 0;
    for (const QString &paragraph : text.split(QLatin1Char('\n'))) {
        result.paragraphStarts << result.lines;
        QTextLayout tl(paragraph, font);
        tl.setTextOption(option);
        tl.beginLayout();
        for (QTextLine line = tl.createLine(); line.isValid(); line = tl.createLine()) {
            line.setLeadingIncluded(true);
            line.setLineWidth(width);
            each = line.height() + (line.leading() < 0 ? std::ceil(line.leading()) : 0);
            y += each;
            ++result.lines;
            if (y <= room)
                ++result.shown;
        }
        tl.endLayout();
    }
    // Lines the box holds at once, also when the text is shorter.
    if (result.shown == result.lines && each > 0)
        result.shown = int(room / each);
    return result;
}

QStringList fitWarnings(const LoadResult &loaded, const QString &fileName, const FitBoxes &boxes)
{
    Warner w{fileName, {}};
    const QList<Question> all = questions(loaded.bank);
    for (int q = 0; q < loaded.lines.size() && q < all.size(); ++q) {
        const QuestionLines &at = loaded.lines.at(q);
        const Question &question = all.at(q);

        const BoxLayout stem = layOut(boxes.stem, question.stem);
        if (stem.lines > stem.shown)
            w.add(at.stem, q, (stem.lines == 1 ? Text::tr("the stem takes %1 line, and the question box shows %2")
                                               : Text::tr("the stem takes %1 lines, and the question box shows %2"))
                                  .arg(stem.lines).arg(stem.shown));

        // The options are shuffled: any of them may stand in any place
        // used, with five options in the narrow fifth column too.
        const int m = int(question.options.size());
        for (int o = 0; o < m && o < at.options.size(); ++o) {
            const QString &text = question.options.at(o);
            checkOption(w, at.options.at(o), q, text, boxes.option, Text::tr("the option box"));
            if (m == 5)
                checkOption(w, at.options.at(o), q, text, boxes.narrow, Text::tr("the narrow fifth column"));
        }

        // The solution as review shows it: one line of the box each, the
        // result last.
        if (at.explain.isEmpty())
            continue;
        QString solution = solutionText(question);
        solution.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));   // as the window shows it
        const BoxLayout help = layOut(boxes.help, solution);
        for (int e = 0; e < at.explain.size() && e < help.paragraphStarts.size(); ++e) {
            const int first = help.paragraphStarts.at(e);
            const int next = e + 1 < help.paragraphStarts.size() ? help.paragraphStarts.at(e + 1) : help.lines;
            if (next - first > 1)
                w.add(at.explain.at(e), q, Text::tr("the line of the explanation is wider than the box and wraps onto %1 lines")
                                               .arg(next - first));
        }
        // The text ends with a line break, so a last, empty paragraph
        // follows the solution's own.
        const int n = at.explain.size();
        const auto end = [&](int e) { return e + 1 < help.paragraphStarts.size() ? help.paragraphStarts.at(e + 1) : help.lines; };
        if (end(n - 1) > help.shown) {
            int e = 0;   // the first line the pupil has to scroll to
            while (e < n - 1 && end(e) <= help.shown)
                ++e;
            w.add(at.explain.at(e), q,
                  Text::tr("the explanation takes %1 lines, and the box shows %2 at once; from this line on the pupil scrolls")
                      .arg(end(n - 1)).arg(help.shown));
        }
    }
    return w.out;
}

}  // namespace velk::preview
