// SPDX-License-Identifier: GPL-3.0-or-later
// Looks for the text of a bank in shipped files, as a pupil with a text
// viewer or `strings` would: every stem, explanation line, note and
// comment, and every option of four or more characters that holds a letter,
// in UTF-8, UTF-16LE, UTF-16BE, Windows-1251 and KOI8-R; in our own program
// file also the bank's keywords. The test's title and the words within it
// may be found: the menu and the window show them anyway. Shorter texts,
// and texts without a letter, occur by chance in any binary.
//   velk_bankscan BANK-FILE PROGRAM [FILE-OR-FOLDER...]
// Prints each text found with its file, encoding and offset; exit status 1
// when anything was found, 0 when nothing.

#include "bankfile.h"

#include <QByteArrayMatcher>
#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <iconv.h>

namespace {

struct Needle {
    QString what;        // the kind of text, e.g. "stem"
    QString text;
    QString encoding;
    QByteArray bytes;
};

// `text` in a single-byte code page, or nothing where the code page lacks
// one of its characters (it cannot be there in that encoding then).
QByteArray encode(const QString &text, const char *codePage)
{
    iconv_t cd = iconv_open(codePage, "UTF-8");
    if (cd == iconv_t(-1))
        return QByteArray();
    QByteArray in = text.toUtf8();
    QByteArray out(in.size() * 4 + 4, '\0');
    char *inp = in.data(), *outp = out.data();
    size_t inLeft = size_t(in.size()), outLeft = size_t(out.size());
    const bool ok = iconv(cd, &inp, &inLeft, &outp, &outLeft) != size_t(-1) && inLeft == 0;
    iconv_close(cd);
    return ok ? out.left(out.size() - qsizetype(outLeft)) : QByteArray();
}

QByteArray utf16(const QString &text, bool bigEndian)
{
    QByteArray out;
    for (const QChar c : text) {
        const char hi = char(c.unicode() >> 8), lo = char(c.unicode() & 0xff);
        out += bigEndian ? hi : lo;
        out += bigEndian ? lo : hi;
    }
    return out;
}

bool worthLooking(const QString &text)
{
    if (text.size() < 4)
        return false;
    for (const QChar c : text)
        if (c.isLetter())
            return true;
    return false;
}

void addNeedles(QList<Needle> &needles, const QString &what, const QString &text)
{
    for (const Needle &n : std::as_const(needles))
        if (n.text == text)
            return;
    const QList<std::pair<QString, QByteArray>> encoded = {
        {QStringLiteral("UTF-8"), text.toUtf8()},
        {QStringLiteral("UTF-16LE"), utf16(text, false)},
        {QStringLiteral("UTF-16BE"), utf16(text, true)},
        {QStringLiteral("Windows-1251"), encode(text, "CP1251")},
        {QStringLiteral("KOI8-R"), encode(text, "KOI8-R")},
    };
    QList<QByteArray> seen;   // ASCII reads the same in three of them
    for (const auto &[encoding, bytes] : encoded) {
        if (!bytes.isEmpty() && !seen.contains(bytes))
            needles << Needle{what, text, encoding, bytes};
        seen << bytes;
    }
}

// The texts of the bank file, read line by line as written:
// comments too, which the reader skips.
QList<Needle> bankNeedles(const QByteArray &file, const QString &title)
{
    QList<Needle> needles;
    for (QByteArray raw : file.split('\n')) {
        if (raw.endsWith('\r'))
            raw.chop(1);
        const QString line = QString::fromUtf8(raw);
        QString what, text;
        if (line.startsWith(QLatin1Char('#'))) {
            what = QStringLiteral("comment");
            text = line.mid(1).trimmed();
        } else {
            const int colon = line.indexOf(QLatin1Char(':'));
            what = line.left(colon).trimmed();
            text = line.mid(colon + 1);
            if (text.startsWith(QLatin1Char(' ')))
                text.remove(0, 1);
            static const QStringList kinds = {
                QStringLiteral("stem"), QStringLiteral("option"), QStringLiteral("right"),
                QStringLiteral("key"), QStringLiteral("explain"), QStringLiteral("note")};
            if (colon <= 0 || !kinds.contains(what))
                continue;
        }
        // The title, and any text within it, is on show anyway.
        if (worthLooking(text) && !title.contains(text))
            addNeedles(needles, what, text);
    }
    return needles;
}

QStringList filesIn(const QString &path)
{
    if (!QFileInfo(path).isDir())
        return {path};
    QStringList files;
    QDirIterator it(path, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    return files;
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream err(stderr), out(stdout);
    if (args.size() < 3) {
        err << "usage: velk_bankscan BANK-FILE PROGRAM [FILE-OR-FOLDER...]\n";
        return 2;
    }
    const velk::LoadResult bank = velk::loadBankFile(args.at(1), {});
    QFile bankFile(args.at(1));
    if (!bank.ok() || !bankFile.open(QIODevice::ReadOnly)) {
        err << args.at(1) << ": not a sound bank file (velk_bankcheck tells why)\n";
        return 2;
    }
    const QList<Needle> texts = bankNeedles(bankFile.readAll(), bank.bank.settingRow(velk::TestTitle));
    QList<Needle> keywords;
    for (const char *keyword : {"stem:", "right:", "key:", "option:", "explain:"})
        addNeedles(keywords, QStringLiteral("keyword"), QString::fromLatin1(keyword));

    int found = 0, scanned = 0;
    QStringList seen;
    for (int a = 2; a < args.size(); ++a) {
        const QStringList files = filesIn(args.at(a));
        if (files.isEmpty() || !QFileInfo::exists(args.at(a))) {
            err << args.at(a) << ": no such file\n";
            return 2;
        }
        for (const QString &path : files) {
            const QString canonical = QFileInfo(path).canonicalFilePath();
            if (seen.contains(canonical))
                continue;   // the program again, within its folder
            seen << canonical;
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) {
                err << path << ": " << file.errorString() << '\n';
                return 2;
            }
            const QByteArray data = file.readAll();
            ++scanned;
            QList<Needle> needles = texts;
            if (a == 2)
                needles += keywords;   // only in our own program file
            for (const Needle &n : std::as_const(needles)) {
                const qsizetype at = QByteArrayMatcher(n.bytes).indexIn(data);
                if (at < 0)
                    continue;
                ++found;
                out << path << ": " << n.what << " \"" << n.text << "\" in " << n.encoding
                    << " at byte " << at << '\n';
            }
        }
    }
    out << "velk_bankscan: " << texts.size() + keywords.size() << " encoded texts of the bank looked for in "
        << scanned << (scanned == 1 ? " file, " : " files, ") << found << " found\n";
    return found ? 1 : 0;
}
