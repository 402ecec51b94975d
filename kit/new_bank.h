// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Нова банка": a short bank to start from, every line explained in a
// comment, with a figure drawn for it.

#include <QString>

namespace velk::kit {

// The names the new bank's files get in their folder.
inline constexpr char NewBankFile[] = "bank.txt";
inline constexpr char NewBankFigure[] = "kvadrat.png";

// Writes bank.txt and its figure (with the double-size image) into
// `folder`. Returns the bank file's path, or "" with `fault` set (in
// Bulgarian): a folder that already holds a bank.txt is left alone.
QString writeNewBank(const QString &folder, QString *fault);

// The bank's text for a folder of that name: the id is the folder's name
// when that is a valid id.
QByteArray newBankText(const QString &folderName);

}  // namespace velk::kit
