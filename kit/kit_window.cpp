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
#include <QStackedWidget>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace velk::kit {

namespace {

const QString KitTitle = QStringLiteral("ВЕЛК за учителя");

QString shown(const QString &path) { return QDir::toNativeSeparators(path); }

// A menu text shows '&' only doubled.
QString menuText(const QString &text) { return QString(text).replace(QLatin1Char('&'), QStringLiteral("&&")); }

}  // namespace

KitWindow::KitWindow(KitServices services, QWidget *parent)
    : QMainWindow(parent), services_(std::move(services))
{
    setObjectName(QStringLiteral("KitWindow"));
    setWindowTitle(KitTitle);

    pages_ = new QStackedWidget;
    // Until a bank is open: what to do first.
    auto *welcome = new QWidget;
    welcome->setObjectName(QStringLiteral("welcome"));
    auto *welcomeLayout = new QVBoxLayout(welcome);
    welcomeLayout->addStretch();
    const QStringList lines = {
        QStringLiteral("<b>Няма отворена банка.</b>"),
        QStringLiteral("Започнете нова банка с въпроси („Нова банка“) или отворете своя (.txt) с „Отвори банка…“."),
        QStringLiteral("Докато пишете банката в текстов редактор, тук виждате теста така, както ще го види "
                       "ученикът, и всяко запазване се показва веднага. Когато банката е готова, "
                       "„Направи тест…“ прави файловете за учениците.")};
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
    resize(1180, 700);
}

KitWindow::~KitWindow() = default;

void KitWindow::buildMenus()
{
    QMenu *bank = menuBar()->addMenu(QStringLiteral("&Банка"));
    newBank_ = bank->addAction(QStringLiteral("Нова банка"), this, &KitWindow::newBank);
    newBank_->setShortcut(QKeySequence::New);
    newBank_->setToolTip(QStringLiteral("Кратка банка за начало, с обяснение на всеки ред"));
    openBank_ = bank->addAction(QStringLiteral("Отвори банка…"), this, &KitWindow::chooseBank);
    openBank_->setShortcut(QKeySequence::Open);
    recent_ = bank->addMenu(QStringLiteral("Последни банки"));
    recent_->setObjectName(QStringLiteral("recentBanks"));
    bank->addSeparator();
    makeTest_ = bank->addAction(QStringLiteral("Направи тест…"), this, &KitWindow::makeTest);
    makeTest_->setToolTip(QStringLiteral("Пакет за Debian, zip и инсталатор за Windows и лист за проверка"));
    makeTest_->setEnabled(false);
    bank->addSeparator();
    QAction *quit = bank->addAction(QStringLiteral("Изход"), this, &QWidget::close);
    quit->setShortcut(QKeySequence::Quit);

    QToolBar *tools = addToolBar(QStringLiteral("Банка"));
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
    report_->setWindowTitle(QStringLiteral("Направи тест"));
    auto *layout = new QVBoxLayout(report_);
    reportHeading_ = new QLabel;
    reportHeading_->setWordWrap(true);
    layout->addWidget(reportHeading_);
    reportBox_ = new QPlainTextEdit;
    reportBox_->setObjectName(QStringLiteral("reportText"));
    reportBox_->setReadOnly(true);
    layout->addWidget(reportBox_);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("Затвори"));
    QPushButton *folder = buttons->addButton(QStringLiteral("Отвори папката"), QDialogButtonBox::ActionRole);
    folder->setObjectName(QStringLiteral("openFolder"));
    connect(folder, &QPushButton::clicked, this, [this] { services_.openPath(reportFolder_); });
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
        return QStringLiteral("Файлът „%1“ не съществува.").arg(shown(path));
    if (!info.isFile())
        return QStringLiteral("„%1“ не е файл.").arg(shown(path));
    // A made test's bank holds the answers for the pupil's program only;
    // opened here it would show them to whoever has the test.
    if (info.suffix().compare(QLatin1String("bank"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("„%1“ е банката на готов тест, за програмата на ученика. ВЕЛК за учителя "
                              "не отваря готови тестове: отворете текстовия файл на банката "
                              "(например bank.txt).")
            .arg(name);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("Файлът „%1“ не може да се прочете.").arg(shown(path));
    const QByteArray bytes = file.readAll();
    const BankFileStatus made = readBankBytes(bytes, QString()).status;
    if (made == BankFileStatus::Foreign || made == BankFileStatus::Ok)
        return QStringLiteral("„%1“ е банката на готов тест, за програмата на ученика. ВЕЛК за учителя "
                              "не отваря готови тестове: отворете текстовия файл на банката "
                              "(например bank.txt).")
            .arg(name);
    if (bytes.left(64 * 1024).contains('\0'))
        return QStringLiteral("„%1“ не е текстов файл. Банката с въпроси е текстов файл (например "
                              "bank.txt).")
            .arg(name);
    return {};
}

bool KitWindow::openBank(const QString &path)
{
    const QString why = refusal(path);
    if (!why.isEmpty()) {
        services_.tell(this, QStringLiteral("Отвори банка"), why);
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
        setWindowTitle(QStringLiteral("%1 – %2").arg(KitTitle, QFileInfo(bankPath()).fileName()));
        pupilTitle_->setText(QStringLiteral("Прозорецът на ученика: „%1“").arg(preview_->window().windowTitle()));
    };
    connect(preview_.get(), &preview::Preview::reloaded, this, retitle);
    retitle();
    pages_->setCurrentWidget(previewPage_);
    makeTest_->setEnabled(true);
    recents_.add(absolute);
    fillRecentMenu();
    statusBar()->showMessage(QStringLiteral("Отворена е банката %1").arg(shown(absolute)), 8000);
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
                services_.tell(this, QStringLiteral("Последни банки"),
                               QStringLiteral("Банката „%1“ вече не е там; махам я от списъка.").arg(shown(path)));
                recents_.remove(path);
                fillRecentMenu();
                return;
            }
            openBank(path);
        });
    }
    if (!paths.isEmpty()) {
        recent_->addSeparator();
        recent_->addAction(QStringLiteral("Изчисти списъка"), this, [this] {
            recents_.clear();
            fillRecentMenu();
        });
    }
    recent_->setEnabled(!paths.isEmpty());
}

void KitWindow::newBank()
{
    const QString folder = services_.chooseFolder(this, QStringLiteral("Папка за новата банка"));
    if (folder.isEmpty())
        return;
    QString fault;
    const QString bank = writeNewBank(folder, &fault);
    if (bank.isEmpty()) {
        services_.tell(this, QStringLiteral("Нова банка"), fault);
        return;
    }
    if (openBank(bank))
        services_.openPath(bank);   // the teacher writes in their own editor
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
    const QString out = services_.chooseFolder(this, QStringLiteral("Папка за файловете на теста"));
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
        report.prepend(QStringLiteral("Банката има %1 %2; поправете %3 и запазете файла.\n\n")
                           .arg(result.faults.size())
                           .arg(result.faults.size() == 1 ? QStringLiteral("грешка") : QStringLiteral("грешки"))
                           .arg(result.faults.size() == 1 ? QStringLiteral("я") : QStringLiteral("ги")));
    const QString heading = result.ok()               ? QStringLiteral("Тестът е направен.")
                            : result.files.isEmpty() ? QStringLiteral("Тестът не е направен.")
                                                     : QStringLiteral("Тестът е направен само отчасти.");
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
