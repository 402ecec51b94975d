// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Makes a test's files from a bank source file and the prebuilt pupil's
// programs of the kit, without a compiler: the Debian package, the Windows
// zip, the Windows Installer package and the teacher's proof sheet.

#include <QFlags>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace velk::maker {

enum class Output { Deb = 1, Zip = 2, Msi = 4, Sheet = 8 };
Q_DECLARE_FLAGS(Outputs, Output)

// Where the kit keeps the prebuilt programs and the templates:
//   linux/velk, linux/depends              the pupil's program, its Depends line
//   windows/program/ (velk.exe, DLLs, …)   the pupil's program for Windows
//   windows/template.msi                   the installer every test's MSI starts from
//   templates/ …                           menu entry, metainfo, manual page, icons, …
struct Kit {
    QString dir;
    // VELK_KIT_DIR, else the kit beside the running program (installed:
    // <bin>/../lib/velk-teacher), else the build tree's.
    static Kit find();
};

struct MadeFile {
    Output kind;
    QString path;
    qint64 size = 0;
};

struct MakeResult {
    QList<MadeFile> files;
    QStringList faults;    // one line each; nothing is left half-written
    bool ok() const { return faults.isEmpty(); }
};

// Called before each step: `done` of `total` steps, and what comes next.
using Progress = std::function<void(int done, int total, const QString &what)>;

MakeResult makeTest(const QString &bankPath, const QString &outDir, Outputs which,
                    const Kit &kit, const Progress &progress = {});

// velk-teacher make BANK [--out DIR] [--deb] [--zip] [--msi] [--sheet]
// (args without the program name and "make"). Returns the exit code.
int runMakeCommand(const QStringList &args);

}  // namespace velk::maker

Q_DECLARE_OPERATORS_FOR_FLAGS(velk::maker::Outputs)
