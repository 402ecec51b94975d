// SPDX-License-Identifier: GPL-3.0-or-later
#include "teacher_panel.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace velk::preview {

namespace {

QPlainTextEdit *messageBox(const QString &name, int lines)
{
    auto *box = new QPlainTextEdit;
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    box->setMinimumHeight(box->fontMetrics().lineSpacing() * lines + 12);
    return box;
}

void showLines(QPlainTextEdit *box, const QStringList &lines, const QString &none)
{
    box->setPlainText(lines.isEmpty() ? none : lines.join(QLatin1Char('\n')));
}

}  // namespace

TeacherPanel::TeacherPanel(const QString &bankPath, QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("TeacherPanel"));
    setWindowTitle(tr("VELK - preview for the teacher: %1").arg(QFileInfo(bankPath).fileName()));
    auto *layout = new QVBoxLayout(this);

    auto *file = new QLabel(tr("Bank: %1").arg(QDir::toNativeSeparators(QFileInfo(bankPath).absoluteFilePath())));
    file->setWordWrap(true);
    file->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(file);
    status_ = new QLabel;
    status_->setObjectName(QStringLiteral("status"));
    status_->setWordWrap(true);
    layout->addWidget(status_);
    faults_ = messageBox(QStringLiteral("faults"), 3);
    layout->addWidget(faults_, 1);

    auto *order = new QHBoxLayout;
    asPupil_ = new QRadioButton(tr("as the pupil"));
    inOrder_ = new QRadioButton(tr("in order"));
    asPupil_->setObjectName(QStringLiteral("asPupil"));
    inOrder_->setObjectName(QStringLiteral("inOrder"));
    asPupil_->setChecked(true);
    auto *group = new QButtonGroup(this);
    group->addButton(asPupil_);
    group->addButton(inOrder_);
    newStart_ = new QPushButton(tr("New start"));
    newStart_->setObjectName(QStringLiteral("newStart"));
    newStart_->setToolTip(tr("A new order of the questions and options, as on a new run"));
    answer_ = new QCheckBox(tr("show the answer"));
    answer_->setObjectName(QStringLiteral("showAnswer"));
    order->addWidget(asPupil_);
    order->addWidget(inOrder_);
    order->addWidget(newStart_);
    order->addStretch();
    order->addWidget(answer_);
    layout->addLayout(order);

    layout->addWidget(new QLabel(tr("Questions (the chosen one shows in the pupil's window):")));
    questions_ = new QListWidget;
    questions_->setObjectName(QStringLiteral("questions"));
    layout->addWidget(questions_, 3);

    layout->addWidget(new QLabel(tr("What does not fit in the window:")));
    fit_ = messageBox(QStringLiteral("fit"), 4);
    layout->addWidget(fit_, 2);
    layout->addWidget(new QLabel(tr("Figures from figures.txt:")));
    figures_ = messageBox(QStringLiteral("figures"), 2);
    layout->addWidget(figures_);

    connect(questions_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            emit questionChosen(row);
    });
    connect(inOrder_, &QRadioButton::toggled, this, &TeacherPanel::bankOrderChosen);
    connect(newStart_, &QPushButton::clicked, this, &TeacherPanel::newStartRequested);
    connect(answer_, &QCheckBox::toggled, this, &TeacherPanel::answerShown);
    showLines(figures_, {}, tr("No changes."));
    resize(520, 640);
}

void TeacherPanel::setFaults(const QStringList &faults, bool kept)
{
    if (faults.isEmpty())
        status_->setText(tr("The bank is sound."));
    else
        status_->setText(QStringLiteral("%1 %2").arg(
            faults.size() == 1 ? tr("The bank has 1 fault.") : tr("The bank has %1 faults.").arg(faults.size()),
            kept ? tr("The pupil's window shows the last sound bank.") : tr("There is no sound bank to show.")));
    showLines(faults_, faults, tr("No faults."));
}

void TeacherPanel::setQuestions(const QStringList &stems)
{
    const QSignalBlocker block(questions_);
    const int row = questions_->currentRow();
    questions_->clear();
    for (int i = 0; i < stems.size(); ++i) {
        QString stem = stems.at(i);
        if (stem.size() > 70)
            stem = stem.left(69) + QStringLiteral("…");
        questions_->addItem(QStringLiteral("%1. %2").arg(i + 1).arg(stem));
    }
    questions_->setCurrentRow(qMin(row, questions_->count() - 1));
}

void TeacherPanel::setShownQuestion(int question)
{
    const QSignalBlocker block(questions_);
    questions_->setCurrentRow(question);
}

void TeacherPanel::setFitWarnings(const QStringList &warnings)
{
    showLines(fit_, warnings, tr("Everything fits."));
}

void TeacherPanel::setFigureMessages(const QStringList &messages)
{
    showLines(figures_, messages, tr("The figures are drawn without remarks."));
}

QString TeacherPanel::faultText() const { return faults_->toPlainText(); }
QString TeacherPanel::statusText() const { return status_->text(); }
QString TeacherPanel::fitText() const { return fit_->toPlainText(); }
QString TeacherPanel::figureText() const { return figures_->toPlainText(); }

void TeacherPanel::closeEvent(QCloseEvent *event)
{
    // The pupil's window has no close button: the panel ends the preview.
    event->accept();
    QCoreApplication::quit();
}

}  // namespace velk::preview
