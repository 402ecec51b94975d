// SPDX-License-Identifier: GPL-3.0-or-later
#include "html.h"

#include <QRegularExpression>
#include <QTextDocumentFragment>

namespace velk::interchange {

namespace {

QStringList trimmedLines(const QString &text)
{
    QStringList lines;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        if (!trimmed.isEmpty())
            lines << trimmed;
    }
    return lines;
}

QString attribute(const QString &tag, const QString &name)
{
    // name="value", name='value' or name=value
    const QRegularExpression re(
        QStringLiteral("\\b%1\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\\s>]+))").arg(name),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(tag);
    if (!m.hasMatch())
        return QString();
    for (int i = 1; i <= 3; ++i)
        if (m.capturedStart(i) >= 0)
            return QTextDocumentFragment::fromHtml(m.captured(i)).toPlainText();
    return QString();
}

}  // namespace

QStringList htmlToLines(const QString &html)
{
    // A "<" that starts no tag is text, as the platforms show it ("3 < 5"),
    // where Qt's reader would take it for the start of one.
    static const QRegularExpression strayLess(QStringLiteral("<(?![a-zA-Z/!?])"));
    QString escaped = html;
    escaped.replace(strayLess, QStringLiteral("&lt;"));
    QString text = QTextDocumentFragment::fromHtml(escaped).toPlainText();
    text.replace(QChar::Nbsp, QLatin1Char(' '));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return trimmedLines(text);
}

QStringList plainToLines(const QString &text)
{
    QString unified = text;
    unified.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    unified.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return trimmedLines(unified);
}

QList<ImageTag> imageTags(const QString &html, QString *withoutImages)
{
    static const QRegularExpression imgTag(QStringLiteral("<img\\b[^>]*>"),
                                           QRegularExpression::CaseInsensitiveOption);
    QList<ImageTag> tags;
    QString rest;
    qsizetype from = 0;
    QRegularExpressionMatchIterator it = imgTag.globalMatch(html);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const QString tag = m.captured(0);
        tags << ImageTag{attribute(tag, QStringLiteral("src")),
                         attribute(tag, QStringLiteral("width")).toInt(),
                         attribute(tag, QStringLiteral("height")).toInt()};
        rest += html.mid(from, m.capturedStart() - from);
        from = m.capturedEnd();
    }
    rest += html.mid(from);
    if (withoutImages)
        *withoutImages = rest;
    return tags;
}

QString linesToHtml(const QStringList &lines)
{
    QStringList escaped;
    for (const QString &line : lines)
        escaped << line.toHtmlEscaped();
    return escaped.join(QLatin1String("<br>"));
}

}  // namespace velk::interchange
