// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The teacher's kit: one window with the live preview of a bank (the
// pupil's own window over the bank file, and the teacher's panel beside
// it), and the commands to start a bank, open one and make a test's files.

#include "kit_services.h"
#include "recent_banks.h"

#include <QMainWindow>

#include <memory>

class QAction;
class QDialog;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QStackedWidget;

namespace velk::preview {
class Preview;
}

namespace velk::kit {

class KitWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit KitWindow(KitServices services, QWidget *parent = nullptr);
    ~KitWindow() override;

    // Opens a bank source file in the preview. A file the kit must not
    // open (a made test's bank, a file that is no text) is refused with a
    // line to the teacher; false then, and the preview keeps what it showed.
    bool openBank(const QString &path);

    // A file of Aiken, GIFT or Moodle XML becomes a bank first: the teacher
    // says where to save it, the import's lines are reported, and the bank
    // is opened. False when nothing could be imported or the teacher
    // cancelled.
    bool importBank(const QString &path);

    // Why `path` cannot be opened as a bank source file, or "".
    static QString refusal(const QString &path);

    preview::Preview *preview() const { return preview_.get(); }
    QString bankPath() const;

    QAction *newBankAction() const { return newBank_; }
    QAction *openBankAction() const { return openBank_; }
    QAction *makeTestAction() const { return makeTest_; }
    QMenu *recentMenu() const { return recent_; }

    // The report of the last "Направи тест…", shown in a window of its own
    // that does not block the kit.
    QDialog *reportDialog() const { return report_; }
    QString reportText() const;

signals:
    // A bank is open and its first reading is shown.
    void bankOpened(const QString &path);
    // "Направи тест…" has ended, with files or with faults.
    void testMade(bool ok);

private:
    void buildMenus();
    void buildReport();
    void chooseBank();
    void newBank();
    void makeTest();
    void fillRecentMenu();
    void showReport(const QString &heading, const QString &text, bool filesMade, const QString &outDir);
    void showMaking(bool making);

    KitServices services_;
    RecentBanks recents_;
    std::unique_ptr<preview::Preview> preview_;
    QStackedWidget *pages_ = nullptr;
    QWidget *previewPage_ = nullptr;
    QLabel *pupilTitle_ = nullptr;
    QAction *newBank_ = nullptr;
    QAction *openBank_ = nullptr;
    QAction *makeTest_ = nullptr;
    QMenu *recent_ = nullptr;
    QProgressBar *progress_ = nullptr;
    QLabel *progressText_ = nullptr;
    QDialog *report_ = nullptr;
    QLabel *reportHeading_ = nullptr;
    QPlainTextEdit *reportBox_ = nullptr;
    QString reportFolder_;
};

}  // namespace velk::kit
