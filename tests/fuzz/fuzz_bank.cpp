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
#include "bankscramble.h"
#include "engine.h"
#include "figurecheck.h"
#include "run_checker.h"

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

// The engine's draws, taken from the input itself so the fuzzer steers
// them too: the question step and every option order.
QList<float> drawsFrom(const QByteArray &text)
{
    QList<float> draws;
    for (int i = 0; i < 40 && i < text.size(); ++i)
        draws << float(quint8(text.at(text.size() - 1 - i))) / 256.0f;
    return draws;
}

// A whole test run by a pupil who answers everything, goes back to change
// answers, grades and then reviews; every click also tries controls that
// are hidden or disabled at that moment.
void playRun(const velk::Bank &bank, const QByteArray &text)
{
    using velk_test::Click;
    const int n = int(bank.List1(0).size()) + (bank.SettingDigit(velk::GuessCheck) == 1 ? 1 : 0);
    velk::ScriptedRandom random(drawsFrom(text));
    velk::Engine engine(bank, random);
    engine.Form_Load();
    velk_test::RunChecker run(n);
    QString fault = run.check(engine);
    QStringList events{QStringLiteral("Form_Load")};
    auto click = [&](Click kind, int index) {
        if (!fault.isEmpty())
            return;
        events << velk_test::RunChecker::name(kind, index);
        fault = run.click(engine, kind, index);
    };
    for (int p = 0; p < n; ++p) {
        click(Click::Option, p % 5);
        click(Click::Option, (p * 3 + 1) % 5);
        click(Click::Command1, 0);
    }
    click(Click::Command1, 0);   // past the last position
    click(Click::Command2, 1);   // review moves before grading
    for (int p = 0; p < 3; ++p) {
        click(Click::Command1, 1);
        click(Click::Option, 4 - p);
    }
    click(Click::Author, 0);
    click(Click::Command2, 0);   // grading
    for (int p = 0; p < n; ++p) {
        click(Click::Command2, 1);
        click(Click::Option, p % 5);
        click(Click::Command1, p % 2);
    }
    click(Click::Command2, 1);
    click(Click::Command2, 2);
    click(Click::Command2, 0);   // grading again
    if (!fault.isEmpty())
        broken(fault + QStringLiteral("\nevents: ") + events.join(QLatin1Char(' ')));
    engine.clickExit();
    if (!engine.model().exitRequested)
        broken(QStringLiteral("Exit ignored"));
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
        const QByteArray carried = velk::unscrambleBank(velk::scrambleBank(velk::embeddedBankText(r)));
        const velk::LoadResult back = velk::loadBank(QStringLiteral("bank.txt"), carried, FigureDir,
                                                     FigureDir + QLatin1Char('/'), {});
        if (!back.ok() || back.id != r.id || !back.bank.Text1.isEmpty())
            broken(QStringLiteral("the embedded text of a sound bank: ") + back.faults.join(QLatin1Char(' ')));
        velk::Bank withoutNote = r.bank;   // the note stays behind
        withoutNote.Text1.clear();
        if (back.bank != withoutNote)
            broken(QStringLiteral("the embedded text changes ") + velk::firstDifference(back.bank, withoutNote));
        playRun(back.bank, text);
    } else {
        for (const QString &line : r.faults)
            if (!line.startsWith(QStringLiteral("bank.txt:")))
                broken(QStringLiteral("a fault line that does not name the file"));
    }
    return 0;
}
