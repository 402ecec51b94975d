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
//   linux/velk                 the pupil's program, stripped
//   linux/depends              its Depends line: the libraries it links, as
//                              dpkg-shlibdeps named them when the kit was
//                              made, then what it loads at run time
//   windows/program/           the pupil's program for Windows: velk.exe, the
//                              DLLs, platforms/, imageformats/, the licences
//   windows/template.msi       the installer every test's MSI starts from
//   templates/                 filled in per test, @NAME@ as CMake's
//                              configure_file() names them:
//     control.in                 the package's control file
//     test.desktop.in, test.metainfo.xml.in, test.1.in, changelog.in
//     copyright                  taken as it is
//     velk-16.png, velk-32.png, velk.svg, velk.ico   the icons
//     README-windows.txt         the zip's README ('#' lines left out)
//     dates                      "release-date: YYYY-MM-DD" and
//                                "changelog-date: <RFC 2822>": the dates the
//                                files name, and the time every file carries
// windows/ is there only when the kit was made with a Windows program
// (the build's VELK_WINDOWS_PROGRAM_DIR).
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

// The files, below `outDir` (made if missing):
//   velk-<id>_<version>_amd64.deb        Output::Deb
//   velk-<id>-windows-x86_64.zip         Output::Zip
//   velk-<id>-x64.msi                    Output::Msi
//   само-за-учителя/velk-<id>-отговори.pdf   Output::Sheet (holds the answers)
// A bank with faults makes nothing and returns the checker's lines
// ("FOLDER/file:line: what"). Otherwise each file is made into a temporary
// file beside it; those made whole are renamed into place at the end, and
// each one that fails (e.g. zip or MSI from a kit without windows/) is a
// fault line and leaves nothing behind. The same bank and kit give the
// same bytes.

// Called before each step: `done` of `total` steps, and what comes next
// (in Bulgarian, for the teacher's window); last with done == total.
using Progress = std::function<void(int done, int total, const QString &what)>;

MakeResult makeTest(const QString &bankPath, const QString &outDir, Outputs which,
                    const Kit &kit, const Progress &progress = {});

// velk-teacher make BANK [--out DIR] [--deb] [--zip] [--msi] [--sheet]
// (args without the program name and "make"). Returns the exit code.
int runMakeCommand(const QStringList &args);

}  // namespace velk::maker

Q_DECLARE_OPERATORS_FOR_FLAGS(velk::maker::Outputs)
