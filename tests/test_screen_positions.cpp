// SPDX-License-Identifier: GPL-3.0-or-later
// Where a screen reader is told the controls are, against where the X
// server shows them: the window on Xvfb (xcb), run at Qt's scale 1 and 2.
// The AT-SPI bridge reads QAccessibleInterface::rect() and the text
// interface's characterRect() as they are; both must be the screen's pixels.

#include "test_window_fixture.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QtTest>

#include <xcb/xcb.h>

using namespace velk;
using velk_test::WindowFixture;

namespace {

// The window's origin in the screen's pixels, as the X server has it.
QPoint serverOrigin(const QWidget *window)
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return QPoint(-1, -1);
    xcb_connection_t *c = x11->connection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_translate_coordinates_reply_t *reply = xcb_translate_coordinates_reply(
        c, xcb_translate_coordinates(c, xcb_window_t(window->winId()), root, 0, 0), nullptr);
    if (!reply)
        return QPoint(-1, -1);
    const QPoint origin(reply->dst_x, reply->dst_y);
    free(reply);
    return origin;
}

// Where the widget is drawn, in the screen's pixels: the window's origin on
// the server and the widget's place in the window, scaled as Qt draws it.
QRect drawnAt(const QWidget *w, qreal scale)
{
    const QPoint inWindow = w->mapTo(w->window(), QPoint(0, 0));
    const QPoint origin = serverOrigin(w->window());
    return QRect(origin + QPoint(qRound(inWindow.x() * scale), qRound(inWindow.y() * scale)),
                 QSize(qRound(w->width() * scale), qRound(w->height() * scale)));
}

// Shown and drawn; Xvfb has no window manager to make it active.
bool shown(WindowFixture &f)
{
    f.window->show();
    return QTest::qWaitForWindowExposed(f.window.get());
}

}  // namespace

class TestScreenPositions : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QAccessible::setActive(true);
    }

    void controls_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("whole");  // Qt gives an option button's circle and caption only
        QTest::newRow("window") << "" << -1 << true;
        QTest::newRow("Напред") << "Command1" << 0 << true;
        QTest::newRow("Оценяване") << "Command2" << 0 << true;
        QTest::newRow("question box") << "Text2" << 0 << true;
        QTest::newRow("help box") << "Text1" << 0 << true;
        QTest::newRow("option band") << "Frame1" << -1 << true;
        QTest::newRow("option button in the band") << "Option1" << 2 << false;
        QTest::newRow("answer strip") << "Picture1" << -1 << true;
        QTest::newRow("label") << "Label1" << 2 << true;
    }
    void controls()
    {
        QFETCH(QString, control);
        QFETCH(int, index);
        QFETCH(bool, whole);
        WindowFixture f;
        QVERIFY(shown(f));
        const qreal scale = f.window->devicePixelRatio();
        QWidget *w = control.isEmpty() ? f.window.get() : f.widget(control.toLatin1().constData(), index);
        QVERIFY(w);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
        QVERIFY(iface);
        const QRect drawn = drawnAt(w, scale);
        if (whole) {
            QTRY_COMPARE(iface->rect(), drawn);
        } else {
            QTRY_COMPARE(iface->rect().topLeft(), drawn.topLeft());
            QVERIFY(drawn.contains(iface->rect()));
            QVERIFY(iface->rect().width() > drawn.width() / 2);
            QCOMPARE(iface->rect().height(), drawn.height());
        }
    }

    // A screen reader reads a text box character by character: the first
    // character lies inside its box, at the box's scale.
    void characters()
    {
        WindowFixture f;
        QVERIFY(shown(f));
        const qreal scale = f.window->devicePixelRatio();
        QWidget *box = f.widget("Text1", 0);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(box);
        QVERIFY(iface && iface->textInterface());
        const QRect first = iface->textInterface()->characterRect(0);
        const QRect drawn = drawnAt(box, scale);
        QVERIFY2(drawn.contains(first),
                 qPrintable(QStringLiteral("%1,%2 %3x%4 outside %5,%6 %7x%8")
                                .arg(first.x())
                                .arg(first.y())
                                .arg(first.width())
                                .arg(first.height())
                                .arg(drawn.x())
                                .arg(drawn.y())
                                .arg(drawn.width())
                                .arg(drawn.height())));
        QVERIFY(first.height() >= qRound(box->fontMetrics().height() * scale) - 1);
    }

    // A point on screen finds the control drawn there.
    void childAtPoint()
    {
        WindowFixture f;
        QVERIFY(shown(f));
        const qreal scale = f.window->devicePixelRatio();
        QWidget *forward = f.widget("Command1", 0);
        QAccessibleInterface *client = QAccessible::queryAccessibleInterface(f.window->client());
        QVERIFY(client);
        QAccessibleInterface *found =
            client->childAt(drawnAt(forward, scale).center().x(), drawnAt(forward, scale).center().y());
        QVERIFY(found);
        QCOMPARE(found->object(), forward);
    }
};

QTEST_MAIN(TestScreenPositions)
#include "test_screen_positions.moc"
