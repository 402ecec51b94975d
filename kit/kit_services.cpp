// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit_services.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QUrl>

namespace velk::kit {

KitServices KitServices::desktop(
    std::function<maker::MakeResult(const QString &, const QString &, const maker::Progress &)> make)
{
    KitServices s;
    // Bank source files only: a made test's .bank is no file to write in.
    // Files of Aiken, GIFT and Moodle XML are imported into a bank first.
    s.chooseBank = [](QWidget *parent) {
        const QStringList filters = {
            QCoreApplication::translate("KitServices", "Question banks and questions of other tools (*.txt *.gift *.xml)"),
            QCoreApplication::translate("KitServices", "Question banks (*.txt)"),
            QCoreApplication::translate("KitServices", "Aiken, GIFT, Moodle XML (*.txt *.gift *.xml)")};
        return QFileDialog::getOpenFileName(parent, QCoreApplication::translate("KitServices", "Open bank"), QDir::homePath(),
                                            filters.join(QStringLiteral(";;")));
    };
    // The bank gets a folder of its own beside the file, made for the
    // dialog to open in; left empty, it goes again.
    s.chooseImportedBank = [](QWidget *parent, const QString &suggested) {
        const QString folder = QFileInfo(suggested).absolutePath();
        const bool made = !QFileInfo::exists(folder) && QDir().mkpath(folder);
        const QString chosen = QFileDialog::getSaveFileName(
            parent, QCoreApplication::translate("KitServices", "Save the bank it becomes"), suggested,
            QCoreApplication::translate("KitServices", "Question banks (*.txt)"));
        if (made && (chosen.isEmpty() || QFileInfo(chosen).absolutePath() != folder))
            QDir().rmdir(folder);
        return chosen;
    };
    s.chooseFolder = [](QWidget *parent, const QString &title) {
        return QFileDialog::getExistingDirectory(parent, title, QDir::homePath());
    };
    s.tell = [](QWidget *parent, const QString &title, const QString &text) {
        QMessageBox::information(parent, title, text);
    };
    s.openPath = [](const QString &path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
    s.makeTest = std::move(make);
    return s;
}

}  // namespace velk::kit
