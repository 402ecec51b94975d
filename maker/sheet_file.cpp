// SPDX-License-Identifier: GPL-3.0-or-later
// The proof sheet as the maker writes it: the same bank and kit give the
// same PDF bytes.

#include "outputs.h"
#include "preparetest.h"
#include "proof_sheet.h"
#include "utc_zone.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QHashSeed>
#include <QRegularExpression>

namespace velk::maker {

namespace {

struct Text {
    Q_DECLARE_TR_FUNCTIONS(Maker)
};

}  // namespace

bool writeSheet(const PreparedTest &test, qint64 time, const QString &path, QString *fault)
{
    {
        // The PDF writer lists its fonts in hash order, and dates the file
        // with the clock in local time.
        const UtcZone utc;
        QHashSeed::setDeterministicGlobalSeed();
        const bool written = writeProofSheet(sheetContent(test.loaded, test.id), path, fault);
        QHashSeed::resetRandomGlobalSeed();
        if (!written)
            return false;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite)) {
        *fault = QStringLiteral("%1: %2").arg(path, f.errorString());
        return false;
    }
    QByteArray pdf = f.readAll();
    // The kit's time instead of the clock's, in as many bytes, so that the
    // cross-reference table still points right.
    static const QRegularExpression date(QStringLiteral("/CreationDate \\(D:(\\d{14})Z\\)"));
    const QRegularExpressionMatch m = date.match(QString::fromLatin1(pdf));
    if (!m.hasMatch()) {
        *fault = Text::tr("%1: the PDF writer gave no creation date to fix").arg(path);
        return false;
    }
    const QByteArray fixed = QDateTime::fromSecsSinceEpoch(time, Qt::UTC).toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1();
    pdf.replace(m.capturedStart(1), fixed.size(), fixed);
    if (!f.seek(0) || f.write(pdf) != pdf.size()) {
        *fault = QStringLiteral("%1: %2").arg(path, f.errorString());
        return false;
    }
    return true;
}

}  // namespace velk::maker
