// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window VELK_Prazno: widgets built from the engine's window model,
// mirrored from it after every event, and the events handed to the engine.

#include "engine_view.h"

#include <QHash>
#include <QMap>
#include <QMainWindow>

class QAction;
class QApplication;
class QButtonGroup;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QRadioButton;

namespace velk {

class ShapeWidget;

// Style and settings the window is designed for; call once, before any
// window is created.
void prepareApplication(QApplication &app);

// Twips to device-independent pixels (15 twips make a pixel at 96 dpi).
int twipsToPixels(float twips);

class VELK_Prazno : public QMainWindow {
    Q_OBJECT
public:
    explicit VELK_Prazno(EngineView &engine, QWidget *parent = nullptr);

    // Copies the engine's model onto the widgets.
    void mirror();
    // Reads the shown figure from its file again, for a file changed since.
    void rereadFigure();

    QAction *exitAction() const { return exitAction_; }
    QAction *authorAction() const { return authorAction_; }
    QWidget *client() const { return client_; }

    // The widget of a control, e.g. widgetFor("Text2", 3); nullptr if none.
    // A control that has not been shown yet gets its widget now, hidden.
    QWidget *widgetFor(const char *name, int index = -1);

protected:
    bool event(QEvent *event) override;

private:
    void build();
    QWidget *widgetOf(const Control &c);
    QWidget *createControl(const Control &c);
    void mirrorControl(const Control &c, QWidget *w);
    QWidget *barHolder(const Control &part);
    QWidget *setTabOrder();   // links the widgets built so far; the first
    void afterEvent();

    EngineView &engine_;
    QWidget *client_ = nullptr;
    QFrame *frame_ = nullptr;
    QButtonGroup *options_ = nullptr;
    QMap<Role, QWidget *> bars_;         // one holder per bar, spoken as the bar
    QLabel *figureBox_ = nullptr;
    QAction *exitAction_ = nullptr;
    QAction *authorAction_ = nullptr;
    QHash<const Control *, QWidget *> widgets_;   // only controls shown so far
    QHash<QWidget *, QString> shownText_; // model text last put into a text box
    QHash<QWidget *, QString> shownColour_;
    QString shownFigure_;
    QWidget *firstTabStop_ = nullptr;    // the help and review box
    bool iconRequested_ = false;
};

}  // namespace velk
