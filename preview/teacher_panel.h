// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The teacher's panel beside the pupil's window: the bank's faults, the
// list of questions, the order the window shows them in, the answer on
// request and what does not fit the window's boxes. It shows what it is
// given and reports the teacher's choices; the preview acts on them.

#include <QWidget>

class QCheckBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace velk::preview {

class TeacherPanel : public QWidget {
    Q_OBJECT
public:
    explicit TeacherPanel(const QString &bankPath, QWidget *parent = nullptr);

    // What the window shows: "" when the file is sound, else the fault
    // lines; `kept` when the window keeps an earlier good bank.
    void setFaults(const QStringList &faults, bool kept);
    void setQuestions(const QStringList &stems);   // by bank number
    void setShownQuestion(int question);
    void setFitWarnings(const QStringList &warnings);
    void setFigureMessages(const QStringList &messages);

    QString faultText() const;
    QString statusText() const;
    QString fitText() const;
    QString figureText() const;

signals:
    void questionChosen(int question);
    void bankOrderChosen(bool bankOrder);   // false: as a pupil gets it
    void newStartRequested();
    void answerShown(bool shown);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QLabel *status_;
    QPlainTextEdit *faults_;
    QListWidget *questions_;
    QRadioButton *asPupil_;
    QRadioButton *inOrder_;
    QPushButton *newStart_;
    QCheckBox *answer_;
    QPlainTextEdit *fit_;
    QPlainTextEdit *figures_;
};

}  // namespace velk::preview
