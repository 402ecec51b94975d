// SPDX-License-Identifier: GPL-3.0-or-later
// What the test's bank file costs at start (a benchmark that prints figures;
// not a test): the median time to undo the scrambling of the build's bank
// file, and to read it into a bank as the program does at start.
//   velk_unscramble_bench [RUNS]   (default 1001)
#include "bankpack.h"
#include "bankscramble.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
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
    const QString path = QStringLiteral(VELK_BANK_FILE);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    const QByteArray bytes = file.readAll();
    const QString program = QFileInfo(path).completeBaseName();
    qsizetype size = 0;
    // The scrambled part starts after the 8-byte mark and the format byte.
    const double unscramble = medianMicroseconds(runs, [&] {
        size = velk::unscrambleBank(bytes.mid(9)).value_or(QByteArray()).size();
    });
    int questions = 0;
    const double read = medianMicroseconds(runs, [&] {
        questions = int(velk::readBankBytes(bytes, program).loaded.bank.List1(0).size());
    });
    // From the disk as the program does it (warm file cache).
    const QString programPath = QFileInfo(path).absolutePath() + QLatin1Char('/') + program;
    const double whole = medianMicroseconds(runs, [&] { velk::readBankBeside(programPath); });
    QTextStream(stdout) << "bank file: " << bytes.size() << " bytes, " << size << " bytes unscrambled, "
                        << questions << " questions\n"
                        << "unscrambling:  " << QString::number(unscramble, 'f', 1) << " µs (median of "
                        << runs << ")\n"
                        << "unscrambling and reading it: " << QString::number(read, 'f', 1) << " µs\n"
                        << "finding, reading from disk and reading it (the program's start): "
                        << QString::number(whole, 'f', 1) << " µs\n";
    return size > 0 && questions > 0 ? 0 : 1;
}
