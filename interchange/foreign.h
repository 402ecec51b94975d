// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A question as another tool's file holds it, read but not yet judged
// against what a bank of ours can carry: the readers of Aiken, GIFT and
// Moodle XML all fill this, and the import turns it into bank lines.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace velk::interchange {

// An image a question carries (Moodle XML): its file name and bytes.
struct ForeignImage {
    QString name;
    QByteArray bytes;
    int width = 0;     // the size the question shows it at, when the text
    int height = 0;    // says so (<img width height>); 0 = its own size
};

struct ForeignQuestion {
    int line = 0;                  // where it starts in the file, from 1
    QString name;                  // its name, or the start of its text
    QString stem;                  // plain text; "___" marks the gap
    QStringList options;           // plain text, in the file's order
    int right = -1;                // index of the single right option
    bool missingWord = false;      // the answer set stood inside the text
    QStringList explain;           // general feedback, one line each
    QList<QPair<int, QString>> optionFeedback;   // option index, feedback
    QList<ForeignImage> images;    // the first becomes the figure
    // Why it cannot become a question of ours; empty when it can. Set by
    // the reader for kinds we do not have, in the teacher's language.
    QString whyNot;
};

struct ForeignFile {
    QList<ForeignQuestion> questions;
    QString title;                 // the last category named, if any
    QStringList faults;            // the file as a whole cannot be read
};

// The name a question goes by in messages when its file gives it none:
// the start of its text, as the platforms name such questions too.
QString nameFromText(const QString &text);

}  // namespace velk::interchange
