// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit_files.h"
#include "maker.h"
#include "preparetest.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace velk::maker {

namespace {

struct Text {
    Q_DECLARE_TR_FUNCTIONS(Maker)
};

}  // namespace

Kit Kit::find()
{
    const QString env = qEnvironmentVariable("VELK_KIT_DIR");
    if (!env.isEmpty())
        return {QDir::cleanPath(env)};
    if (QCoreApplication::instance()) {
        const QString installed =
            QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../lib/velk-teacher"));
        if (QFileInfo(installed).isDir())
            return {installed};
        // The Windows kit's folder: velk-teacher.exe with kit\ beside it.
        const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/kit");
        if (QFileInfo(beside + QStringLiteral("/templates")).isDir())
            return {beside};
    }
    return {QStringLiteral(VELK_BUILD_KIT_DIR)};
}

QByteArray readKitFile(const QString &path, QString *fault)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *fault = Text::tr("the kit has no readable %1: %2").arg(QDir::toNativeSeparators(path), f.errorString());
        return {};
    }
    return f.readAll();
}

bool readKitDates(const KitFiles &kit, KitDates *dates, QString *fault)
{
    const QString path = kit.templateFile(QStringLiteral("dates"));
    const QByteArray text = readKitFile(path, fault);
    if (text.isEmpty())
        return false;
    for (const QString &line : QString::fromUtf8(text).split(QLatin1Char('\n'))) {
        const QString key = line.section(QLatin1Char(':'), 0, 0).trimmed();
        const QString value = line.section(QLatin1Char(':'), 1).trimmed();
        if (key == QLatin1String("release-date"))
            dates->releaseDate = value;
        else if (key == QLatin1String("changelog-date"))
            dates->changelogDate = value;
    }
    const QDateTime time = QDateTime::fromString(dates->changelogDate, Qt::RFC2822Date);
    if (!QDate::fromString(dates->releaseDate, Qt::ISODate).isValid() || !time.isValid()) {
        *fault = Text::tr("%1: needs 'release-date: YYYY-MM-DD' and 'changelog-date:' in RFC 2822 form")
                     .arg(QDir::toNativeSeparators(path));
        return false;
    }
    dates->time = time.toSecsSinceEpoch();
    return true;
}

QMap<QString, QString> templateValues(const PreparedTest &test, const KitDates &dates)
{
    // The same names and quoting as cmake/PackageNames.cmake gives them.
    const QString package = test.program;
    const QString title = test.title.trimmed();
    QString xmlTitle = title;
    xmlTitle.replace(QLatin1Char('&'), QLatin1String("&amp;"))
        .replace(QLatin1Char('<'), QLatin1String("&lt;"))
        .replace(QLatin1Char('>'), QLatin1String("&gt;"));
    QString roffTitle = title;
    roffTitle.replace(QLatin1Char('\\'), QLatin1String("\\e")).replace(QLatin1Char('-'), QLatin1String("\\-"));
    QString desktopTitle = title;
    desktopTitle.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    QString idPart = test.id;
    idPart.replace(QLatin1Char('-'), QLatin1Char('_'));
    const QString positions = QString::number(test.positions);
    return {
        {QStringLiteral("VELK_PACKAGE"), package},
        {QStringLiteral("VELK_PACKAGE_ID"), test.id},
        {QStringLiteral("VELK_PROGRAM"), package},
        {QStringLiteral("VELK_ICON"), package},
        {QStringLiteral("VELK_MAN_NAME"), package},
        {QStringLiteral("VELK_APP_ID"), QStringLiteral("org.example.velk.") + idPart},
        {QStringLiteral("VELK_TITLE"), title},
        {QStringLiteral("VELK_DESKTOP_TITLE"), desktopTitle},
        {QStringLiteral("VELK_XML_TITLE"), xmlTitle},
        {QStringLiteral("VELK_ROFF_TITLE"), roffTitle},
        {QStringLiteral("VELK_TEST_POSITIONS"), positions},
        {QStringLiteral("VELK_SIZE_TEXT"), positions + QStringLiteral(" questions")},
        {QStringLiteral("PROJECT_VERSION"), test.version},
        {QStringLiteral("VELK_RELEASE_DATE"), dates.releaseDate},
        {QStringLiteral("VELK_CHANGELOG_DATE"), dates.changelogDate},
        {QStringLiteral("NAME"), package},
    };
}

QString fillTemplate(const QString &text, const QMap<QString, QString> &values, const QString &fileName,
                     QString *fault)
{
    static const QRegularExpression name(QStringLiteral("@([A-Z][A-Z0-9_]*)@"));
    QString out;
    qsizetype from = 0;
    for (auto it = name.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const auto value = values.constFind(m.captured(1));
        if (value == values.constEnd()) {
            *fault = Text::tr("%1: the template names @%2@, which the maker does not fill in")
                         .arg(fileName, m.captured(1));
            return {};
        }
        out += QStringView(text).mid(from, m.capturedStart() - from);
        out += *value;
        from = m.capturedEnd();
    }
    out += QStringView(text).mid(from);
    return out;
}

QByteArray filledTemplate(const KitFiles &kit, const QString &name, const QMap<QString, QString> &values,
                          QString *fault)
{
    const QByteArray text = readKitFile(kit.templateFile(name), fault);
    if (text.isEmpty())
        return {};
    const QString filled = fillTemplate(QString::fromUtf8(text), values, name, fault);
    return filled.isEmpty() ? QByteArray() : filled.toUtf8();
}

}  // namespace velk::maker
