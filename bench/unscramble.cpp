// SPDX-License-Identifier: GPL-3.0-or-later
// What the scrambled bank costs at start (a benchmark that prints figures;
// not a test): the median time to undo the scrambling of the embedded bank,
// and to read it into a bank as the program does at start.
//   velk_unscramble_bench [RUNS]   (default 1001)
#include "bankfile.h"
#include "bankscramble.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QResource>
#include <QTextStream>

#include <algorithm>

namespace {

template <typename F>
double medianMicroseconds(int runs, F &&work)
{
    QList<double> us;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        us << t.nsecsElapsed() / 1e3;
    }
    std::sort(us.begin(), us.end());
    return us.at(us.size() / 2);
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 1001;
    const QByteArray scrambled = QResource(QStringLiteral(":/velk/bank")).uncompressedData();
    qsizetype size = 0;
    const double unscramble = medianMicroseconds(runs, [&] { size = velk::unscrambleBank(scrambled).size(); });
    int questions = 0;
    const double load = medianMicroseconds(runs, [&] {
        questions = int(velk::loadEmbeddedBank({}).bank.List1(0).size());
    });
    QTextStream(stdout) << "embedded bank: " << scrambled.size() << " bytes scrambled, " << size
                        << " bytes of text, " << questions << " questions\n"
                        << "unscrambling:  " << QString::number(unscramble, 'f', 1) << " µs (median of "
                        << runs << ")\n"
                        << "unscrambling and reading it (the program's start): "
                        << QString::number(load, 'f', 1) << " µs\n";
    return size > 0 ? 0 : 1;
}
