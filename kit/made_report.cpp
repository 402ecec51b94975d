// SPDX-License-Identifier: GPL-3.0-or-later
#include "made_report.h"

#include <QDir>
#include <QLocale>

namespace velk::kit {

namespace {

QString kindText(maker::Output kind)
{
    switch (kind) {
    case maker::Output::Deb:
        return QStringLiteral("пакет за Debian и Ubuntu");
    case maker::Output::Zip:
        return QStringLiteral("папка за Windows в zip, работи след разархивиране");
    case maker::Output::Msi:
        return QStringLiteral("инсталатор за Windows");
    case maker::Output::Sheet:
        return QStringLiteral("лист за проверка, с верните отговори");
    }
    return {};
}

}  // namespace

QString sizeText(qint64 bytes)
{
    const QLocale bg(QLocale::Bulgarian, QLocale::Bulgaria);
    if (bytes < 1024)
        return QStringLiteral("%1 %2").arg(bytes).arg(bytes == 1 ? QStringLiteral("байт") : QStringLiteral("байта"));
    if (bytes < 1024 * 1024)
        return bg.toString(bytes / 1024.0, 'f', 1) + QStringLiteral(" КБ");
    return bg.toString(bytes / (1024.0 * 1024.0), 'f', 1) + QStringLiteral(" МБ");
}

QString madeReport(const maker::MakeResult &result, const QString &outDir)
{
    QStringList lines;
    const QDir out(outDir);
    if (result.files.isEmpty()) {
        lines << QStringLiteral("Тестът не е направен: не е записан нито един файл.");
        lines << QString();
        lines << result.faults;
        return lines.join(QLatin1Char('\n'));
    }
    lines << (result.ok() ? QStringLiteral("Тестът е направен в папката „%1“:")
                          : QStringLiteral("В папката „%1“ са направени само тези файлове:"))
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
        lines << QStringLiteral("Не са направени:");
        lines << result.faults;
    }
    if (sheet) {
        lines << QString();
        lines << QStringLiteral("Внимание: листът за проверка (%1) съдържа верните отговори. "
                                "Не го давайте на учениците и не го слагайте при файловете за тях.")
                     .arg(QDir::toNativeSeparators(out.relativeFilePath(sheet->path)));
    }
    return lines.join(QLatin1Char('\n'));
}

}  // namespace velk::kit
