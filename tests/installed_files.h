// SPDX-License-Identifier: GPL-3.0-or-later
// Reading what an install or a package put on disk: the install and the
// package tests look at the same kinds of files.
#pragma once

#include <QFile>
#include <QRegularExpression>
#include <QString>

// The whole file as UTF-8, or an empty string when it cannot be read.
inline QString readText(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Value of a key in a desktop entry, or a null string.
inline QString desktopValue(const QString &entry, const QString &key)
{
    const QRegularExpression re(QStringLiteral("^%1=(.*)$").arg(QRegularExpression::escape(key)),
                                QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = re.match(entry);
    return m.hasMatch() ? m.captured(1) : QString();
}
