// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit_window.h"

#include "bankfile.h"
#include "bankpack.h"
#include "figurecheck.h"
#include "interchange.h"
#include "made_report.h"
#include "new_bank.h"
#include "preview.h"
#include "velk_prazno.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace velk::kit {

namespace {

QString kitTitle() { return KitWindow::tr("VELK for the teacher"); }

QString shown(const QString &path) { return QDir::toNativeSeparators(path); }

// A menu text shows '&' only doubled.
QString menuText(const QString &text) { return QString(text).replace(QLatin1Char('&'), QStringLiteral("&&")); }

}  // namespace

KitWindow::KitWindow(KitServices services, QWidget *parent)
    : QMainWindow(parent), services_(std::move(services))
{
    setObjectName(QStringLiteral("KitWindow"));
    setWindowTitle(kitTitle());

    pages_ = new QStackedWidget;
    // Until a bank is open: what to do first.
    auto *welcome = new QWidget;
    welcome->setObjectName(QStringLiteral("welcome"));
    auto *welcomeLayout = new QVBoxLayout(welcome);
    welcomeLayout->addStretch();
    const QStringList lines = {
        tr("<b>No bank is open.</b>"),
        tr("Start a new question bank (“New bank”) or open your own (.txt) with “Open bank…”."),
        tr("While you write the bank in a text editor, you see the test here as the pupil will see it, "
           "and every save shows at once. When the bank is ready, “Make test…” makes the files for "
           "the pupils.")};
    for (const QString &line : lines) {
        auto *label = new QLabel(line);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignCenter);
        label->setFixedWidth(560);
        label->setMinimumHeight(label->heightForWidth(560));
        welcomeLayout->addWidget(label, 0, Qt::AlignHCenter);
    }
    pages_->addWidget(welcome);

    previewPage_ = new QWidget;
    previewPage_->setObjectName(QStringLiteral("previewPage"));
    auto *row = new QHBoxLayout(previewPage_);
    auto *pupilColumn = new QVBoxLayout;
    pupilTitle_ = new QLabel;
    pupilTitle_->setObjectName(QStringLiteral("pupilTitle"));
    pupilColumn->addWidget(pupilTitle_);
    pupilColumn->addStretch();
    row->addLayout(pupilColumn);
    pages_->addWidget(previewPage_);
    setCentralWidget(pages_);

    progressText_ = new QLabel;
    progress_ = new QProgressBar;
    progress_->setObjectName(QStringLiteral("makeProgress"));
    progress_->setMaximumWidth(240);
    statusBar()->addWidget(progressText_, 1);
    statusBar()->addPermanentWidget(progress_);
    progress_->hide();

    buildMenus();
    buildReport();
    welcomeLayout->addSpacing(12);
    auto *buttons = new QHBoxLayout;
    for (QAction *a : {newBank_, openBank_}) {
        auto *b = new QPushButton(a->text());
        connect(b, &QPushButton::clicked, a, &QAction::trigger);
        buttons->addWidget(b);
    }
    welcomeLayout->addLayout(buttons);
    welcomeLayout->setAlignment(buttons, Qt::AlignHCenter);
    welcomeLayout->addStretch();
    // Room for the pupil's window and the panel, but no more than the
    // screen has: school PCs often have 1366 x 768, less the taskbar and the
    // window's frame.
    const QSize room = screen()->availableGeometry().size() - QSize(16, 40);
    resize(QSize(1180, 700).boundedTo(room).expandedTo(minimumSizeHint()));
}

KitWindow::~KitWindow() = default;

void KitWindow::buildMenus()
{
    QMenu *bank = menuBar()->addMenu(tr("&Bank"));
    newBank_ = bank->addAction(tr("New bank"), this, &KitWindow::newBank);
    newBank_->setShortcut(QKeySequence::New);
    newBank_->setToolTip(tr("A short bank to start from, every line explained"));
    openBank_ = bank->addAction(tr("Open bank…"), this, &KitWindow::chooseBank);
    openBank_->setShortcut(QKeySequence::Open);
    recent_ = bank->addMenu(tr("Recent banks"));
    recent_->setObjectName(QStringLiteral("recentBanks"));
    bank->addSeparator();
    makeTest_ = bank->addAction(tr("Make test…"), this, &KitWindow::makeTest);
    makeTest_->setToolTip(tr("A Debian package, a zip and an installer for Windows, and a marking sheet"));
    // A key of its own: the teacher makes tests again and again while writing.
    makeTest_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    makeTest_->setEnabled(false);
    bank->addSeparator();
    QAction *quit = bank->addAction(tr("Quit"), this, &QWidget::close);
    quit->setShortcut(QKeySequence::Quit);

    QToolBar *tools = addToolBar(tr("Bank"));
    tools->setObjectName(QStringLiteral("tools"));
    tools->setMovable(false);
    tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    tools->addAction(newBank_);
    tools->addAction(openBank_);
    tools->addAction(makeTest_);
    fillRecentMenu();
}

void KitWindow::buildReport()
{
    report_ = new QDialog(this);
    report_->setObjectName(QStringLiteral("madeReport"));
    report_->setWindowTitle(tr("Make test"));
    auto *layout = new QVBoxLayout(report_);
    reportHeading_ = new QLabel;
    reportHeading_->setWordWrap(true);
    layout->addWidget(reportHeading_);
    reportBox_ = new QPlainTextEdit;
    reportBox_->setObjectName(QStringLiteral("reportText"));
    reportBox_->setReadOnly(true);
    layout->addWidget(reportBox_);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    buttons->button(QDialogButtonBox::Close)->setText(tr("Close"));
    QPushButton *folder = buttons->addButton(tr("Open the folder"), QDialogButtonBox::ActionRole);
    folder->setObjectName(QStringLiteral("openFolder"));
    connect(folder, &QPushButton::clicked, this, [this] {
        if (!services_.openPath(reportFolder_))
            services_.tell(report_, tr("Open the folder"),
                           tr("No program opened the folder “%1”.").arg(QDir::toNativeSeparators(reportFolder_)));
    });
    connect(buttons, &QDialogButtonBox::rejected, report_, &QDialog::hide);
    layout->addWidget(buttons);
    report_->resize(640, 360);
}

QString KitWindow::bankPath() const { return preview_ ? preview_->bankPath() : QString(); }

QString KitWindow::reportText() const { return reportBox_->toPlainText(); }

QString KitWindow::refusal(const QString &path)
{
    const QFileInfo info(path);
    const QString name = info.fileName();
    if (!info.exists())
        return tr("The file “%1” does not exist.").arg(shown(path));
    if (!info.isFile())
        return tr("“%1” is not a file.").arg(shown(path));
    // A made test's bank holds the answers for the pupil's program only;
    // opened here it would show them to whoever has the test.
    if (info.suffix().compare(QLatin1String("bank"), Qt::CaseInsensitive) == 0)
        return tr("“%1” is the bank of a made test, for the pupil's program. VELK for the teacher does not "
                  "open made tests: open the bank's text file (bank.txt, for example).")
            .arg(name);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return tr("The file “%1” cannot be read.").arg(shown(path));
    const QByteArray bytes = file.readAll();
    const BankFileStatus made = readBankBytes(bytes, QString()).status;
    if (made == BankFileStatus::Foreign || made == BankFileStatus::Ok)
        return tr("“%1” is the bank of a made test, for the pupil's program. VELK for the teacher does not "
                  "open made tests: open the bank's text file (bank.txt, for example).")
            .arg(name);
    if (bytes.left(64 * 1024).contains('\0'))
        return tr("“%1” is not a text file. A question bank is a text file (bank.txt, for example).")
            .arg(name);
    return {};
}

bool KitWindow::openBank(const QString &path)
{
    const QString why = refusal(path);
    if (!why.isEmpty()) {
        services_.tell(this, tr("Open bank"), why);
        return false;
    }
    if (interchange::foreignFormat(path) != interchange::FileFormat::Unknown)
        return importBank(path);
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // The old preview's widgets go with it, out of the page.
    preview_.reset();
    preview_ = std::make_unique<preview::Preview>(absolute);
    preview_->setExitStartsAnew(true);
    auto *row = static_cast<QHBoxLayout *>(previewPage_->layout());
    auto *pupilColumn = static_cast<QVBoxLayout *>(row->itemAt(0)->layout());
    // The pupil's window as it is, its size fixed, inside the kit's.
    VELK_Prazno &pupil = preview_->window();
    pupil.setParent(previewPage_);
    pupilColumn->insertWidget(1, &pupil);
    preview::TeacherPanel &panel = preview_->panel();
    panel.setParent(previewPage_);
    row->addWidget(&panel, 1);
    pupil.show();
    panel.show();

    auto retitle = [this] {
        setWindowTitle(QStringLiteral("%1 – %2").arg(kitTitle(), QFileInfo(bankPath()).fileName()));
        pupilTitle_->setText(tr("The pupil's window: “%1”").arg(preview_->window().windowTitle()));
    };
    connect(preview_.get(), &preview::Preview::reloaded, this, retitle);
    retitle();
    pages_->setCurrentWidget(previewPage_);
    makeTest_->setEnabled(true);
    recents_.add(absolute);
    fillRecentMenu();
    statusBar()->showMessage(tr("The bank %1 is open").arg(shown(absolute)), 8000);
    emit bankOpened(absolute);
    return true;
}

bool KitWindow::importBank(const QString &path)
{
    const QString suggested = interchange::defaultBankPath(path);
    const QString target = services_.chooseImportedBank ? services_.chooseImportedBank(this, suggested) : suggested;
    if (target.isEmpty())
        return false;
    const interchange::ImportResult result = interchange::importFile(path, target);
    showReport(tr("Import of \"%1\"").arg(QFileInfo(path).fileName().toHtmlEscaped()), result.lines.join(QLatin1Char('\n')),
               result.ok(), QFileInfo(target).absolutePath());
    return result.ok() && openBank(result.bankPath);
}

void KitWindow::chooseBank()
{
    const QString path = services_.chooseBank(this);
    if (!path.isEmpty())
        openBank(path);
}

void KitWindow::fillRecentMenu()
{
    recent_->clear();
    const QStringList paths = recents_.list();
    for (int i = 0; i < paths.size(); ++i) {
        const QString path = paths.at(i);
        QAction *a = recent_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(menuText(shown(path))));
        a->setData(path);
        connect(a, &QAction::triggered, this, [this, path] {
            if (!QFileInfo::exists(path)) {
                services_.tell(this, tr("Recent banks"),
                               tr("The bank “%1” is no longer there; it leaves the list.").arg(shown(path)));
                recents_.remove(path);
                fillRecentMenu();
                return;
            }
            openBank(path);
        });
    }
    if (!paths.isEmpty()) {
        recent_->addSeparator();
        recent_->addAction(tr("Clear the list"), this, [this] {
            recents_.clear();
            fillRecentMenu();
        });
    }
    recent_->setEnabled(!paths.isEmpty());
}

void KitWindow::newBank()
{
    const QString folder = services_.chooseFolder(this, tr("Folder for the new bank"));
    if (folder.isEmpty())
        return;
    QString fault;
    const QString bank = writeNewBank(folder, &fault);
    if (bank.isEmpty()) {
        services_.tell(this, tr("New bank"), fault);
        return;
    }
    // The teacher writes in their own editor; without one for .txt files
    // they are told where the bank is, or they would see nothing happen.
    if (openBank(bank) && !services_.openPath(bank))
        services_.tell(this, tr("New bank"),
                       tr("The new bank is “%1”. No program opened it: open it in a text editor, such as "
                          "Notepad, and write your questions there. Each save shows here.")
                           .arg(QDir::toNativeSeparators(bank)));
}

void KitWindow::showMaking(bool making)
{
    for (QAction *a : {newBank_, openBank_, makeTest_})
        a->setEnabled(!making);
    recent_->setEnabled(!making && !recents_.list().isEmpty());
    progress_->setVisible(making);
    progress_->setValue(0);
    if (!making)
        progressText_->clear();
}

void KitWindow::makeTest()
{
    const QString bank = bankPath();
    if (bank.isEmpty())
        return;
    const QString out = services_.chooseFolder(this, tr("Folder for the test's files"));
    if (out.isEmpty())
        return;
    // The bank as it is on disk now, not as the preview last showed it: a
    // faulty bank makes nothing.
    const LoadResult loaded = loadBankFile(bank, decodeFigure);
    maker::MakeResult result;
    if (!loaded.ok()) {
        result.faults = checkerFaultLines(loaded, bank);
    } else {
        showMaking(true);
        result = services_.makeTest(bank, out, [this](int done, int total, const QString &what) {
            progress_->setMaximum(total);
            progress_->setValue(done);
            progressText_->setText(what);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
        showMaking(false);
    }
    QString report = madeReport(result, out);
    if (!loaded.ok())
        report.prepend((result.faults.size() == 1
                            ? tr("The bank has 1 fault; mend it and save the file.")
                            : tr("The bank has %1 faults; mend them and save the file.").arg(result.faults.size()))
                       + QStringLiteral("\n\n"));
    const QString heading = result.ok()               ? tr("The test is made.")
                            : result.files.isEmpty() ? tr("The test is not made.")
                                                     : tr("The test is made only in part.");
    showReport(heading, report, !result.files.isEmpty(), out);
    emit testMade(result.ok());
}

void KitWindow::showReport(const QString &heading, const QString &text, bool filesMade, const QString &outDir)
{
    reportFolder_ = outDir;
    reportHeading_->setText(QStringLiteral("<b>%1</b>").arg(heading));
    reportBox_->setPlainText(text);
    report_->findChild<QPushButton *>(QStringLiteral("openFolder"))->setVisible(filesMade);
    // Not modal: the kit goes on while the teacher reads it.
    report_->show();
    report_->raise();
    report_->activateWindow();
}

}  // namespace velk::kit
