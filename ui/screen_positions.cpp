// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen_positions.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWindow>

#include <cmath>

namespace velk {

namespace {

// The factor between Qt's pixels and the screen's where a screen reader
// gets Qt's: on X11, Qt's whole scaling; elsewhere (Windows converts them
// itself, the tests' offscreen screens have no screen reader) none.
qreal wrongBy(const QWindow *window, const QScreen **screen)
{
    static const bool bridgeTakesQtPixels = QGuiApplication::platformName() == QLatin1String("xcb");
    *screen = window && window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!bridgeTakesQtPixels || !*screen)
        return 1.0;
    return (*screen)->devicePixelRatio();
}

QPoint scaled(const QPoint &p, const QPoint &origin, qreal f)
{
    // A scaled screen keeps its origin; positions grow away from it.
    return origin
        + QPoint(int(std::lround((p.x() - origin.x()) * f)), int(std::lround((p.y() - origin.y()) * f)));
}

QPoint toQtPixels(const QPoint &p, const QWindow *window)
{
    const QScreen *screen = nullptr;
    const qreal f = wrongBy(window, &screen);
    if (f == 1.0)
        return p;
    const QPoint origin = screen->geometry().topLeft();
    return scaled(p, origin, 1.0 / f);
}

// The interface Qt made for an object, with its rectangles in the screen's
// pixels; every other question goes to it unchanged.
class ScreenPixels : public QAccessibleInterface, public QAccessibleTextInterface {
public:
    explicit ScreenPixels(QAccessibleInterface *qt) : qt_(qt), qtId_(QAccessible::uniqueId(qt)) {}
    ~ScreenPixels() override
    {
        // Qt's interface is in its cache under an id of its own; it goes
        // with this one.
        if (QAccessible::accessibleInterface(qtId_) == qt_)
            QAccessible::deleteAccessibleInterface(qtId_);
    }

    bool isValid() const override { return qt_->isValid(); }
    QObject *object() const override { return qt_->object(); }
    QWindow *window() const override { return qt_->window(); }
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        return qt_->relations(match);
    }
    QAccessibleInterface *focusChild() const override { return qt_->focusChild(); }
    // Qt looks for the child whose rect() holds the point: the children's
    // rectangles are the screen's too.
    QAccessibleInterface *childAt(int x, int y) const override { return qt_->childAt(x, y); }
    QAccessibleInterface *parent() const override { return qt_->parent(); }
    QAccessibleInterface *child(int index) const override { return qt_->child(index); }
    int childCount() const override { return qt_->childCount(); }
    int indexOfChild(const QAccessibleInterface *child) const override { return qt_->indexOfChild(child); }
    QString text(QAccessible::Text t) const override { return qt_->text(t); }
    void setText(QAccessible::Text t, const QString &text) override { qt_->setText(t, text); }
    QRect rect() const override { return toScreenPixels(qt_->rect(), window()); }
    QAccessible::Role role() const override { return qt_->role(); }
    QAccessible::State state() const override { return qt_->state(); }
    QColor foregroundColor() const override { return qt_->foregroundColor(); }
    QColor backgroundColor() const override { return qt_->backgroundColor(); }
    void virtual_hook(int id, void *data) override { qt_->virtual_hook(id, data); }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return text_() ? static_cast<QAccessibleTextInterface *>(this) : nullptr;
        return qt_->interface_cast(type);
    }

    // The text interface, with the rectangle of a character and the point
    // asked about in the screen's pixels.
    void selection(int i, int *start, int *end) const override { text_()->selection(i, start, end); }
    int selectionCount() const override { return text_()->selectionCount(); }
    void addSelection(int start, int end) override { text_()->addSelection(start, end); }
    void removeSelection(int i) override { text_()->removeSelection(i); }
    void setSelection(int i, int start, int end) override { text_()->setSelection(i, start, end); }
    int cursorPosition() const override { return text_()->cursorPosition(); }
    void setCursorPosition(int position) override { text_()->setCursorPosition(position); }
    QString text(int start, int end) const override { return text_()->text(start, end); }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int *start,
                             int *end) const override
    {
        return text_()->textBeforeOffset(offset, type, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int *start,
                            int *end) const override
    {
        return text_()->textAfterOffset(offset, type, start, end);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int *start, int *end) const override
    {
        return text_()->textAtOffset(offset, type, start, end);
    }
    int characterCount() const override { return text_()->characterCount(); }
    QRect characterRect(int offset) const override
    {
        return toScreenPixels(text_()->characterRect(offset), window());
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        return text_()->offsetAtPoint(toQtPixels(point, window()));
    }
    void scrollToSubstring(int start, int end) override { text_()->scrollToSubstring(start, end); }
    QString attributes(int offset, int *start, int *end) const override
    {
        return text_()->attributes(offset, start, end);
    }

private:
    QAccessibleTextInterface *text_() const { return qt_->textInterface(); }

    QAccessibleInterface *qt_;
    QAccessible::Id qtId_;
};

bool askingQt = false;

QAccessibleInterface *screenPixels(const QString &, QObject *object)
{
    if (askingQt || !object || !object->isWidgetType())
        return nullptr;
    // The interface Qt (or a factory installed before this one) makes.
    askingQt = true;
    QAccessibleInterface *qt = QAccessible::queryAccessibleInterface(object);
    askingQt = false;
    return qt ? new ScreenPixels(qt) : nullptr;
}

}  // namespace

QRect toScreenPixels(const QRect &rect, const QWindow *window)
{
    const QScreen *screen = nullptr;
    const qreal f = wrongBy(window, &screen);
    if (f == 1.0 || rect.isNull())
        return rect;
    const QPoint origin = screen->geometry().topLeft();
    const QPoint topLeft = scaled(rect.topLeft(), origin, f);
    const QPoint end = scaled(rect.topLeft() + QPoint(rect.width(), rect.height()), origin, f);
    return QRect(topLeft, QSize(end.x() - topLeft.x(), end.y() - topLeft.y()));
}

void installScreenPositions()
{
    // Only the bridge that takes Qt's pixels needs it.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    static const bool installed = (QAccessible::installFactory(screenPixels), true);
    Q_UNUSED(installed);
}

}  // namespace velk
