// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A plain model of the main window VELK_Prazno: every property the engine
// drives, for every control. The window mirrors it onto its widgets after
// each event; tests read it directly.

#include <QList>
#include <QString>

namespace velk {

enum class Kind { Label, Command, TextBox, Frame, Option, Picture, Shape };

// What the window does with a control beyond what its kind says. The window
// acts on this alone, never on a control's name or size.
enum class Role {
    None,
    TestButton,     // Forward and Back of the test: a click is clickCommand1(index)
    GradingButton,  // grading and the review's Forward and Back: clickCommand2(index)
    PositionBar,    // a part of the position bar
    AnsweredBar,    // a part of the answered bar
    FigureBox,      // shows WindowModel::figure
    AnswerStrip,    // says in its description whether the position is answered
};

struct Control {
    Kind kind = Kind::Label;
    const char *name = "";      // control name, e.g. "Text2"
    int index = -1;             // array index, -1 for a single control
    // Twips: options from the top-left of Frame1, all else from the client area.
    float left = 0, top = 0, width = 0, height = 0;
    QString text;               // caption of labels, buttons and options; text of text boxes
    QString colour;             // background, face or fill as #RRGGBB; empty = default look
    bool visible = true;
    bool enabled = true;
    bool checked = false;       // option buttons
    bool centred = false;       // labels with centred text

    Role role = Role::None;
    bool narrowColumn = false;  // a text box too narrow for a fixed scroll bar and wide margins
    int tabIndex = -1;          // place in the Tab order; -1 = none of its own
    // What a screen reader says: the name (empty = the caption) and the
    // state in words. Both parts of a bar carry the bar's name and description.
    QString accessibleName;
    QString accessibleDescription;
};

struct WindowModel {
    QString caption;            // the window's title line

    Control Label1[5];          // 0 title, 1 result, 2 answered count, 3 guess check, 4 fixed caption
    Control Command1[2];        // 0 Forward, 1 Back
    Control Command2[3];        // 0 grading, 1 review Forward, 2 review Back
    Control Text2[7];           // 0 stem, 1..5 options, 6 completed phrase
    Control Frame1;             // holds the option buttons
    Control Option1[5];
    Control Picture1;           // answered-indicator strip
    Control Picture2;           // figure box
    Control Shape1[2];          // position bar: filled, remaining
    Control Shape2[2];          // answered bar: filled, remaining
    Control Text1;              // help and review box, Text1(0)

    QString figure;             // image shown in Picture2: resource path, empty = none
    bool exitRequested = false; // "Изход" was chosen: the window closes at once

    // Every control, in the order the window creates them (Frame1 before
    // the option buttons it holds).
    QList<Control *> controls();
    QList<const Control *> controls() const;
};

// The window as designed: geometry, captions, colours, placeholders, help
// text and visibility before start-up runs.
WindowModel designModel();

// The 25-line help text that Text1(0) shows at start, CR LF after each line.
QString helpText();

// Colours the engine writes.
inline const QString Red = QStringLiteral("#FF0000");
inline const QString Green = QStringLiteral("#00FF00");
inline const QString LightBlue = QStringLiteral("#C0C0FF");  // the window background

}  // namespace velk
