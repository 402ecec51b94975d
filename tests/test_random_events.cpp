// SPDX-License-Identifier: GPL-3.0-or-later
// Thousands of random click sequences on generated banks. After every event
// the test state must still hang together: the answered count matches the
// verdicts, the question order stays a permutation, a graded test stays
// locked, bars never get a negative width, clicks on controls a pupil
// cannot reach change nothing at all, and the window shows the options,
// the key and the answer strip that the state names (tests/run_checker.h).
// VELK_RANDOM_SEQUENCES sets how many sequences run. Every sequence has a fixed seed, so a
// failure replays from the seed and event index it prints.

#include "engine.h"
#include "run_checker.h"

#include <QtTest>

#include <random>

using namespace velk;
using velk_test::Click;
using velk_test::RunChecker;

namespace {

// Draws for the engine from the sequence's own generator, with the edge
// values (0, just below 1, halves) coming up often.
class SeededRandom : public Random {
public:
    explicit SeededRandom(std::mt19937 &gen) : gen_(gen) {}
    float next() override
    {
        static const float edges[] = {0.0f, 0.99999994f, 0.05f, 0.15f, 0.25f, 0.5f, 0.0005f, 0.9995f};
        if (gen_() % 6 == 0)
            return edges[gen_() % 8];
        return float(gen_() >> 8) * (1.0f / 16777216.0f);
    }

private:
    std::mt19937 &gen_;
};

int pick(std::mt19937 &gen, int lo, int hi) { return lo + int(gen() % unsigned(hi - lo + 1)); }

// Option texts that collide on purpose: across questions, and with blanks
// around a colon that must not count as the same answer.
QString optionText(std::mt19937 &gen, int q, int j)
{
    switch (gen() % 5) {
    case 0: return QStringLiteral("1 : %1").arg(j + 1);
    case 1: return QStringLiteral("1:%1").arg(j + 1);
    case 2: return QStringLiteral("%1°").arg(10 * (j + 1));
    default: return QStringLiteral("отговор %1-%2").arg(q).arg(j);
    }
}

struct Generated {
    Bank bank;
    int n = 0;   // questions in the run, counting the copy
};

Generated makeBank(std::mt19937 &gen)
{
    Generated g;
    Bank &b = g.bank;
    // The copy for the guess check needs exactly 1, so it comes up often.
    const int digits[] = {pick(gen, 0, 9), gen() % 3 == 0 ? 1 : pick(gen, 0, 9), pick(gen, 0, 9),
                          pick(gen, 0, 9)};
    b.List2 = {QStringLiteral("Настройки - последната цифра"),
               QStringLiteral("ЧЕО - фраза от 2 части - %1").arg(digits[0]),
               QStringLiteral("Проверка за Тото - %1").arg(digits[1]),
               QStringLiteral("Случаен тест"),
               QStringLiteral("Дава описание - %1").arg(digits[2]),
               QStringLiteral("Дава обяснения - %1").arg(digits[3])};
    const bool copy = digits[1] == 1;
    g.n = pick(gen, 3, 29);
    const int k = copy ? g.n - 1 : g.n;

    QStringList *key = b.List1Mut(0);
    for (int q = 0; q < k; ++q) {
        QStringList *list = b.List1Mut(q + 1);
        list->clear();
        const int gapAt = pick(gen, 0, 2);
        *list << (gapAt == 0 ? QStringLiteral("___ в начало %1").arg(q)
                 : gapAt == 1 ? QStringLiteral("Въпрос %1: _____ .").arg(q)
                              : QStringLiteral("Въпрос %1 ___").arg(q));
        const int m = pick(gen, 2, 5);
        QStringList options;
        while (options.size() < m) {
            const QString o = optionText(gen, q, options.size());
            if (!options.contains(o))
                options << o;
        }
        *list << options;
        *key << options.at(pick(gen, 0, m - 1));
        b.obqsnenieRef(q + 1).clear();
        for (int l = pick(gen, 0, 3); l > 0; --l)
            b.obqsnenieRef(q + 1) << QStringLiteral("ред %1 от решение %2").arg(l).arg(q);
        if (gen() % 2)
            b.setPicture1(q + 1, QStringLiteral(":/velk/fig%1.png").arg(q));
    }
    return g;
}

}  // namespace

class TestRandomEvents : public QObject {
    Q_OBJECT
private slots:
    void randomSequences_data();
    void randomSequences();
};

void TestRandomEvents::randomSequences_data()
{
    QTest::addColumn<unsigned>("firstSeed");
    QTest::addColumn<unsigned>("sequences");
    // VELK_RANDOM_SEQUENCES asks for a longer run (scripts/test.sh --long).
    bool ok = false;
    unsigned total = qEnvironmentVariable("VELK_RANDOM_SEQUENCES").toUInt(&ok);
    if (!ok || total == 0)
        total = 4000;
    for (unsigned first = 1; first <= total; first += 1000) {
        const unsigned count = qMin(1000u, total - first + 1);
        QTest::addRow("seeds %u-%u", first, first + count - 1) << first << count;
    }
}

void TestRandomEvents::randomSequences()
{
    QFETCH(unsigned, firstSeed);
    QFETCH(unsigned, sequences);

    // How often the interesting ends were reached, so that a change to the
    // generator cannot quietly stop exercising them.
    int graded = 0, ignored = 0, fullyAnswered = 0, sameTwice = 0, browsed = 0;

    for (unsigned seed = firstSeed; seed < firstSeed + sequences; ++seed) {
        std::mt19937 gen(seed);
        Generated g = makeBank(gen);
        SeededRandom random(gen);
        Engine engine(g.bank, random);
        engine.Form_Load();

        // How this sequence leans: some grade early, some answer a lot first.
        // Diligent ones walk forward answering every position before they
        // may grade, so full tests and the guess check get their turn.
        const bool diligent = gen() % 4 == 0;
        const int gradeWeight = pick(gen, 0, 3) == 0 ? 0 : pick(gen, 1, 6);
        const int forwardWeight = pick(gen, 5, 40);
        const int gradeFrom = diligent ? 2 * g.n : 0;
        const int events = diligent ? 2 * g.n + 40 : pick(gen, 10, 200);
        RunChecker run(g.n);
        QStringList history;

        QString fault = run.check(engine);
        if (!fault.isEmpty())
            fault = QStringLiteral("seed %1, after Form_Load: %2").arg(seed).arg(fault);
        for (int ev = 0; fault.isEmpty() && ev < events; ++ev) {
            const WindowModel &w = engine.model();
            const int roll = pick(gen, 0, 99 + forwardWeight + (ev >= gradeFrom ? gradeWeight : 0));
            if (run.graded() && gen() % 10 == 0)
                break;   // a graded test has little left to do
            Click kind;
            int i = 0;
            if (ev < gradeFrom) {
                const int shown = int(std::count_if(std::begin(w.Option1), std::end(w.Option1),
                                                    [](const Control &c) { return c.visible; }));
                kind = ev % 2 ? Click::Command1 : Click::Option;
                i = ev % 2 ? 0 : pick(gen, 0, qMax(0, shown - 1));
            } else if (roll < 50) {
                kind = Click::Option;
                i = pick(gen, 0, 4);
            } else if (roll < 70 + forwardWeight) {
                kind = Click::Command1;
                i = roll < 60 ? 1 : 0;
            } else if (roll < 96 + forwardWeight) {
                kind = Click::Command2;
                i = pick(gen, 1, 2);
            } else if (roll < 100 + forwardWeight) {
                kind = Click::Author;
            } else {
                kind = Click::Command2;
                i = 0;
            }
            const QString name = RunChecker::name(kind, i);
            history << name;
            const bool wasGraded = run.graded();
            fault = run.click(engine, kind, i);
            if (!wasGraded && run.graded()) {
                ++graded;
                fullyAnswered += run.fullyAnswered;
                sameTwice += run.sameTwice;
            }
            if (!fault.isEmpty())
                fault = QStringLiteral("seed %1, event %2 %3: %4\nevents: %5")
                            .arg(seed).arg(ev).arg(name, fault, history.mid(qMax(0, ev - 15)).join(' '));
        }
        ignored += run.unreachableClicks;
        browsed += run.reviewMoves;
        if (!fault.isEmpty())
            QFAIL(qPrintable(fault));

        engine.clickExit();
        QVERIFY2(engine.model().exitRequested, qPrintable(QStringLiteral("seed %1: Exit ignored").arg(seed)));
    }

    qInfo("%u sequences: %d graded (%d fully answered, %d with the same answer twice), "
          "%d unreachable clicks, %d review moves",
          sequences, graded, fullyAnswered, sameTwice, ignored, browsed);
    QVERIFY(graded > int(sequences) / 2);
    QVERIFY(fullyAnswered > 0);
    QVERIFY(sameTwice > 0);
    QVERIFY(ignored > int(sequences));
    QVERIFY(browsed > 0);
}

QTEST_GUILESS_MAIN(TestRandomEvents)
#include "test_random_events.moc"
