// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The teacher's proof sheet of a test: an A4 PDF with the test's title and
// settings, then every question in bank order with its options in stored
// order, the right one marked, its figure beside them, in phrase mode the
// phrase completed with the key, and its worked solution. It holds the
// answer key, so it is for the teacher only.

#include <QString>
#include <QStringList>

namespace velk {

struct LoadResult;

struct SheetQuestion {
    QString stem;
    QStringList options;     // in stored order
    int key = -1;            // index of the right option
    QStringList explain;     // worked-solution lines, may be empty
    QString figure;          // image file, empty when the question has none
};

struct SheetContent {
    QString id;              // the test's id: names the package velk-<id>
    QString title;           // settings row 3
    bool phraseMode = false;
    bool guessCheck = false;
    bool showExplanation = false;
    bool reviewBrowse = false;
    QList<SheetQuestion> questions;
    int positions() const { return int(questions.size()) + (guessCheck ? 1 : 0); }
};

// The sheet's content from a sound bank loaded from a file.
SheetContent sheetContent(const LoadResult &loaded, const QString &id);

// The settings as the sheet words them, one line each.
QStringList settingsInWords(const SheetContent &content);

// Writes the PDF; false with `error` set when the file cannot be written.
bool writeProofSheet(const SheetContent &content, const QString &pdfPath, QString *error);

}  // namespace velk
