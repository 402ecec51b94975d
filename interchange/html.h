// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The HTML that learning platforms keep their texts in, as the plain text a
// bank holds: tags dropped, entities read, line breaks and paragraphs kept.

#include <QList>
#include <QString>
#include <QStringList>

namespace velk::interchange {

// The lines of an HTML text, each trimmed, empty ones dropped.
QStringList htmlToLines(const QString &html);

// The lines of a plain text (`\n` or CR LF between them), trimmed, empty
// ones dropped.
QStringList plainToLines(const QString &text);

// An image tag of an HTML text: its source and the size it asks for.
struct ImageTag {
    QString source;    // as written, entities read ("@@PLUGINFILE@@/a%20b.png")
    int width = 0;     // 0 when the tag gives none
    int height = 0;
};

// The image tags of `html`, in order; `withoutImages`, if given, receives
// the text with them taken out.
QList<ImageTag> imageTags(const QString &html, QString *withoutImages = nullptr);

// Text for an HTML field: "<", "&" and the like written as entities,
// lines joined with <br>.
QString linesToHtml(const QStringList &lines);

}  // namespace velk::interchange
