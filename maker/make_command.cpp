// SPDX-License-Identifier: GPL-3.0-or-later
// velk-teacher make BANK [--out DIR] [--deb] [--zip] [--msi] [--sheet]

#include "maker.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

namespace velk::maker {

namespace {

struct Text {
    Q_DECLARE_TR_FUNCTIONS(Maker)
};

}  // namespace

int runMakeCommand(const QStringList &args)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    const auto usage = [&err] {
        err << Text::tr("usage: velk-teacher make BANK [--out DIR] [--deb] [--zip] [--msi] [--sheet]") << '\n';
        return 2;
    };
    QString bank;
    QString outDir = QDir::currentPath();
    Outputs which;
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        if (a == QLatin1String("--out")) {
            if (++i == args.size())
                return usage();
            outDir = args.at(i);
        } else if (a == QLatin1String("--deb")) {
            which |= Output::Deb;
        } else if (a == QLatin1String("--zip")) {
            which |= Output::Zip;
        } else if (a == QLatin1String("--msi")) {
            which |= Output::Msi;
        } else if (a == QLatin1String("--sheet")) {
            which |= Output::Sheet;
        } else if (a.startsWith(QLatin1Char('-')) || !bank.isEmpty()) {
            return usage();
        } else {
            bank = a;
        }
    }
    if (bank.isEmpty())
        return usage();
    if (!which)
        which = Output::Deb | Output::Zip | Output::Msi | Output::Sheet;

    const MakeResult made = makeTest(bank, outDir, which, Kit::find());
    for (const MadeFile &f : made.files)
        out << Text::tr("%1  %2 bytes").arg(QDir::toNativeSeparators(f.path)).arg(f.size) << '\n';
    out.flush();
    for (const QString &fault : made.faults)
        err << fault << '\n';
    return made.ok() ? 0 : 1;
}

}  // namespace velk::maker
