// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Moodle XML: <quiz> with one <question type="..."> per question, texts in
// HTML, images embedded as base64 <file> elements the text points to as
// "@@PLUGINFILE@@/name" (or, in older files, <image>/<image_base64>).

#include "foreign.h"

namespace velk::interchange {

ForeignFile readMoodleXml(const QByteArray &utf8);

// Whether `text` is XML rather than plain text.
bool looksLikeXml(const QString &text);

// Moodle XML for `file`'s questions as single-answer multiple choice, each
// image embedded; an image whose name ends in "@2x" before the extension
// is offered to screens of double density through srcset.
QByteArray writeMoodleXml(const ForeignFile &file);

}  // namespace velk::interchange
