// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The teacher's preview of a bank file: the pupil's own window over a run
// of the bank, read from the file and read again on every save, and the
// teacher's panel beside it.

#include "bank_watcher.h"
#include "engine.h"
#include "teacher_panel.h"
#include "velk_prazno.h"

#include <QElapsedTimer>
#include <QObject>

#include <memory>
#include <random>

namespace velk::preview {

// The same draws after every reload, so a save does not reshuffle the
// test; a new start draws anew.
class ReplayRandom : public Random {
public:
    void seedFromClock() override { gen_.seed(seed_); }
    float next() override { return static_cast<float>(gen_() >> 8) * (1.0f / 16777216.0f); }
    void newSeed(std::uint32_t seed) { seed_ = seed; }

private:
    std::uint32_t seed_ = 1;
    std::mt19937 gen_;
};

class Preview : public QObject, private EngineView {
    Q_OBJECT
public:
    explicit Preview(const QString &bankPath, QObject *parent = nullptr);
    ~Preview() override;

    // Both windows, the panel beside the pupil's.
    void show();

    VELK_Prazno &window() { return *window_; }
    TeacherPanel &panel() { return *panel_; }
    const Engine &engine() const { return engine_; }
    QString bankPath() const { return bankPath_; }
    QString figureDescription() const;   // figures.txt beside the bank

    // The teacher's choices, as the panel reports them.
    void chooseQuestion(int question);
    void setBankOrder(bool bankOrder);
    void newStart();
    void setAnswerShown(bool shown);

    // In the kit the pupil's window is part of the teacher's: its "Изход"
    // starts the run anew instead of ending the program.
    void setExitStartsAnew(bool anew) { exitStartsAnew_ = anew; }

    // Reads the bank file now, as a save does.
    void reload();
    // Draws the figures of figures.txt again, then reloads.
    void redrawFigures();

signals:
    // The window shows the bank as the file now holds it (or keeps the
    // last good one, when the file has faults).
    void reloaded();

private:
    // The window's events: to the run, then the teacher's marks again.
    const WindowModel &model() const override { return engine_.model(); }
    void clickOption(int index) override;
    void clickCommand1(int index) override;
    void clickCommand2(int index) override;
    void clickExit() override;
    void clickAuthor() override;
    void afterEvent();

    void filesChanged(const QStringList &files);
    void startRun(int question);
    void watchFiles();

    QString bankPath_;
    ReplayRandom random_;
    Engine engine_;
    std::unique_ptr<VELK_Prazno> window_;
    std::unique_ptr<TeacherPanel> panel_;
    BankWatcher watcher_;
    Bank lastGood_;             // as read, before a run adds the copy for the guess check
    QStringList figureFiles_;   // of the last good bank
    bool haveGoodBank_ = false;
    bool bankOrder_ = false;
    bool answerShown_ = false;
    bool exitStartsAnew_ = false;
};

}  // namespace velk::preview
