// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the kit's window asks of the desktop: file and folder dialogs, a
// message to the teacher, opening a file in its program, and making a
// test. The kit takes them as functions so that its tests answer the
// dialogs themselves and no modal dialog waits for a click.

#include "maker.h"

#include <QString>

#include <functional>

class QWidget;

namespace velk::kit {

struct KitServices {
    // A bank source file to open; "" when the teacher cancels.
    std::function<QString(QWidget *parent)> chooseBank;
    // Where to save the bank a file of another tool becomes, `suggested`
    // first; "" when the teacher cancels. Unset: `suggested` as it is.
    std::function<QString(QWidget *parent, const QString &suggested)> chooseImportedBank;
    // A folder, asked with `title`; "" when the teacher cancels.
    std::function<QString(QWidget *parent, const QString &title)> chooseFolder;
    // A message the teacher must see before going on.
    std::function<void(QWidget *parent, const QString &title, const QString &text)> tell;
    // A file or folder opened in the desktop's program for it; false when
    // the desktop has none (a PC with no program for .txt files).
    std::function<bool(const QString &path)> openPath;
    // Makes the test's files (maker::makeTest in the program).
    std::function<maker::MakeResult(const QString &bankPath, const QString &outDir,
                                    const maker::Progress &progress)>
        makeTest;

    // The desktop's own dialogs and programs; `make` makes the files.
    static KitServices desktop(std::function<maker::MakeResult(const QString &, const QString &,
                                                               const maker::Progress &)>
                                   make);
};

}  // namespace velk::kit
