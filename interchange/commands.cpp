// SPDX-License-Identifier: GPL-3.0-or-later
// velk-teacher import FILE [--out BANK]
// velk-teacher export BANK --gift|--moodle-xml [--out FILE]

#include "bankfile.h"
#include "interchange.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

namespace velk::interchange {

namespace {

struct Text {
    Q_DECLARE_TR_FUNCTIONS(Export)
};

// Takes "--out VALUE" from `args`; false when --out has no value.
bool takeOut(QStringList &args, QString *out)
{
    const qsizetype at = args.indexOf(QStringLiteral("--out"));
    if (at < 0)
        return true;
    if (at + 1 >= args.size())
        return false;
    *out = args.at(at + 1);
    args.remove(at, 2);
    return true;
}

}  // namespace

int runImportCommand(const QStringList &args)
{
    QTextStream out(stdout), err(stderr);
    return runImportCommand(args, out, err);
}

int runExportCommand(const QStringList &args)
{
    QTextStream out(stdout), err(stderr);
    return runExportCommand(args, out, err);
}

int runImportCommand(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    QStringList args = arguments;
    QString bankPath;
    if (!takeOut(args, &bankPath) || args.size() != 1 || args.first().startsWith(QLatin1String("--"))) {
        err << Text::tr("usage: velk-teacher import FILE [--out BANK]") << '\n';
        return 2;
    }
    if (bankPath.isEmpty())
        bankPath = defaultBankPath(args.first());
    const ImportResult result = importFile(args.first(), bankPath);
    for (const QString &line : result.lines)
        (result.ok() ? out : err) << line << '\n';
    return result.ok() ? 0 : 1;
}

int runExportCommand(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    QStringList args = arguments;
    QString outPath;
    const bool gift = args.removeAll(QStringLiteral("--gift")) > 0;
    const bool xml = args.removeAll(QStringLiteral("--moodle-xml")) > 0;
    if (!takeOut(args, &outPath) || args.size() != 1 || gift == xml || args.first().startsWith(QLatin1String("--"))) {
        err << Text::tr("usage: velk-teacher export BANK --gift|--moodle-xml [--out FILE]") << '\n';
        return 2;
    }
    const QString bankPath = args.first();
    const ExportResult result = exportBank(bankPath, gift ? FileFormat::Gift : FileFormat::MoodleXml);
    if (!result.ok()) {
        for (const QString &line : result.faults)
            err << line << '\n';
        const int n = int(result.faults.size());
        err << (n == 1 ? Text::tr("The question bank has 1 fault; nothing was exported.")
                       : Text::tr("The question bank has %1 faults; nothing was exported.").arg(n))
            << '\n';
        return 1;
    }
    if (outPath.isEmpty()) {
        // Beside the bank, named for its test.
        const LoadResult loaded = loadBankFile(QFileInfo(bankPath).absoluteFilePath(), {});
        QString id = bankIdOf(loaded, QFileInfo(bankPath).absoluteFilePath(), nullptr);
        if (id.isEmpty())
            id = QFileInfo(bankPath).completeBaseName();
        outPath = QFileInfo(bankPath).absolutePath() + QLatin1Char('/') + id
                  + (gift ? QStringLiteral(".gift") : QStringLiteral(".xml"));
    }
    for (const QString &line : result.notes)
        out << line << '\n';
    QDir().mkpath(QFileInfo(outPath).absolutePath());
    QSaveFile file(outPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(result.text) != result.text.size() || !file.commit()) {
        err << Text::tr("%1: cannot be written: %2").arg(outPath, file.errorString()) << '\n';
        return 1;
    }
    out << Text::tr("%1: written").arg(QDir::toNativeSeparators(QFileInfo(outPath).absoluteFilePath())) << '\n';
    return 0;
}

}  // namespace velk::interchange
