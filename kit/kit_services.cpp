// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit_services.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QUrl>

namespace velk::kit {

KitServices KitServices::desktop(
    std::function<maker::MakeResult(const QString &, const QString &, const maker::Progress &)> make)
{
    KitServices s;
    // Bank source files only: a made test's .bank is no file to write in.
    s.chooseBank = [](QWidget *parent) {
        return QFileDialog::getOpenFileName(parent, QStringLiteral("Отвори банка"), QDir::homePath(),
                                            QStringLiteral("Банки с въпроси (*.txt)"));
    };
    s.chooseFolder = [](QWidget *parent, const QString &title) {
        return QFileDialog::getExistingDirectory(parent, title, QDir::homePath());
    };
    s.tell = [](QWidget *parent, const QString &title, const QString &text) {
        QMessageBox::information(parent, title, text);
    };
    s.openPath = [](const QString &path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
    s.makeTest = std::move(make);
    return s;
}

}  // namespace velk::kit
