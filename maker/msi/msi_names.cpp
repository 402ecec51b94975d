// SPDX-License-Identifier: GPL-3.0-or-later
#include "msi_names.h"

#include <QRegularExpression>
#include <QUuid>

namespace velk::maker::msi {
namespace {

// Fixed for good: changing it would change every test's upgrade code.
const QUuid NameSpace(QStringLiteral("{0e5a8b4b-bd0e-4425-9637-3a1804bb946d}"));

// Windows-1251, bytes 0x80 to 0xFF; 0 where it has no character.
const char16_t Upper1251[128] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039,
    0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0,      0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408,
    0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB,
    0x0458, 0x0405, 0x0455, 0x0457,
    // 0xC0 to 0xFF: А to я
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B,
    0x041C, 0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430, 0x0431, 0x0432, 0x0433,
    0x0434, 0x0435, 0x0436, 0x0437, 0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447, 0x0448, 0x0449, 0x044A, 0x044B,
    0x044C, 0x044D, 0x044E, 0x044F};

bool in1251(char32_t c)
{
    if (c >= 0x20 && c < 0x7F)
        return true;
    for (char16_t u : Upper1251) {
        if (u != 0 && u == c)
            return true;
    }
    return false;
}

// A name Windows takes as a short (8.3) name as it is.
bool isShortName(const QString &name)
{
    static const QRegularExpression shortForm(QStringLiteral("^[A-Za-z0-9_$~!#%&'@^`{}()-]{1,8}(\\.[A-Za-z0-9_$~!#%&'@^`{}()-]{1,3})?$"));
    return shortForm.match(name).hasMatch();
}

}  // namespace

QString code(const QStringList &parts)
{
    return QUuid::createUuidV5(NameSpace, parts.join(QLatin1Char('/')).toUtf8())
        .toString(QUuid::WithBraces)
        .toUpper();
}

QString upgradeCode(const QString &id)
{
    return code({QStringLiteral("upgrade"), id});
}

QString productCode(const QString &id, const QString &version)
{
    return code({QStringLiteral("product"), id, version});
}

QString forCodepage1251(const QString &text, QString *lost)
{
    QString out;
    for (char32_t c : text.toUcs4()) {
        if (in1251(c)) {
            out += QString::fromUcs4(&c, 1);
        } else {
            out += QLatin1Char('?');
            if (lost)
                *lost += QString::fromUcs4(&c, 1);
        }
    }
    return out;
}

QString fileNameColumn(const QString &longName, const QSet<QString> &taken)
{
    if (isShortName(longName))
        return longName;
    const int dot = longName.lastIndexOf(QLatin1Char('.'));
    const auto keep = [](const QString &part) {
        QString kept;
        for (QChar c : part.toUpper()) {
            if (isShortName(QString(c)) && c != QLatin1Char('~'))
                kept += c;
        }
        return kept;
    };
    const QString stem = keep(dot > 0 ? longName.left(dot) : longName);
    const QString ext = dot > 0 ? keep(longName.mid(dot + 1)).left(3) : QString();
    for (int n = 1;; ++n) {
        const QString tail = QStringLiteral("~%1").arg(n);
        QString shortName = stem.left(8 - tail.size()) + tail;
        if (!ext.isEmpty())
            shortName += QLatin1Char('.') + ext;
        if (!taken.contains(shortName))
            return shortName + QLatin1Char('|') + longName;
    }
}

QString shortcutName(const QString &title, const QString &id)
{
    QString name;
    for (QChar c : title)
        name += QStringLiteral("\\/:*?\"<>|").contains(c) || c.unicode() < 32 ? QLatin1Char('-') : c;
    name = name.trimmed();
    while (name.endsWith(QLatin1Char('.')))
        name.chop(1);
    if (name.isEmpty())
        name = id;
    return id.left(8).toUpper() + QLatin1Char('|') + name;
}

QString longName(const QString &column)
{
    return column.section(QLatin1Char('|'), -1);
}

}  // namespace velk::maker::msi
