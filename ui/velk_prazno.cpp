// SPDX-License-Identifier: GPL-3.0-or-later
#include "velk_prazno.h"

#include "bank.h"
#include "memoryfigures.h"
#include "program_style.h"
#include "screen_positions.h"
#include "shape_widget.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QFileInfo>
#include <QFrame>
#include <QBuffer>
#include <QIcon>
#include <QImageReader>
#include <QLabel>
#include <QMenuBar>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTextDocument>

#include <algorithm>
#include <memory>

namespace velk {

// The band that holds the option buttons. A class of its own so that screen
// readers get it as a named group of option buttons, not as a plain frame.
class OptionGroup : public QFrame {
    Q_OBJECT
public:
    using QFrame::QFrame;
};

// The answered-indicator strip. Screen readers leave out what a plain label
// says beyond its name; as a status it says "има отговор", "верен отговор".
class AnswerStrip : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
};

namespace {

// The roles screen readers expect of the two widgets above.
QAccessibleInterface *spokenRoles(const QString &className, QObject *object)
{
    if (!object->isWidgetType())
        return nullptr;
    auto *w = static_cast<QWidget *>(object);
    if (className == QLatin1String(OptionGroup::staticMetaObject.className()))
        return new QAccessibleWidget(w, QAccessible::Grouping);
    if (className == QLatin1String(AnswerStrip::staticMetaObject.className()))
        return new QAccessibleWidget(w, QAccessible::StatusBar);
    return nullptr;
}

constexpr int ClientWidthTwips = 10905;
constexpr int ClientHeightTwips = 6945;

// The object name of a control's widget, e.g. "Text2(3)".
QString keyOf(const Control &c)
{
    const QString n = QString::fromLatin1(c.name);
    return c.index < 0 ? n : QStringLiteral("%1(%2)").arg(n).arg(c.index);
}

// Pixel rectangle of a control: both edges are rounded, so controls that
// meet in twips meet in pixels too.
QRect pixelRect(float left, float top, float width, float height)
{
    const int x = twipsToPixels(left), y = twipsToPixels(top);
    return QRect(x, y, twipsToPixels(left + width) - x, twipsToPixels(top + height) - y);
}

QRect pixelRect(const Control &c) { return pixelRect(c.left, c.top, c.width, c.height); }

// The same colour in every colour group, so a disabled control keeps it.
void paintRoles(QWidget *w, const QColor &colour, std::initializer_list<QPalette::ColorRole> roles)
{
    QPalette p = w->palette();
    for (QPalette::ColorRole role : roles)
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            p.setColor(group, role, colour);
    w->setPalette(p);
}

// Hands a widget and its children the resize Qt would send them when the
// window is first shown. A text box lays its text out for its width: without
// this, a text set before the window is shown is laid out twice, once for no
// width and again for the real one.
void settleSize(QWidget *w)
{
    if (w->testAttribute(Qt::WA_PendingResizeEvent)) {
        QResizeEvent resize(w->size(), QSize());
        QCoreApplication::sendEvent(w, &resize);
        w->setAttribute(Qt::WA_PendingResizeEvent, false);
    }
    for (QObject *child : w->children())
        if (child->isWidgetType())
            settleSize(static_cast<QWidget *>(child));
}

// Text boxes show CR LF line ends as plain line breaks.
QString displayText(const QString &text)
{
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

// An option button that stays a Tab stop of its own. A radio button in an
// exclusive group normally drops the others of its group from the Tab chain
// when it takes the focus, which would leave keyboard users only the arrows.
//
// A screen reader's Toggle action checks the button in code, with no click:
// the button would show a choice the engine never heard of. The window
// checks buttons only with signals blocked, so a check from elsewhere is
// handed on as a click, once the toggle is done.
class OptionButton : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    void focusInEvent(QFocusEvent *event) override { QWidget::focusInEvent(event); }

    // Not called for a click, which checks through nextCheckState().
    void checkStateSet() override
    {
        QRadioButton::checkStateSet();
        if (signalsBlocked() || !isChecked())
            return;
        // click() does nothing on a locked button.
        QMetaObject::invokeMethod(this, &QAbstractButton::click, Qt::QueuedConnection);
    }
};

// An image read by the format its name gives, and by its content only if
// that fails. Qt's own detection asks every image plugin whether it can
// read the file, which loads them all (QtSvg among them), even when the
// format is given.
QPixmap readPixmap(const QString &path)
{
    // A figure of the test's bank file is held in memory, any other is a file.
    QByteArray held = memoryFigure(path);
    QBuffer buffer(&held);
    auto reader = [&](const QByteArray &format) {
        if (held.isNull())
            return std::make_unique<QImageReader>(path, format);
        buffer.close();
        return std::make_unique<QImageReader>(&buffer, format);
    };
    auto named = reader(QFileInfo(path).suffix().toLatin1());
    named->setAutoDetectImageFormat(false);
    QImage image = named->read();
    if (image.isNull())
        image = reader(QByteArray())->read();
    return QPixmap::fromImage(std::move(image));
}

// A figure for a screen with `ratio` device pixels per pixel. Above 1 the
// image drawn at twice the size is taken where there is one: it covers the
// same area as the figure, two device pixels for each pixel, so it is shown
// sharp instead of blown up.
QPixmap figurePixmap(const QString &path, qreal ratio)
{
    if (path.isEmpty())
        return QPixmap();
    if (ratio > 1) {
        QPixmap twice = readPixmap(doubleSizeName(path));
        if (!twice.isNull()) {
            twice.setDevicePixelRatio(2);
            return twice;
        }
    }
    return readPixmap(path);
}

// The figure box decodes its figure when it is first painted: start-up
// decodes nothing before the window is on screen, and a figure that is
// never shown is never decoded. A paint on a screen of another scale than
// the one the image was picked for (the window moved from a laptop to a
// projector, or the screen's scale was changed) picks it again: Qt paints
// the whole window anew at once when that happens.
class FigureBox : public QLabel {
public:
    using QLabel::QLabel;

    void setFigure(const QString &path)
    {
        clear();
        path_ = path;
        pickedRatio_ = 0;
        if (!path.isEmpty())
            update();
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        const qreal ratio = devicePixelRatioF();
        if (!path_.isEmpty() && (pickedRatio_ == 0 || (ratio > 1) != (pickedRatio_ > 1))) {
            pickedRatio_ = ratio;
            // Shown at its own size from the top-left corner; a figure that
            // cannot be read leaves the box empty.
            const QPixmap figure = figurePixmap(path_, ratio);
            // This paint draws it: setPixmap's own update would only
            // paint the box a second time.
            const bool held = testAttribute(Qt::WA_UpdatesDisabled);
            setAttribute(Qt::WA_UpdatesDisabled, true);
            if (figure.isNull())
                clear();
            else
                setPixmap(figure);
            setAttribute(Qt::WA_UpdatesDisabled, held);
        }
        QLabel::paintEvent(event);
    }

private:
    QString path_;            // the figure shown
    qreal pickedRatio_ = 0;   // the scale its image was picked for; 0: not yet
};

}  // namespace

// Not QIcon::addFile, which sniffs each file's format (see readPixmap()).
static QIcon programIcon()
{
    QIcon icon;
    icon.addPixmap(readPixmap(QStringLiteral(":/ui/icons/velk-16.png")));
    icon.addPixmap(readPixmap(QStringLiteral(":/ui/icons/velk-32.png")));
    return icon;
}

int twipsToPixels(float twips) { return qRound(twips / 15.0f); }

void prepareApplication(QApplication &app)
{
    app.setStyle(new ProgramStyle);
    // The program icon comes with the window's first paint (see event()).
}

bool VELK_Prazno::event(QEvent *event)
{
    // Decoding the icon is no reason to keep the pupil waiting for the
    // window: it is set once the window has been painted, and the task bar
    // shows it a moment later.
    if (event->type() == QEvent::Paint && !iconRequested_) {
        iconRequested_ = true;
        QMetaObject::invokeMethod(
            this, [] { QApplication::setWindowIcon(programIcon()); }, Qt::QueuedConnection);
    }
    return QMainWindow::event(event);
}

VELK_Prazno::VELK_Prazno(EngineView &engine, QWidget *parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      engine_(engine)
{
    setObjectName(QStringLiteral("VELK_Prazno"));

    // Two commands straight on the bar, without submenus or shortcuts.
    exitAction_ = menuBar()->addAction(QStringLiteral("Изход"));
    authorAction_ = menuBar()->addAction(QStringLiteral("Автор"));
    connect(exitAction_, &QAction::triggered, this, [this] {
        engine_.clickExit();
        afterEvent();
    });
    connect(authorAction_, &QAction::triggered, this, [this] {
        engine_.clickAuthor();
        afterEvent();
    });

    build();
    mirror();

    const QSize clientSize(twipsToPixels(ClientWidthTwips), twipsToPixels(ClientHeightTwips));
    client_->setFixedSize(clientSize);
    setFixedSize(clientSize.width(), clientSize.height() + menuBar()->sizeHint().height());
    if (const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen()) {
        const QRect area = s->availableGeometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
}

void VELK_Prazno::build()
{
    static const bool rolesInstalled = (QAccessible::installFactory(spokenRoles), true);
    Q_UNUSED(rolesInstalled);
    installScreenPositions();   // asked first, it takes what the roles made

    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("client"));
    client_->setAutoFillBackground(true);
    paintRoles(client_, QColor(LightBlue), {QPalette::Window});
    client_->setFont(QFont(QStringLiteral("Times New Roman"), 12));
    setCentralWidget(client_);

    options_ = new QButtonGroup(this);
    options_->setExclusive(true);
    // Only a pupil's click reaches the engine; checking a button in code
    // raises clicked() neither here nor anywhere else.
    connect(options_, &QButtonGroup::idClicked, this, [this](int id) {
        engine_.clickOption(id);
        afterEvent();
    });

    const WindowModel &m = engine_.model();
    // The bars first, below every other control.
    for (const Control *c : m.controls())
        if (c->kind == Kind::Shape)
            barHolder(*c);
    // A control that the first position does not show gets its widget when
    // it is first shown: start-up builds only what the pupil sees.
    for (const Control *c : m.controls())
        if (c->visible || c->kind == Kind::Shape || c->kind == Kind::Frame)
            widgets_.insert(c, createControl(*c));
    // The window opens with the focus on the first Tab stop.
    if (QWidget *first = setTabOrder())
        first->setFocus();
}

QWidget *VELK_Prazno::widgetOf(const Control &c)
{
    QWidget *w = widgets_.value(&c);
    if (!w) {
        w = createControl(c);
        widgets_.insert(&c, w);
        setTabOrder();
        mirrorControl(c, w);
    }
    return w;
}

// The row that holds the parts of one bar, across the client area: screen
// readers meet the bar once, by its name, and not its parts.
QWidget *VELK_Prazno::barHolder(const Control &part)
{
    if (QWidget *bar = bars_.value(part.role))
        return bar;
    auto *bar = new QWidget(client_);
    bar->setObjectName(part.role == Role::PositionBar ? QStringLiteral("positionBar")
                       : part.role == Role::AnsweredBar ? QStringLiteral("answeredBar")
                                                        : QStringLiteral("bar"));
    const QRect r = pixelRect(part);
    bar->setGeometry(0, r.y(), twipsToPixels(ClientWidthTwips), r.height());
    bar->setFocusPolicy(Qt::NoFocus);
    bars_.insert(part.role, bar);
    return bar;
}

QWidget *VELK_Prazno::createControl(const Control &c)
{
    QWidget *w = nullptr;
    switch (c.kind) {
    case Kind::Label: {
        auto *label = new QLabel(client_);
        label->setAutoFillBackground(true);
        label->setWordWrap(true);
        label->setAlignment(c.centred ? Qt::AlignHCenter | Qt::AlignTop : Qt::AlignLeft | Qt::AlignTop);
        w = label;
        break;
    }
    case Kind::Command: {
        auto *button = new QPushButton(client_);
        button->setAutoDefault(false);
        const int index = c.index;
        if (c.role == Role::TestButton)
            connect(button, &QPushButton::clicked, this, [this, index] {
                engine_.clickCommand1(index);
                afterEvent();
            });
        else if (c.role == Role::GradingButton)
            connect(button, &QPushButton::clicked, this, [this, index] {
                engine_.clickCommand2(index);
                afterEvent();
            });
        w = button;
        break;
    }
    case Kind::TextBox: {
        auto *box = new QPlainTextEdit(client_);
        box->setReadOnly(true);
        // Keyboard users can still move through and select the text.
        box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        box->setTabChangesFocus(true);
        box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        if (c.narrowColumn) {
            // In a column of a few dozen pixels a fixed scroll bar and the
            // usual margins would leave room for one letter a line.
            box->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
            box->document()->setDocumentMargin(1);
        }
        box->setFocusPolicy(Qt::StrongFocus);
        paintRoles(box, QApplication::palette().color(QPalette::Window), {QPalette::Window});
        w = box;
        break;
    }
    case Kind::Frame: {
        frame_ = new OptionGroup(client_);
        frame_->setFrameShape(QFrame::NoFrame);
        frame_->setAutoFillBackground(true);
        w = frame_;
        break;
    }
    case Kind::Option: {
        auto *option = new OptionButton(frame_ ? static_cast<QWidget *>(frame_) : client_);
        option->setAutoFillBackground(true);
        option->setFocusPolicy(Qt::StrongFocus);
        options_->addButton(option, c.index);
        w = option;
        break;
    }
    case Kind::Picture: {
        auto *box = c.role == Role::FigureBox     ? new FigureBox(client_)
                    : c.role == Role::AnswerStrip ? new AnswerStrip(client_)
                                                  : new QLabel(client_);
        box->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        box->setLineWidth(2);
        box->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        box->setAutoFillBackground(true);
        box->setFocusPolicy(Qt::StrongFocus);
        paintRoles(box, QApplication::palette().color(QPalette::Window), {QPalette::Window});
        if (c.role == Role::FigureBox)
            figureBox_ = box;
        w = box;
        break;
    }
    case Kind::Shape:
        w = new ShapeWidget(barHolder(c));
        break;
    }
    w->setObjectName(keyOf(c));
    if (c.kind != Kind::Shape)
        w->setGeometry(pixelRect(c));
    if (c.kind == Kind::TextBox)
        settleSize(w);
    return w;
}

QWidget *VELK_Prazno::setTabOrder()
{
    QList<const Control *> order;
    for (const Control *c : engine_.model().controls())
        if (c->tabIndex >= 0)
            order << c;
    std::stable_sort(order.begin(), order.end(),
                     [](const Control *a, const Control *b) { return a->tabIndex < b->tabIndex; });
    QWidget *first = nullptr, *previous = nullptr;
    for (const Control *c : order) {
        QWidget *w = widgets_.value(c);
        if (!w)
            continue;
        if (previous)
            QWidget::setTabOrder(previous, w);
        else
            first = w;
        previous = w;
    }
    firstTabStop_ = first;
    return first;
}

QWidget *VELK_Prazno::widgetFor(const char *name, int index)
{
    for (const Control *c : engine_.model().controls())
        if (c->index == index && qstrcmp(c->name, name) == 0)
            return widgetOf(*c);
    return nullptr;
}

void VELK_Prazno::afterEvent()
{
    mirror();
    if (engine_.model().exitRequested) {
        close();
        QCoreApplication::quit();
    }
}

// Copies one control's state from the model onto its widget.
void VELK_Prazno::mirrorControl(const Control &c, QWidget *w)
{
    const QColor colour(c.colour);
    const bool colourChanged = shownColour_.value(w) != c.colour;
    switch (c.kind) {
    case Kind::Label: {
        auto *label = static_cast<QLabel *>(w);
        if (label->text() != c.text)
            label->setText(c.text);
        if (colourChanged && colour.isValid())
            paintRoles(w, colour, {QPalette::Window});
        break;
    }
    case Kind::Command: {
        auto *button = static_cast<QPushButton *>(w);
        if (button->text() != c.text)
            button->setText(c.text);
        if (colourChanged && colour.isValid())
            paintRoles(w, colour, {QPalette::Button});
        break;
    }
    case Kind::TextBox: {
        // Rewriting an unchanged text would lose the reader's place.
        if (shownText_.value(w) != c.text || !shownText_.contains(w)) {
            static_cast<QPlainTextEdit *>(w)->setPlainText(displayText(c.text));
            shownText_.insert(w, c.text);
        }
        break;
    }
    case Kind::Frame:
    case Kind::Picture:
        if (colourChanged && colour.isValid())
            paintRoles(w, colour, {QPalette::Window});
        break;
    case Kind::Option:
        if (static_cast<QRadioButton *>(w)->text() != c.text)
            static_cast<QRadioButton *>(w)->setText(c.text);
        if (colourChanged && colour.isValid()) {
            paintRoles(w, colour, {QPalette::Window, QPalette::Button});
            // Locked in review, the caption keeps its usual ink: the greyed
            // text of a disabled button is hard to read on red.
            QPalette p = w->palette();
            for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText})
                p.setColor(QPalette::Disabled, role, p.color(QPalette::Active, role));
            w->setPalette(p);
        }
        break;
    case Kind::Shape: {
        auto *shape = static_cast<ShapeWidget *>(w);
        const QRect r = pixelRect(c);
        const int barTop = shape->parentWidget()->y();
        shape->setGeometry(r.x(), r.y() - barTop, r.width(), r.height());
        if (colour.isValid())
            shape->setFill(colour);
        // A part the formulas shrink to nothing is not drawn at all.
        shape->setHidden(!c.visible || r.width() <= 0);
        break;
    }
    }
    shownColour_.insert(w, c.colour);
    // What screen readers say comes from the model as it is; a bar is
    // spoken once, by the row that holds its parts.
    QWidget *spoken = c.kind == Kind::Shape ? w->parentWidget() : w;
    if (spoken->accessibleName() != c.accessibleName)
        spoken->setAccessibleName(c.accessibleName);
    if (spoken->accessibleDescription() != c.accessibleDescription)
        spoken->setAccessibleDescription(c.accessibleDescription);
    if (w->isEnabled() != c.enabled)
        w->setEnabled(c.enabled);
    if (c.kind != Kind::Shape && w->isHidden() == c.visible)
        w->setHidden(!c.visible);
}

void VELK_Prazno::rereadFigure()
{
    shownFigure_.clear();
    if (figureBox_)
        static_cast<FigureBox *>(figureBox_)->setFigure(QString());
    mirror();
}

void VELK_Prazno::mirror()
{
    const WindowModel &m = engine_.model();
    // A control about to be locked or hidden under the pupil's focus
    // (grading locks its own button) hands the focus to the first Tab stop,
    // the help and review box, before Qt passes it along the Tab chain: the
    // pupil, and a screen reader, start the review at its top, where the
    // score is said, and a screen reader hears one move, not two.
    if (QWidget *focus = QApplication::focusWidget()) {
        for (const Control *c : m.controls())
            if (widgets_.value(c) == focus && (!c->enabled || !c->visible) && firstTabStop_
                && firstTabStop_ != focus)
                firstTabStop_->setFocus(Qt::OtherFocusReason);
    }

    if (windowTitle() != m.caption)
        setWindowTitle(m.caption);

    for (const Control *c : m.controls()) {
        if (QWidget *w = widgets_.value(c))
            mirrorControl(*c, w);
        else if (c->visible)
            widgetOf(*c);   // built and mirrored the first time it is shown
    }

    // Checked state: set in code with signals held back, so only a pupil's
    // click ever reaches the answer handler.
    int checked = -1;
    for (int b = 0; b < 5; ++b)
        if (m.Option1[b].checked)
            checked = b;
    const QSignalBlocker blockGroup(options_);
    const QList<QAbstractButton *> buttons = options_->buttons();
    for (QAbstractButton *b : buttons)
        b->blockSignals(true);
    if (checked < 0) {
        // An exclusive group refuses to uncheck its last button.
        options_->setExclusive(false);
        for (QAbstractButton *b : buttons)
            b->setChecked(false);
        options_->setExclusive(true);
    } else if (QAbstractButton *b = options_->button(checked)) {
        b->setChecked(true);
    }
    for (QAbstractButton *b : buttons) {
        b->blockSignals(false);
        b->setFocusPolicy(Qt::StrongFocus);   // checking may have narrowed it
    }

    if (m.figure != shownFigure_ && figureBox_) {
        static_cast<FigureBox *>(figureBox_)->setFigure(m.figure);
        shownFigure_ = m.figure;
    }

}

}  // namespace velk

#include "velk_prazno.moc"
