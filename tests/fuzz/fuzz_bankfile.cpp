// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for the reader of a test's bank file, which the pupil's
// program reads at start. A file beside the program can be anything: cut
// short, changed, another program's, random bytes. Every input must end in
// a clear status, or in a bank that keeps the limits a test run needs and
// carries a whole run. Never a crash, a hang or a leak.
//
// The first byte picks what the rest is:
//   even  the file's bytes, as they lie beside the program;
//   odd   the file's contents before scrambling, which are packed first, so
//         that the reader behind the scrambling sees any contents too.

#include "bankpack.h"
#include "bankscramble.h"
#include "fuzz_play.h"

#include <QCoreApplication>

#include <cstdint>

namespace {

const QString Program = QStringLiteral("velk");

[[noreturn]] void broken(const QString &what)
{
    std::fprintf(stderr, "bank file reader let through: %s\n", what.toUtf8().constData());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    QByteArray bytes(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    if (data[0] & 1)
        bytes = QByteArray("VELKBANK\x01", 9) + velk::scrambleBank(bytes);
    const velk::BankFileRead read = velk::readBankBytes(bytes, Program);
    if (!read.ok()) {
        if (!read.loaded.bank.List1(0).isEmpty() || !read.figures.isEmpty())
            broken(QStringLiteral("a bank or figures with a failed read"));
        if (velk::bankFileMessage(read).isEmpty())
            broken(QStringLiteral("a failed read without a message"));
        return 0;
    }
    const velk::Bank &b = read.loaded.bank;
    const int k = int(b.List1(0).size());
    const int n = k + (b.SettingDigit(velk::GuessCheck) == 1 ? 1 : 0);
    if (b.List2.size() != 6 || n < 3 || n > velk::Bank::Slots)
        broken(QStringLiteral("settings or question count"));
    for (int q = 0; q < k; ++q) {
        const QStringList &list = b.List1(q + 1);
        if (list.size() < 3 || list.size() > 6 || list.mid(1).count(b.List1(0).at(q)) != 1)
            broken(QStringLiteral("options or key of question %1").arg(q + 1));
        const QString figure = b.Picture1(q + 1);
        if (!figure.isEmpty() && !read.figures.contains(figure.mid(figure.lastIndexOf(QLatin1Char('/')) + 1)))
            broken(QStringLiteral("a figure the file does not carry: ") + figure);
    }
    velk_fuzz::playRun(b, bytes);
    return 0;
}
