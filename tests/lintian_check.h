// SPDX-License-Identifier: GPL-3.0-or-later
// Debian's checker at the one strictness every package test holds to: no
// error, no warning, and nothing silenced by an override.
#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QString>

// What lintian says is wrong with the package `deb`; empty when nothing.
inline QString lintianComplaints(const QString &deb)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("lintian"), {"--fail-on", "error,warning", "--show-overrides", deb});
    if (!p.waitForFinished(600000)) {
        p.kill();
        p.waitForFinished();
        return QStringLiteral("lintian timed out on ") + deb;
    }
    const QString out = QString::fromUtf8(p.readAll());
    static const QRegularExpression flagged(QStringLiteral("^[EWO]: "), QRegularExpression::MultilineOption);
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0 || flagged.match(out).hasMatch())
        return out.isEmpty() ? QStringLiteral("lintian failed on ") + deb : out;
    return {};
}
