// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading a bank file and checking it against the limits a test run needs.
//
// A bank file is UTF-8 text (a byte-order mark and CRLF line ends are
// fine; UTF-16 and Windows-1251 files get one fault that says to save
// them as UTF-8), one "keyword: value" per line. Blank lines and
// lines starting with '#' are skipped. After the colon one blank is dropped;
// the rest of the line is the value, exactly as written.
//
//   id: <name>         the test's short name for packages (optional, before
//                      the first question): see isValidBankId()
//   version: <X.Y.Z>   the test's version, which its packages carry
//                      (optional, before the first question; "1.0.0")
//   setting: <row>     six rows before the first question; the last
//                      character of rows 1, 2, 4, 5 is the switch
//   note: <line>       the author's note (optional, before the first question)
//   stem: <text>       starts a question
//   option: <text>     an option, in stored order
//   right: <text>      an option that is the right answer
//   key: <text>        instead of 'right:': the right answer, which must
//                      equal exactly one option
//   explain: <line>    a line of the worked solution, in display order
//   figure: <file>     an image file beside the bank file (optional)

#include "bank.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

namespace velk {

// Where each part of a question stands in the bank file (lines from 1).
struct QuestionLines {
    int stem = 0;
    QList<int> options;        // in stored order
    QList<int> explain;        // in display order
};

struct LoadResult {
    Bank bank;
    QStringList faults;        // one line per fault; empty when the bank is sound
    QStringList figureFiles;   // file names of the figures the bank uses, with
                               // their double-size images where there are any
    QString id;                // the 'id:' line's value; empty when there is none
    QString version = QStringLiteral("1.0.0");   // the 'version:' line's value
    QList<QuestionLines> lines;    // per question, when the bank is sound
    bool ok() const { return faults.isEmpty(); }
};

// The UTF-8 byte-order mark a bank may start with (Notepad's), and that the
// kit writes, so that every Notepad keeps the file in UTF-8.
inline constexpr char Utf8ByteOrderMark[] = "\xEF\xBB\xBF";

// A test's short name, as packages, programs and menu entries carry it:
// 1 to 20 characters, lowercase ASCII letters and digits, single '-'
// between them, starting with a letter ("geometry", "math-7a").
constexpr int BankIdMaxLength = 20;
bool isValidBankId(const QString &id);
QString bankIdRule();   // the rule above in one line, for fault messages

// A test's version, as its packages carry it: X.Y.Z, the form both Debian
// and Windows Installer compare (X and Y up to 255, Z up to 65535).
bool isValidBankVersion(const QString &version);
QString bankVersionRule();

// The id of a sound bank file: its 'id:' line, or else the name of the
// folder it stands in. Empty, with `fault` set, when that name is no id.
QString bankIdOf(const LoadResult &loaded, const QString &bankPath, QString *fault);

// Checks the image of a figure that is there: returns what is wrong with it
// (e.g. "cannot be read as an image"), or an empty string. The reader
// itself only sees that the file exists; looking into images is left to the
// caller, so the reader needs no image code (see figurecheck.h).
using FigureCheck = std::function<QString(const QString &path)>;

// Parses and checks `text`. `fileName` names the file in fault lines;
// figures are looked for in `figureDir`, checked with `checkFigure` (if
// given) and stored in the bank as `figurePrefix` + file name.
LoadResult loadBank(const QString &fileName, const QByteArray &text,
                    const QString &figureDir, const QString &figurePrefix,
                    const FigureCheck &checkFigure);

// A bank file on disk, figures beside it.
LoadResult loadBankFile(const QString &path, const FigureCheck &checkFigure);

// The faults of a bank file as the checker prints them: each line
// "FOLDER/file:line: what", FOLDER being the folder of `bankPath`.
QStringList checkerFaultLines(const LoadResult &loaded, const QString &bankPath);

// Figures held in memory instead of beside a bank file: name -> image bytes.
using FigureData = QHash<QString, QByteArray>;

// Parses and checks `text` whose figures are `figures`, stored in the bank
// as `figurePrefix` + name. Images are not looked into: a test's bank file
// was checked, figures decoded and all, when it was made, and the program
// decodes a figure only when it shows it.
LoadResult loadBankWithFigures(const QString &fileName, const QByteArray &text,
                               const FigureData &figures, const QString &figurePrefix);

}  // namespace velk
