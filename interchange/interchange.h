// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Question banks to and from the formats learning platforms read and write:
// Aiken, GIFT and Moodle XML. The teacher's kit runs these as
//   velk-teacher import FILE [--out BANK]
//   velk-teacher export BANK --gift|--moodle-xml [--out FILE]

#include <QString>
#include <QStringList>

class QTextStream;

namespace velk::interchange {

enum class FileFormat { Unknown, Aiken, Gift, MoodleXml };

struct ImportResult {
    QStringList lines;     // what the import says, one line each, in order
    int imported = 0;
    int notImported = 0;
    QString bankPath;      // the bank written; empty when none was
    bool ok() const { return !bankPath.isEmpty(); }
};

// Reads `path` (its format from its name and content) and writes the bank
// it becomes to `bankPath`, figures beside it. A file with no question
// that can come across writes nothing.
ImportResult importFile(const QString &path, const QString &bankPath);

// The format of another tool's file at `path`, or Unknown when it is (or
// looks like) a bank of ours: a .txt with "setting:" or "stem:" lines.
FileFormat foreignFormat(const QString &path);

// Where `velk-teacher import FILE` puts the bank without --out:
// FOLDER/NAME/bank.txt beside FILE.ext.
QString defaultBankPath(const QString &path);

struct ExportResult {
    QByteArray text;       // the file to write
    QStringList faults;    // the bank's faults, as the checker says them
    QStringList notes;     // what the format cannot carry, one line each
    bool ok() const { return faults.isEmpty(); }
};

ExportResult exportBank(const QString &bankPath, FileFormat format);

// The commands, with the arguments after their name; they return the exit
// status and print to standard output and error, or to `out` and `err`.
int runImportCommand(const QStringList &args);
int runExportCommand(const QStringList &args);
int runImportCommand(const QStringList &args, QTextStream &out, QTextStream &err);
int runExportCommand(const QStringList &args, QTextStream &out, QTextStream &err);

}  // namespace velk::interchange
