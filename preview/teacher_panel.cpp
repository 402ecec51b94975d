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
    setWindowTitle(QStringLiteral("ВЕЛК - преглед за учителя: %1").arg(QFileInfo(bankPath).fileName()));
    auto *layout = new QVBoxLayout(this);

    auto *file = new QLabel(
        QStringLiteral("Банка: %1").arg(QDir::toNativeSeparators(QFileInfo(bankPath).absoluteFilePath())));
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
    asPupil_ = new QRadioButton(QStringLiteral("как ученикът"));
    inOrder_ = new QRadioButton(QStringLiteral("по ред"));
    asPupil_->setObjectName(QStringLiteral("asPupil"));
    inOrder_->setObjectName(QStringLiteral("inOrder"));
    asPupil_->setChecked(true);
    auto *group = new QButtonGroup(this);
    group->addButton(asPupil_);
    group->addButton(inOrder_);
    newStart_ = new QPushButton(QStringLiteral("Нов старт"));
    newStart_->setObjectName(QStringLiteral("newStart"));
    newStart_->setToolTip(QStringLiteral("Нов ред на въпросите и отговорите, както при ново пускане"));
    answer_ = new QCheckBox(QStringLiteral("покажи отговора"));
    answer_->setObjectName(QStringLiteral("showAnswer"));
    order->addWidget(asPupil_);
    order->addWidget(inOrder_);
    order->addWidget(newStart_);
    order->addStretch();
    order->addWidget(answer_);
    layout->addLayout(order);

    layout->addWidget(new QLabel(QStringLiteral("Въпроси (избраният се показва в прозореца на ученика):")));
    questions_ = new QListWidget;
    questions_->setObjectName(QStringLiteral("questions"));
    layout->addWidget(questions_, 3);

    layout->addWidget(new QLabel(QStringLiteral("Какво не се побира в прозореца:")));
    fit_ = messageBox(QStringLiteral("fit"), 4);
    layout->addWidget(fit_, 2);
    layout->addWidget(new QLabel(QStringLiteral("Фигури от figures.txt:")));
    figures_ = messageBox(QStringLiteral("figures"), 2);
    layout->addWidget(figures_);

    connect(questions_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            emit questionChosen(row);
    });
    connect(inOrder_, &QRadioButton::toggled, this, &TeacherPanel::bankOrderChosen);
    connect(newStart_, &QPushButton::clicked, this, &TeacherPanel::newStartRequested);
    connect(answer_, &QCheckBox::toggled, this, &TeacherPanel::answerShown);
    showLines(figures_, {}, QStringLiteral("Няма промени."));
    resize(520, 640);
}

void TeacherPanel::setFaults(const QStringList &faults, bool kept)
{
    if (faults.isEmpty())
        status_->setText(QStringLiteral("Банката е изправна."));
    else
        status_->setText(QStringLiteral("Банката има %1 %2. %3")
                             .arg(faults.size())
                             .arg(faults.size() == 1 ? QStringLiteral("грешка") : QStringLiteral("грешки"))
                             .arg(kept ? QStringLiteral("Прозорецът на ученика показва последната изправна банка.")
                                       : QStringLiteral("Няма изправна банка за показване.")));
    showLines(faults_, faults, QStringLiteral("Няма грешки."));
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
    showLines(fit_, warnings, QStringLiteral("Всичко се побира."));
}

void TeacherPanel::setFigureMessages(const QStringList &messages)
{
    showLines(figures_, messages, QStringLiteral("Фигурите са начертани без забележки."));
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
