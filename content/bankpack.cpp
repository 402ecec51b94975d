// SPDX-License-Identifier: GPL-3.0-or-later
#include "bankpack.h"
#include "bankscramble.h"
#include "memoryfigures.h"
#include "question.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace velk {

namespace {

// The file: these 8 bytes, a format byte, then the scrambled contents.
// The contents are entries, each a 4-byte length and a UTF-8 name, then a
// 4-byte length and the bytes: first "program" (the program it is for),
// then "bank" (the text), then one per figure under the figure's name.
constexpr char Magic[] = "VELKBANK";
constexpr qsizetype MagicSize = 8;
constexpr char Format = 1;
// Far above any bank (29 questions, small figures): a larger file is no
// bank of ours, and is not read into memory whole.
constexpr qint64 MaxFileBytes = 64 << 20;
const QString ProgramEntry = QStringLiteral("program");
const QString TextEntry = QStringLiteral("bank");

void line(QByteArray &out, const char *keyword, const QString &value)
{
    out += keyword;
    out += ": ";
    out += value.toUtf8();
    out += '\n';
}

void putBytes(QByteArray &out, const QByteArray &bytes)
{
    char size[4];
    qToBigEndian<quint32>(quint32(bytes.size()), size);
    out.append(size, 4);
    out += bytes;
}

// Reads one length-prefixed field at `at`; false when it runs past the end.
bool takeBytes(const QByteArray &in, qsizetype &at, QByteArray *bytes)
{
    if (in.size() - at < 4)
        return false;
    const quint32 size = qFromBigEndian<quint32>(in.constData() + at);
    at += 4;
    if (quint64(in.size() - at) < size)
        return false;
    *bytes = in.mid(at, size);
    at += size;
    return true;
}

BankFileRead damaged(const QString &why)
{
    BankFileRead read;
    read.status = BankFileStatus::Damaged;
    read.detail = why;
    return read;
}

}  // namespace

QByteArray embeddedBankText(const LoadResult &loaded)
{
    QByteArray out;
    if (!loaded.id.isEmpty())
        line(out, "id", loaded.id);
    for (const QString &row : loaded.bank.List2)
        line(out, "setting", row);
    for (const Question &q : questions(loaded.bank)) {
        line(out, "stem", q.stem);
        // The key matches exactly one option (the checker saw to it).
        for (const QString &option : q.options)
            line(out, option == q.key ? "right" : "option", option);
        // A question without a solution keeps the slot's placeholder,
        // which the reader puts back by itself.
        if (q.hasExplanation())
            for (const QString &row : q.solution)
                line(out, "explain", row);
        if (!q.figure.isEmpty())
            line(out, "figure", QFileInfo(q.figure).fileName());
    }
    return out;
}

QString bankFileName(const QString &program)
{
    return program + QStringLiteral(".bank");
}

QStringList bankFileCandidates(const QString &programPath)
{
    const QFileInfo program(programPath);
    const QString name = program.completeBaseName();
    const QString dir = program.absolutePath();
    // Beside the program (Windows, a build), else where Debian keeps a
    // package's data (/usr/bin/velk-x reads /usr/share/velk-x/velk-x.bank).
    return {QDir::cleanPath(dir + QLatin1Char('/') + bankFileName(name)),
            QDir::cleanPath(dir + QStringLiteral("/../share/") + name + QLatin1Char('/') + bankFileName(name))};
}

QByteArray packBank(const LoadResult &checked, const QString &bankDir, const QString &program,
                    QString *fault)
{
    QByteArray contents;
    putBytes(contents, ProgramEntry.toUtf8());
    putBytes(contents, program.toUtf8());
    putBytes(contents, TextEntry.toUtf8());
    putBytes(contents, embeddedBankText(checked));
    for (const QString &name : checked.figureFiles) {
        QFile image(bankDir + QLatin1Char('/') + name);
        if (!image.open(QIODevice::ReadOnly)) {
            if (fault)
                *fault = QStringLiteral("%1: %2").arg(image.fileName(), image.errorString());
            return QByteArray();
        }
        putBytes(contents, name.toUtf8());
        putBytes(contents, image.readAll());
    }
    return QByteArray(Magic, MagicSize) + Format + scrambleBank(contents);
}

BankFileRead readBankBytes(const QByteArray &bytes, const QString &program)
{
    if (bytes.isEmpty())
        return damaged(QStringLiteral("the file is empty"));
    if (bytes.size() <= MagicSize || !bytes.startsWith(QByteArray(Magic, MagicSize)))
        return damaged(QStringLiteral("the file is no test's bank file"));
    if (bytes.at(MagicSize) != Format)
        return damaged(QStringLiteral("the bank file is of another format (%1)").arg(int(bytes.at(MagicSize))));
    const std::optional<QByteArray> contents = unscrambleBank(bytes.mid(MagicSize + 1));
    if (!contents)
        return damaged(QStringLiteral("the bank file is cut short or changed"));

    qsizetype at = 0;
    QByteArray name, value, text, owner;
    if (!takeBytes(*contents, at, &name) || name != ProgramEntry.toUtf8() || !takeBytes(*contents, at, &owner)
        || !takeBytes(*contents, at, &name) || name != TextEntry.toUtf8() || !takeBytes(*contents, at, &text))
        return damaged(QStringLiteral("the bank file lacks its program or its bank"));
    FigureData figures;
    while (at < contents->size()) {
        if (!takeBytes(*contents, at, &name) || !takeBytes(*contents, at, &value))
            return damaged(QStringLiteral("a figure of the bank file is cut short"));
        figures.insert(QString::fromUtf8(name), value);
    }
    BankFileRead read;
    if (QString::fromUtf8(owner) != program) {
        read.status = BankFileStatus::Foreign;
        read.detail = QString::fromUtf8(owner);
        return read;
    }
    read.loaded = loadBankWithFigures(QStringLiteral("bank.txt"), text, figures, memoryFigurePrefix());
    // The maker checked the bank; one that fails now was changed since, and
    // its faults, which quote its texts, are not for the pupil's eyes.
    if (!read.loaded.ok())
        return damaged(QStringLiteral("the bank in the file does not pass the check"));
    read.status = BankFileStatus::Ok;
    read.figures = std::move(figures);
    return read;
}

BankFileRead readBankBeside(const QString &programPath)
{
    const QStringList candidates = bankFileCandidates(programPath);
    const QString program = QFileInfo(programPath).completeBaseName();
    for (const QString &path : candidates) {
        if (!QFileInfo::exists(path))
            continue;
        QFile file(path);
        BankFileRead read;
        if (!file.open(QIODevice::ReadOnly)) {
            read.status = BankFileStatus::Unreadable;
            read.detail = file.errorString();
        } else if (file.size() > MaxFileBytes) {
            read = damaged(QStringLiteral("the file is larger than any bank"));
        } else {
            read = readBankBytes(file.readAll(), program);
        }
        read.path = path;
        return read;
    }
    BankFileRead read;
    read.status = BankFileStatus::Missing;
    read.path = candidates.first();
    return read;
}

QString bankFileMessage(const BankFileRead &read)
{
    const QString path = QDir::toNativeSeparators(read.path);
    const QString again = QStringLiteral("\n\nИнсталирайте теста отново.");
    switch (read.status) {
    case BankFileStatus::Ok:
        return QString();
    case BankFileStatus::Missing:
        return QStringLiteral("Тестът не може да започне: липсва файлът с въпросите му\n%1").arg(path) + again;
    case BankFileStatus::Unreadable:
        return QStringLiteral("Тестът не може да започне: файлът с въпросите му не може да се прочете\n%1\n(%2)")
                   .arg(path, read.detail) + again;
    case BankFileStatus::Damaged:
        return QStringLiteral("Тестът не може да започне: файлът с въпросите му е повреден\n%1").arg(path) + again;
    case BankFileStatus::Foreign:
        return QStringLiteral("Тестът не може да започне: файлът с въпросите\n%1\nе на друг тест (%2)")
                   .arg(path, read.detail) + again;
    }
    return QString();
}

}  // namespace velk
