// SPDX-License-Identifier: GPL-3.0-or-later
// The arguments of velk_bankscan for what a pupil gets: the bank, our
// program (looked into also for the bank's keywords) and the other files.
#pragma once

#include <QStringList>

inline QStringList bankScanArgs(const QString &bank, const QString &program, const QStringList &files)
{
#if VELK_SANITIZED
    // A sanitizer build keeps the names of local variables in the program
    // ("key", "right"), which the scan would take for the bank's keywords:
    // there the program is looked into for the bank's texts only.
    return QStringList{bank, QStringLiteral("/dev/null"), program} + files;
#else
    return QStringList{bank, program} + files;
#endif
}
