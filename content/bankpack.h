// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A test's bank file: the bank as the pupil's program reads it, beside the
// program. One program serves every test; the file makes it a test.
//
//   Linux:    /usr/bin/velk-<id>  reads  /usr/share/velk-<id>/velk-<id>.bank
//   Windows:  velk-<id>.exe       reads  velk-<id>.bank  beside it
//   a build:  ui/velk             reads  ui/velk.bank    beside it
//
// The file holds the program name it is made for, the bank text as the
// program uses it (no comments, no notes) and the figure images, all of it
// scrambled (bankscramble.h).

#include "bankfile.h"

#include <QByteArray>
#include <QString>

namespace velk {

// "velk-geometry" -> "velk-geometry.bank"
QString bankFileName(const QString &program);

// The places a program at `programPath` looks for its bank, in order.
QStringList bankFileCandidates(const QString &programPath);

// The bank as bank-file text with nothing but what the program uses: the
// id, the settings rows, and per question its stem, options, key,
// explanation lines and figure. No comments and no 'note:' lines. Read
// back it gives the same bank.
QByteArray embeddedBankText(const LoadResult &loaded);

// The bytes of the bank file of a sound, checked bank for the program
// `program` ("velk-<id>"); figures are read from `bankDir`. Empty, with
// `fault` set, when a figure cannot be read.
QByteArray packBank(const LoadResult &checked, const QString &bankDir, const QString &program,
                    QString *fault);

enum class BankFileStatus { Ok, Missing, Unreadable, Damaged, Foreign };

struct BankFileRead {
    BankFileStatus status = BankFileStatus::Missing;
    QString path;          // the file read, or the first place looked at
    QString detail;        // the other program's name (Foreign), the error (Unreadable),
                           // what is wrong (Damaged)
    LoadResult loaded;     // the bank, when status is Ok; its figure paths
                           // start with memoryFigurePrefix()
    FigureData figures;    // the figures it carries, by name
    bool ok() const { return status == BankFileStatus::Ok; }
};

// Reads the bank of the program `program` from `bytes` (a file's contents).
BankFileRead readBankBytes(const QByteArray &bytes, const QString &program);

// Finds and reads the bank of the program at `programPath`.
BankFileRead readBankBeside(const QString &programPath);

// What the pupil is told when the bank cannot be used, in Bulgarian.
QString bankFileMessage(const BankFileRead &read);

}  // namespace velk
