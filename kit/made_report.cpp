// SPDX-License-Identifier: GPL-3.0-or-later
#include "made_report.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>

namespace velk::kit {

namespace {

struct Text {
    Q_DECLARE_TR_FUNCTIONS(MadeReport)
};

QString kindText(maker::Output kind)
{
    switch (kind) {
    case maker::Output::Deb:
        return Text::tr("package for Debian and Ubuntu");
    case maker::Output::Zip:
        return Text::tr("folder for Windows in a zip, runs once unpacked");
    case maker::Output::Msi:
        return Text::tr("installer for Windows");
    case maker::Output::Sheet:
        return Text::tr("marking sheet, with the right answers");
    }
    return {};
}

}  // namespace

QString sizeText(qint64 bytes)
{
    const QLocale bg(QLocale::Bulgarian, QLocale::Bulgaria);
    if (bytes < 1024)
        return bytes == 1 ? Text::tr("1 byte") : Text::tr("%1 bytes").arg(bytes);
    if (bytes < 1024 * 1024)
        return Text::tr("%1 KB").arg(bg.toString(bytes / 1024.0, 'f', 1));
    return Text::tr("%1 MB").arg(bg.toString(bytes / (1024.0 * 1024.0), 'f', 1));
}

QString madeReport(const maker::MakeResult &result, const QString &outDir)
{
    QStringList lines;
    const QDir out(outDir);
    if (result.files.isEmpty()) {
        lines << Text::tr("The test is not made: not one file is written.");
        lines << QString();
        lines << result.faults;
        return lines.join(QLatin1Char('\n'));
    }
    lines << (result.ok() ? Text::tr("The test is made in the folder “%1”:")
                          : Text::tr("Only these files are made in the folder “%1”:"))
                 .arg(QDir::toNativeSeparators(outDir));
    lines << QString();
    const maker::MadeFile *sheet = nullptr;
    for (const maker::MadeFile &f : result.files) {
        lines << QStringLiteral("• %1 – %2 (%3)")
                     .arg(QDir::toNativeSeparators(out.relativeFilePath(f.path)), sizeText(f.size),
                          kindText(f.kind));
        if (f.kind == maker::Output::Sheet)
            sheet = &f;
    }
    if (!result.ok()) {
        lines << QString();
        lines << Text::tr("Not made:");
        lines << result.faults;
    }
    if (sheet) {
        lines << QString();
        lines << Text::tr("Mind: the marking sheet (%1) holds the right answers. Do not give it to the pupils "
                          "and do not put it with the files for them.")
                     .arg(QDir::toNativeSeparators(out.relativeFilePath(sheet->path)));
    }
    return lines.join(QLatin1Char('\n'));
}

}  // namespace velk::kit
