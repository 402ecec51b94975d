// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview.h"

#include "figgen.h"
#include "figurecheck.h"
#include "fit_check.h"
#include "teacher.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>

#include <chrono>

namespace velk::preview {

Preview::Preview(const QString &bankPath, QObject *parent)
    : QObject(parent), bankPath_(QFileInfo(bankPath).absoluteFilePath()), engine_(Bank(), random_),
      watcher_(this)
{
    // Until the file is read the window shows a run without questions; a
    // faulty bank at the start keeps it so until a save mends it.
    engine_.Form_Load();
    random_.newSeed(static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    window_ = std::make_unique<VELK_Prazno>(static_cast<EngineView &>(*this));
    panel_ = std::make_unique<TeacherPanel>(bankPath_);

    connect(panel_.get(), &TeacherPanel::questionChosen, this, &Preview::chooseQuestion);
    connect(panel_.get(), &TeacherPanel::bankOrderChosen, this, &Preview::setBankOrder);
    connect(panel_.get(), &TeacherPanel::newStartRequested, this, &Preview::newStart);
    connect(panel_.get(), &TeacherPanel::answerShown, this, &Preview::setAnswerShown);
    connect(&watcher_, &BankWatcher::changed, this, &Preview::filesChanged);
    reload();
}

Preview::~Preview() = default;

QString Preview::figureDescription() const
{
    return QFileInfo(bankPath_).absoluteDir().filePath(QStringLiteral("figures.txt"));
}

void Preview::show()
{
    // Side by side, centred together where the screen has room for both.
    if (const QScreen *s = window_->screen() ? window_->screen() : QGuiApplication::primaryScreen()) {
        const QRect area = s->availableGeometry();
        const int gap = 8;
        const int both = window_->frameGeometry().width() + gap + panel_->frameGeometry().width();
        const int left = area.left() + qMax(0, (area.width() - both) / 2);
        const int top = area.top() + qMax(0, (area.height() - panel_->frameGeometry().height()) / 2);
        window_->move(left, top);
        panel_->move(qMin(left + window_->frameGeometry().width() + gap,
                          area.right() - panel_->frameGeometry().width()), top);
    }
    window_->show();
    panel_->show();
}

void Preview::reload()
{
    LoadResult loaded = loadBankFile(bankPath_, decodeFigure);
    if (!loaded.ok()) {
        // The window keeps the last good bank; the file is watched on.
        panel_->setFaults(checkerFaultLines(loaded, bankPath_), haveGoodBank_);
        watchFiles();
        emit reloaded();
        return;
    }
    haveGoodBank_ = true;
    lastGood_ = loaded.bank;
    figureFiles_ = loaded.figureFiles;
    const QString dir = QFileInfo(bankPath_).absolutePath();
    for (QString &f : figureFiles_)
        f = dir + QLatin1Char('/') + f;
    const int shown = teacher::shownQuestion(engine_);
    startRun(shown);

    QStringList stems;
    for (int q = 0; q < loaded.lines.size(); ++q)
        stems << loaded.bank.List1(q + 1).value(0);
    panel_->setFaults({}, true);
    panel_->setQuestions(stems);
    panel_->setShownQuestion(teacher::shownQuestion(engine_));
    FitBoxes boxes;
    boxes.stem = qobject_cast<QPlainTextEdit *>(window_->widgetFor("Text2", 0));
    boxes.option = qobject_cast<QPlainTextEdit *>(window_->widgetFor("Text2", 1));
    boxes.narrow = qobject_cast<QPlainTextEdit *>(window_->widgetFor("Text2", 5));
    boxes.help = qobject_cast<QPlainTextEdit *>(window_->widgetFor("Text1", 0));
    panel_->setFitWarnings(fitWarnings(loaded, QFileInfo(bankPath_).fileName(), boxes));
    watchFiles();
    emit reloaded();
}

// A new run over the last good bank that shows bank question `question` again, in the
// order and with the marks the teacher chose.
void Preview::startRun(int question)
{
    teacher::restart(engine_, lastGood_);
    if (bankOrder_)
        teacher::putInBankOrder(engine_);
    teacher::showQuestion(engine_, question);
    if (answerShown_)
        teacher::revealAnswer(engine_);
    // A figure file may have changed under the same name.
    window_->rereadFigure();
}

void Preview::watchFiles()
{
    QStringList files{bankPath_, figureDescription()};
    for (const QString &f : std::as_const(figureFiles_)) {
        files << f;
        files << doubleSizeName(f);   // watched also before it exists
    }
    watcher_.watch(files);
}

void Preview::filesChanged(const QStringList &files)
{
    if (files.contains(figureDescription()) && QFileInfo::exists(figureDescription()))
        redrawFigures();
    else
        reload();
}

void Preview::redrawFigures()
{
    const figgen::DrawResult r =
        figgen::drawFigureFiles(figureDescription(), QFileInfo(bankPath_).absolutePath());
    QStringList messages = r.faults;
    for (const QString &w : r.warnings)
        messages << tr("warning: %1").arg(w);
    messages << (r.written.isEmpty() ? tr("Figures drawn: %1; files changed: none").arg(r.figures)
                                     : tr("Figures drawn: %1; files changed: %2")
                                           .arg(r.figures)
                                           .arg(r.written.join(QStringLiteral(", "))));
    panel_->setFigureMessages(messages);
    reload();
}

void Preview::chooseQuestion(int question)
{
    teacher::showQuestion(engine_, question);
    afterEvent();
}

void Preview::setBankOrder(bool bankOrder)
{
    bankOrder_ = bankOrder;
    const int shown = teacher::shownQuestion(engine_);
    startRun(shown);
    afterEvent();
}

void Preview::newStart()
{
    random_.newSeed(static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    setBankOrder(bankOrder_);
}

void Preview::setAnswerShown(bool shown)
{
    answerShown_ = shown;
    if (!shown)
        teacher::hideAnswer(engine_);
    afterEvent();
}

void Preview::clickOption(int index) { engine_.clickOption(index); afterEvent(); }
void Preview::clickCommand1(int index) { engine_.clickCommand1(index); afterEvent(); }
void Preview::clickCommand2(int index) { engine_.clickCommand2(index); afterEvent(); }
void Preview::clickExit()
{
    if (exitStartsAnew_)
        newStart();
    else
        engine_.clickExit();
}
void Preview::clickAuthor() { engine_.clickAuthor(); }

// The window mirrors after it hands an event over; the panel's own choices
// mirror here.
void Preview::afterEvent()
{
    if (answerShown_)
        teacher::revealAnswer(engine_);
    if (window_)
        window_->mirror();
    if (panel_)
        panel_->setShownQuestion(teacher::shownQuestion(engine_));
}

}  // namespace velk::preview
