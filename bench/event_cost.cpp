// SPDX-License-Identifier: GPL-3.0-or-later
// The cost of an event (a benchmark that prints figures; not a test). Runs
// each kind of event a pupil can raise through the window as a click does:
// the engine's handler and the window's mirror of the model. Prints the
// median thread CPU time of each kind, and the same with the layout and
// painting that follow the event (offscreen, so the figures do not depend
// on an X server).
//
//   velk_event_bench [RUNS] [BANK-FILE...]   (default 21 runs, both shipped banks)
#include "bankfile.h"
#include "engine.h"
#include "figurecheck.h"
#include "random.h"
#include "velk_prazno.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QTextStream>

#include <algorithm>
#include <ctime>

namespace {

double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct Samples {
    QList<double> event;   // engine + mirror
    QList<double> shown;   // the same and the repaint it causes
};

double median(QList<double> v)
{
    if (v.isEmpty())
        return -1;
    std::sort(v.begin(), v.end());
    const qsizetype n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// One click as a pupil gives it, timed; a control the pupil cannot reach
// gives no sample.
void timeClick(Samples &s, const std::function<void()> &click)
{
    const double t0 = cpuMs();
    click();
    const double t1 = cpuMs();
    QCoreApplication::processEvents();
    const double t2 = cpuMs();
    s.event << t1 - t0;
    s.shown << t2 - t0;
}

void runOnce(const velk::Bank &bank, QMap<QString, Samples> &samples)
{
    velk::ClockRandom random;
    random.seedFromClock();
    velk::Engine engine(bank, random);
    engine.Form_Load();
    velk::VELK_Prazno window(engine);
    window.show();
    QCoreApplication::processEvents();

    const auto button = [&](const char *name, int index) {
        return qobject_cast<QAbstractButton *>(window.widgetFor(name, index));
    };
    const auto reachable = [](QWidget *w) { return w && w->isVisible() && w->isEnabled(); };
    const auto clickIfReachable = [&](const QString &kind, QAbstractButton *b) {
        if (reachable(b))
            timeClick(samples[kind], [b] { b->click(); });
    };

    const int n = engine.state().QuestionCount;
    for (int i = 0; i < n; ++i) {
        clickIfReachable(QStringLiteral("option click"), button("Option1", i % 2));
        clickIfReachable(QStringLiteral("Forward"), button("Command1", 0));
    }
    for (int i = 0; i < n; ++i)
        clickIfReachable(QStringLiteral("Back"), button("Command1", 1));
    timeClick(samples[QStringLiteral("\"Автор\"")], [&] { window.authorAction()->trigger(); });
    clickIfReachable(QStringLiteral("grading"), button("Command2", 0));
    for (int i = 0; i < n; ++i)
        clickIfReachable(QStringLiteral("review move"), button("Command2", 1));
    for (int i = 0; i < n; ++i)
        clickIfReachable(QStringLiteral("review move"), button("Command2", 2));
}

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    velk::prepareApplication(app);
    QTextStream out(stdout);

    QStringList args = app.arguments().mid(1);
    int runs = 21;
    if (!args.isEmpty() && args.first().toInt() > 0)
        runs = args.takeFirst().toInt();
    if (args.isEmpty())
        args << QStringLiteral(VELK_SOURCE_DIR "/content/geometry/bank.txt")
             << QStringLiteral(VELK_SOURCE_DIR "/content/language/bank.txt");

    static const char *const kinds[] = {"option click", "Forward", "Back", "grading",
                                        "review move", "\"Автор\""};
    for (const QString &path : args) {
        const velk::LoadResult loaded = velk::loadBankFile(path, velk::decodeFigure);
        if (!loaded.ok()) {
            QTextStream(stderr) << loaded.faults.join(QLatin1Char('\n')) << '\n';
            return 1;
        }
        QMap<QString, Samples> samples;
        for (int r = 0; r < runs; ++r)
            runOnce(loaded.bank, samples);

        out << QFileInfo(path).dir().dirName() << " bank, " << runs << " runs, median thread CPU time per event:\n";
        out << QStringLiteral("  %1 %2 %3 %4\n").arg(QString(), -14).arg(QStringLiteral("samples"), 8)
                   .arg(QStringLiteral("event ms"), 10).arg(QStringLiteral("+ paint ms"), 11);
        for (const char *kind : kinds) {
            const Samples &s = samples.value(QString::fromUtf8(kind));
            if (s.event.isEmpty()) {
                out << QStringLiteral("  %1 %2\n").arg(QString::fromUtf8(kind), -14)
                           .arg(QStringLiteral("none: the bank turns review browsing off"));
                continue;
            }
            out << QStringLiteral("  %1 %2 %3 %4\n").arg(QString::fromUtf8(kind), -14)
                       .arg(s.event.size(), 8).arg(median(s.event), 10, 'f', 3)
                       .arg(median(s.shown), 11, 'f', 3);
        }
    }
    return 0;
}
