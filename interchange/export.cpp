// SPDX-License-Identifier: GPL-3.0-or-later
// A bank of ours in a format learning platforms import.

#include "bankfile.h"
#include "figurecheck.h"
#include "gift.h"
#include "interchange.h"
#include "moodlexml.h"
#include "question.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace velk::interchange {

namespace {

struct Text {
    Q_DECLARE_TR_FUNCTIONS(Export)
};

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

ExportResult exportBank(const QString &bankPath, FileFormat format)
{
    ExportResult result;
    const QString path = QFileInfo(bankPath).absoluteFilePath();
    const LoadResult loaded = loadBankFile(path, decodeFigure);
    if (!loaded.ok()) {
        result.faults = checkerFaultLines(loaded, path);
        return result;
    }
    const Bank &bank = loaded.bank;
    ForeignFile file;
    file.title = bank.settingRow(TestTitle);
    const bool phraseMode = bank.SettingDigit(PhraseMode) == 1;
    QStringList leftOut;
    for (const Question &q : questions(bank)) {
        ForeignQuestion out;
        out.name = QStringLiteral("q%1").arg(q.number + 1, 2, 10, QLatin1Char('0'));
        out.stem = q.stem;
        out.options = q.options;
        out.right = q.keyOption();
        out.missingWord = phraseMode;
        if (q.hasExplanation())
            out.explain = q.solution;
        const QString &figure = q.figure;
        if (!figure.isEmpty()) {
            if (format == FileFormat::Gift) {
                leftOut << QFileInfo(figure).fileName();
            } else {
                out.images << ForeignImage{QFileInfo(figure).fileName(), readAll(figure)};
                const QString twice = doubleSizeName(figure);
                if (QFileInfo(twice).isFile())
                    out.images << ForeignImage{QFileInfo(twice).fileName(), readAll(twice)};
            }
        }
        file.questions << out;
    }
    if (!leftOut.isEmpty())
        result.notes << (leftOut.size() == 1
                             ? Text::tr("%1: 1 figure left out, as GIFT carries no images: %2")
                                   .arg(QFileInfo(path).fileName(), leftOut.first())
                             : Text::tr("%1: %2 figures left out, as GIFT carries no images: %3")
                                   .arg(QFileInfo(path).fileName(), QString::number(leftOut.size()),
                                        leftOut.join(QStringLiteral(", "))));
    result.text = format == FileFormat::Gift ? writeGift(file) : writeMoodleXml(file);
    return result;
}

}  // namespace velk::interchange
