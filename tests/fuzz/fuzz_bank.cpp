// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for the bank reader, the checker and the engine. A bank
// file from another teacher is untrusted: every input must end in either a
// list of fault lines or a bank that keeps the limits a test run needs, and
// such a bank, as the program would carry it (scrambled, then read back),
// must then carry a whole test run (start-up, answers, Forward,
// Back, grading and review) without breaking the rules the random-event
// test holds the engine to (tests/run_checker.h). Never a crash, a hang or
// a leak.

#include "bankfile.h"
#include "bankpack.h"
#include "bankscramble.h"
#include "fuzz_play.h"
#include "engine.h"
#include "figurecheck.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImageReader>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

const QString FigureDir = QStringLiteral(VELK_FUZZ_FIGURES);

[[noreturn]] void broken(const QString &what)
{
    std::fprintf(stderr, "bank checker or engine let through: %s\n", what.toUtf8().constData());
    std::abort();
}

// What a test run relies on in a bank the checker passed.
void checkLoaded(const velk::LoadResult &r)
{
    const velk::Bank &b = r.bank;
    if (b.List2.size() != 6)
        broken("settings rows");
    const int k = int(b.List1(0).size());
    const int n = k + (b.SettingDigit(velk::GuessCheck) == 1 ? 1 : 0);
    if (n < 3 || n > velk::Bank::Slots)
        broken("question count");
    for (int q = 0; q < k; ++q) {
        const QStringList &list = b.List1(q + 1);
        const int m = int(list.size()) - 1;
        if (m < 2 || m > 5)
            broken("option count");
        if (list.mid(1).count(b.List1(0).at(q)) != 1)
            broken("a key that matches no option or several");
        if (b.SettingDigit(velk::PhraseMode) == 1 && !list.at(0).contains(QLatin1Char('_')))
            broken("a stem without a gap in phrase mode");
        // A figure it names is one of the folder's images, decodes, and
        // fits the figure box.
        const QString figure = b.Picture1(q + 1);
        if (figure.isEmpty())
            continue;
        const QFileInfo info(figure);
        if (info.absolutePath() != QFileInfo(FigureDir).absoluteFilePath() || !info.isFile()
            || !r.figureFiles.contains(info.fileName()))
            broken(QStringLiteral("figure ") + figure);
        const QImage image = QImageReader(figure).read();
        if (image.isNull() || image.width() > velk::FigureMaxWidth || image.height() > velk::FigureMaxHeight)
            broken(QStringLiteral("figure %1 of %2×%3").arg(figure).arg(image.width()).arg(image.height()));
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    // The image plugins' warnings about the broken figures would only fill
    // the log: every input is judged by its result.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray text(reinterpret_cast<const char *>(data), qsizetype(size));
    const velk::LoadResult r = velk::loadBank(QStringLiteral("bank.txt"), text, FigureDir,
                                              FigureDir + QLatin1Char('/'), velk::decodeFigure);
    if (r.ok()) {
        checkLoaded(r);
        // What the program would carry of it reads back as the same bank.
        const QByteArray carried = velk::unscrambleBank(velk::scrambleBank(velk::embeddedBankText(r))).value_or(QByteArray());
        const velk::LoadResult back = velk::loadBank(QStringLiteral("bank.txt"), carried, FigureDir,
                                                     FigureDir + QLatin1Char('/'), {});
        if (!back.ok() || back.id != r.id || !back.bank.Text1.isEmpty())
            broken(QStringLiteral("the embedded text of a sound bank: ") + back.faults.join(QLatin1Char(' ')));
        velk::Bank withoutNote = r.bank;   // the note stays behind
        withoutNote.Text1.clear();
        if (back.bank != withoutNote)
            broken(QStringLiteral("the embedded text changes ") + velk::firstDifference(back.bank, withoutNote));
        velk_fuzz::playRun(back.bank, text);
    } else {
        for (const QString &line : r.faults)
            if (!line.startsWith(QStringLiteral("bank.txt:")))
                broken(QStringLiteral("a fault line that does not name the file"));
    }
    return 0;
}
