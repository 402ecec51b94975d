// SPDX-License-Identifier: GPL-3.0-or-later
// A file from another tool as a bank of ours: each question that can come
// across does, each that cannot is named with the reason, and the figures
// are written beside the bank.

#include "aiken.h"
#include "bank.h"
#include "bankfile.h"
#include "figures.h"
#include "gift.h"
#include "interchange.h"
#include "moodlexml.h"
#include "textcodec.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace velk::interchange {

namespace {

struct Text {
    Q_DECLARE_TR_FUNCTIONS(Import)
};

// A file from a platform carries images; a bank file is far smaller.
constexpr qint64 MaxImportBytes = 64 << 20;
constexpr int MinOptions = 2;
constexpr int MaxOptions = 5;
constexpr int MinQuestions = 3;
constexpr int MaxQuestions = Bank::Slots;

QString formatName(FileFormat format)
{
    switch (format) {
    case FileFormat::Aiken: return QStringLiteral("Aiken");
    case FileFormat::Gift: return QStringLiteral("GIFT");
    case FileFormat::MoodleXml: return QStringLiteral("Moodle XML");
    case FileFormat::Unknown: break;
    }
    return QString();
}

FileFormat detectFormat(const QString &path, const QString &text)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("xml") || looksLikeXml(text))
        return FileFormat::MoodleXml;
    if (suffix == QLatin1String("gift"))
        return FileFormat::Gift;
    if (suffix == QLatin1String("aiken") || looksLikeAiken(text))
        return FileFormat::Aiken;
    return FileFormat::Gift;
}

// A value of a bank line: one line, no control characters.
QString oneLine(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text)
        out += (c.category() == QChar::Other_Control || c == QChar::LineSeparator
                || c == QChar::ParagraphSeparator) ? QLatin1Char(' ') : c;
    return out.trimmed();
}

// What keeps a question that came across in form from being one of ours.
QString whyNotOurs(const ForeignQuestion &q)
{
    if (!q.whyNot.isEmpty())
        return q.whyNot;
    if (oneLine(q.stem).isEmpty())
        return Text::tr("the question has no text");
    const int m = int(q.options.size());
    if (m < MinOptions || m > MaxOptions)
        return m == 1 ? Text::tr("1 option; a question of ours has 2 to 5")
                      : Text::tr("%1 options; a question of ours has 2 to 5").arg(m);
    if (q.right < 0 || q.right >= m)
        return Text::tr("no single right answer");
    QStringList seen;
    for (const QString &option : q.options) {
        const QString text = oneLine(option);
        if (text.isEmpty())
            return Text::tr("an option has no text");
        if (seen.contains(text))
            return Text::tr("two options read \"%1\"").arg(text);
        seen << text;
    }
    return QString();
}

// A test id from a folder name such as "Литература 7а": Bulgarian letters
// in the official Latin transliteration, anything else between words a
// single '-' ("literatura-7a"); empty when no id comes of it.
QString idFromName(const QString &name)
{
    static const QString cyrillic = QStringLiteral("абвгдежзийклмнопрстуфхцчшщъьюя");
    static const char *const latin[] = {"a", "b", "v", "g", "d", "e", "zh", "z", "i", "y", "k", "l", "m", "n", "o",
                                        "p", "r", "s", "t", "u", "f", "h", "ts", "ch", "sh", "sht", "a", "y", "yu", "ya"};
    QString id;
    for (const QChar c : name.toLower()) {
        const qsizetype at = cyrillic.indexOf(c);
        if (at >= 0)
            id += QLatin1String(latin[at]);
        else if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9')))
            id += c;
        else if (!id.isEmpty() && !id.endsWith(QLatin1Char('-')))
            id += QLatin1Char('-');
    }
    while (!id.isEmpty() && !id.front().isLetter())
        id.remove(0, 1);
    id.truncate(BankIdMaxLength);
    while (id.endsWith(QLatin1Char('-')))
        id.chop(1);
    return isValidBankId(id) ? id : QString();
}

QString bankLine(const char *keyword, const QString &value)
{
    return QLatin1String(keyword) + QLatin1String(": ") + value + QLatin1Char('\n');
}

// The question's figure from its first image, with a line for each image
// scaled, left out or unreadable.
Figure figureOf(const ForeignQuestion &q, const QString &fileName, QStringList *lines)
{
    QList<ForeignImage> images = q.images;
    if (images.isEmpty())
        return Figure();
    const QString where = Text::tr("%1:%2: question \"%3\"").arg(fileName, QString::number(q.line), oneLine(q.name));
    const ForeignImage image = images.takeFirst();
    const ForeignImage *twiceImage = nullptr;
    for (const ForeignImage &other : images)
        if (other.name == doubleSizeName(image.name))
            twiceImage = &other;
    const Figure figure = makeFigure(image, twiceImage);
    if (!figure.fault.isEmpty())
        *lines << Text::tr("%1: image \"%2\" %3; the question has no figure")
                      .arg(where, oneLine(image.name), figure.fault);
    if (figure.fault.isEmpty() && figure.scaled) {
        QString line = Text::tr("%1: image \"%2\" of %3 × %4 scaled to %5 × %6")
                           .arg(where, oneLine(image.name), QString::number(figure.source.width()),
                                QString::number(figure.source.height()), QString::number(figure.size.width()),
                                QString::number(figure.size.height()));
        if (!figure.twice.isEmpty())
            line += Text::tr(", and to %1 × %2 for screens of double density")
                        .arg(figure.size.width() * 2).arg(figure.size.height() * 2);
        *lines << line;
    }
    for (const ForeignImage &other : images)
        if (&other != twiceImage)
            *lines << Text::tr("%1: image \"%2\": a question shows one figure; left out")
                          .arg(where, oneLine(other.name));
    return figure.fault.isEmpty() ? figure : Figure();
}

}  // namespace

QString nameFromText(const QString &text)
{
    const QString simple = text.simplified();
    constexpr int Length = 40;
    return simple.size() <= Length ? simple : simple.left(Length).trimmed() + QChar(0x2026);
}

FileFormat foreignFormat(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return FileFormat::Unknown;
    const QString text = decodeText(file.read(256 * 1024)).text;
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix != QLatin1String("xml") && suffix != QLatin1String("gift")) {
        static const QRegularExpression ours(QStringLiteral("^\\s*(setting|stem)\\s*:"),
                                            QRegularExpression::MultilineOption);
        if (ours.match(text).hasMatch())
            return FileFormat::Unknown;
        // Neither a bank of ours nor anything another tool writes: the
        // preview names its faults as a bank's.
        static const QRegularExpression answers(QStringLiteral("\\{[^}]*\\}"));
        if (!looksLikeAiken(text) && !looksLikeXml(text) && !answers.match(text).hasMatch())
            return FileFormat::Unknown;
    }
    return detectFormat(path, text);
}

QString defaultBankPath(const QString &path)
{
    const QFileInfo info(path);
    return info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral("/bank.txt");
}

ImportResult importFile(const QString &path, const QString &bankPath)
{
    ImportResult result;
    const QString name = QFileInfo(path).fileName();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.lines << Text::tr("%1: cannot be opened: %2").arg(name, file.errorString());
        return result;
    }
    if (file.size() > MaxImportBytes) {
        result.lines << Text::tr("%1: the file is larger than %2 MB").arg(name, QString::number(MaxImportBytes >> 20));
        return result;
    }
    const DecodedText decoded = decodeText(file.readAll());
    const FileFormat format = detectFormat(path, decoded.text);
    result.lines << Text::tr("%1: %2, text in %3").arg(name, formatName(format), encodingName(decoded.encoding));

    ForeignFile foreign;
    if (format == FileFormat::MoodleXml) {
        // The text is decoded already: the reader is told it is UTF-8.
        QString text = decoded.text;
        static const QRegularExpression declared(QStringLiteral("^(\\s*<\\?xml[^>]*encoding\\s*=\\s*)([\"'])[^\"']*\\2"));
        text.replace(declared, QStringLiteral("\\1\"UTF-8\""));
        foreign = readMoodleXml(text.toUtf8());
    } else if (format == FileFormat::Aiken) {
        foreign = readAiken(decoded.text);
    } else {
        foreign = readGift(decoded.text);
    }
    for (const QString &fault : foreign.faults)
        result.lines << name + QStringLiteral(": ") + fault;

    QList<ForeignQuestion> accepted;
    QList<Figure> figures;   // one per question accepted; no bytes, no figure
    for (const ForeignQuestion &q : foreign.questions) {
        QString why = whyNotOurs(q);
        if (why.isEmpty() && accepted.size() == MaxQuestions)
            why = Text::tr("a test holds %1 questions at most").arg(MaxQuestions);
        if (!why.isEmpty()) {
            result.lines << Text::tr("%1:%2: question \"%3\": %4; not imported")
                                .arg(name, QString::number(q.line), oneLine(q.name), why);
            ++result.notImported;
            continue;
        }
        accepted << q;
        figures << figureOf(q, name, &result.lines);
    }
    result.imported = int(accepted.size());
    // One form for 1 and one for other counts, in English and Bulgarian alike.
    const QString counts =
        (result.imported == 1 ? Text::tr("%1 imported", "one") : Text::tr("%1 imported", "many"))
            .arg(result.imported)
        + QStringLiteral(", ")
        + (result.notImported == 1 ? Text::tr("%1 not imported", "one") : Text::tr("%1 not imported", "many"))
              .arg(result.notImported);
    if (accepted.isEmpty()) {
        result.lines << Text::tr("%1: no question in it can be a question of ours; no bank was written").arg(name);
        result.lines << counts;
        return result;
    }

    const QFileInfo bankInfo(bankPath);
    const QString dir = bankInfo.absolutePath();
    if (!QDir().mkpath(dir)) {
        result.lines << Text::tr("%1: the folder cannot be made").arg(dir);
        return result;
    }
    bool phraseMode = true;
    for (const ForeignQuestion &q : accepted)
        phraseMode = phraseMode && q.missingWord;
    const bool guessCheck = accepted.size() < MaxQuestions;
    QString title = oneLine(foreign.title);
    if (title.isEmpty())
        title = QFileInfo(path).completeBaseName();

    QString bank;
    bank += QStringLiteral("# %1 (%2), velk-teacher import\n").arg(oneLine(name), formatName(format));
    // A test is named by its folder; one whose name is no id gets an id line.
    if (const QString folder = QFileInfo(dir).fileName(); !isValidBankId(folder))
        if (const QString id = idFromName(folder); !id.isEmpty())
            bank += bankLine("id", id);
    bank += bankLine("setting", QStringLiteral("Настройки - последната цифра"));
    bank += bankLine("setting", QStringLiteral("ЧЕО - фраза от 2 части - %1").arg(phraseMode ? 1 : 0));
    bank += bankLine("setting", QStringLiteral("Проверка за Тото - %1").arg(guessCheck ? 1 : 0));
    bank += bankLine("setting", title);
    bank += bankLine("setting", QStringLiteral("Дава описание - 1"));
    bank += bankLine("setting", QStringLiteral("Дава обяснения - 1"));

    bool writeFailed = false;
    auto writeFile = [&](const QString &file, const QByteArray &bytes) {
        QSaveFile out(dir + QLatin1Char('/') + file);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
            result.lines << Text::tr("%1: cannot be written: %2").arg(out.fileName(), out.errorString());
            writeFailed = true;
        }
    };

    for (int qi = 0; qi < accepted.size(); ++qi) {
        const ForeignQuestion &q = accepted.at(qi);
        bank += QStringLiteral("\n# %1: %2\n").arg(qi + 1).arg(oneLine(q.name));
        bank += bankLine("stem", oneLine(q.stem));
        for (int i = 0; i < q.options.size(); ++i)
            bank += bankLine(i == q.right ? "right" : "option", oneLine(q.options.at(i)));
        for (const QString &line : q.explain)
            if (!oneLine(line).isEmpty())
                bank += bankLine("explain", oneLine(line));
        for (const auto &feedback : q.optionFeedback)
            bank += bankLine("explain", QStringLiteral("„%1“: %2").arg(oneLine(q.options.value(feedback.first)),
                                                                      oneLine(feedback.second)));

        const Figure &figure = figures.at(qi);
        if (figure.bytes.isEmpty())
            continue;
        const QString file = QStringLiteral("q%1.").arg(qi + 1, 2, 10, QLatin1Char('0')) + figure.extension;
        writeFile(file, figure.bytes);
        const QString twiceFile = doubleSizeName(file);
        if (!figure.twice.isEmpty())
            writeFile(twiceFile, figure.twice);
        else
            QFile::remove(dir + QLatin1Char('/') + twiceFile);   // an earlier import's
        bank += bankLine("figure", file);
    }
    // With a byte-order mark, for old Notepads (see the kit's new bank).
    writeFile(bankInfo.fileName(), Utf8ByteOrderMark + bank.toUtf8());
    if (writeFailed)
        return result;
    result.bankPath = bankInfo.absoluteFilePath();
    result.lines << Text::tr("%1: the bank is written").arg(QDir::toNativeSeparators(result.bankPath));
    // The guess check's copy of the first question counts as one.
    if (accepted.size() + (guessCheck ? 1 : 0) < MinQuestions) {
        const QString name = bankInfo.fileName(), least = QString::number(MinQuestions),
                      most = QString::number(MaxQuestions);
        result.lines << (accepted.size() == 1
                             ? Text::tr("%1: 1 question; a test needs %2 to %3 with the copy for the guess check: "
                                        "add more before making the test")
                                   .arg(name, least, most)
                             : Text::tr("%1: %4 questions; a test needs %2 to %3 with the copy for the guess "
                                        "check: add more before making the test")
                                   .arg(name, least, most, QString::number(accepted.size())));
    }
    result.lines << counts;
    return result;
}

}  // namespace velk::interchange
