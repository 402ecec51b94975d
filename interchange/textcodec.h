// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The text of a file from another tool: UTF-8 with or without a byte-order
// mark, or Windows-1251 (Cyrillic), which older Windows editors still save.

#include <QByteArray>
#include <QString>

namespace velk::interchange {

enum class Encoding { Utf8, Utf8Bom, Windows1251 };

struct DecodedText {
    QString text;          // line ends as in the file
    Encoding encoding = Encoding::Utf8;
};

// Valid UTF-8 is taken as UTF-8; anything else as Windows-1251, in which
// every byte is a character, so decoding never fails.
DecodedText decodeText(const QByteArray &bytes);

// "UTF-8", "UTF-8 with a byte-order mark", "Windows-1251", in the
// teacher's language.
QString encodingName(Encoding encoding);

}  // namespace velk::interchange
