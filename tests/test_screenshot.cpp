// SPDX-License-Identifier: GPL-3.0-or-later
// The real window on a real X server (Xvfb): what reaches the screen has the
// designed size and the colours that tell the pupil how the test stands.
// With VELK_SCREENSHOT_DIR set, every shot is also saved there as PNG.

#include "test_window_fixture.h"

#include <QApplication>
#include <QMenuBar>
#include <QScreen>
#include <QtTest>

using namespace velk;
using velk_test::WindowFixture;
using velk_test::GreenColour;
using velk_test::LightBlueColour;
using velk_test::RedColour;

namespace {

// The window as the X server shows it now. Every colour check grabs anew
// until the server has drawn what is expected (QTRY_*), so a slow machine
// only makes it wait longer.
QImage grab(WindowFixture &f)
{
    VELK_Prazno &win = *f.window;
    return win.screen()->grabWindow(win.winId()).toImage();
}

QColor at(WindowFixture &f, QWidget *w, QPoint inside)
{
    return grab(f).pixelColor(w->mapTo(w->window(), inside));
}

// With VELK_SCREENSHOT_DIR set, keeps the window as it is now.
void keep(WindowFixture &f, const QString &name)
{
    const QByteArray dir = qgetenv("VELK_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        grab(f).save(QString::fromLocal8Bit(dir) + '/' + name + ".png");
}

}  // namespace

class TestScreenshot : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X server (run through xvfb-run with QT_QPA_PLATFORM=xcb)");
        velk_test::useProgramStyle();
    }

    void realWindowSizesAndColours()
    {
        WindowFixture f;
        QVERIFY2(f.faults.isEmpty(), qPrintable(f.faults.join('\n')));
        VELK_Prazno &win = *f.window;
        // Xvfb runs no window manager to make it active: shown is enough.
        win.show();
        QVERIFY(QTest::qWaitForWindowExposed(&win));

        QWidget *client = win.client();
        const int menu = client->mapTo(&win, QPoint(0, 0)).y();
        QVERIFY(menu > 0);
        QCOMPARE(client->mapTo(&win, QPoint(0, 0)).x(), 0);
        QCOMPARE(grab(f).size(), QSize(727, menu + 463));
        QCOMPARE(win.frameGeometry().center(), win.screen()->availableGeometry().center());

        QWidget *strip = f.widget("Picture1");
        const QPoint mid = strip->rect().center();
        QTRY_COMPARE(at(f, client, QPoint(2, 2)), LightBlueColour);
        QTRY_COMPARE(at(f, client, QPoint(726, 462)), LightBlueColour);
        QTRY_COMPARE(at(f, f.widget("Label1", 0), QPoint(3, 3)), QColor(0xFF, 0xC0, 0x80));
        QTRY_COMPARE(at(f, f.widget("Frame1"), QPoint(2, 2)), QColor(0x80, 0x80, 0xFF));
        QTRY_COMPARE(at(f, strip, mid), RedColour);
        QCOMPARE(f.visibleOptions(), 5);   // the narrow fifth column is in use
        QTRY_COMPARE(at(f, f.widget("Option1", 4), QPoint(37, 1)), GreenColour);
        keep(f, "start");

        // Position 0 right, position 1 wrong.
        const int right0 = f.keyButton();
        QTest::mouseClick(f.widget("Option1", right0), Qt::LeftButton);
        QTRY_COMPARE(at(f, strip, mid), GreenColour);
        keep(f, "answered");
        QTest::mouseClick(f.widget("Command1", 0), Qt::LeftButton);
        const int key1 = f.keyButton();
        const int wrong1 = (key1 + 1) % f.visibleOptions();
        QTest::mouseClick(f.widget("Option1", wrong1), Qt::LeftButton);
        QTest::mouseClick(f.widget("Command1", 0), Qt::LeftButton);
        keep(f, "last-position-figure");

        QTest::mouseClick(f.widget("Command2", 0), Qt::LeftButton);
        QWidget *rightButton = f.widget("Option1", right0);
        QTRY_COMPARE(at(f, rightButton, QPoint(rightButton->width() - 2, 1)), GreenColour);
        QTRY_COMPARE(at(f, strip, mid), GreenColour);
        keep(f, "review-right");

        QTest::mouseClick(f.widget("Command2", 1), Qt::LeftButton);
        QWidget *keyButton = f.widget("Option1", key1);
        QWidget *chosenButton = f.widget("Option1", wrong1);
        QTRY_COMPARE(at(f, keyButton, QPoint(keyButton->width() - 2, 1)), GreenColour);
        QTRY_COMPARE(at(f, chosenButton, QPoint(chosenButton->width() - 2, 1)), RedColour);
        QTRY_COMPARE(at(f, strip, mid), RedColour);
        keep(f, "review-wrong");
    }
};

QTEST_MAIN(TestScreenshot)
#include "test_screenshot.moc"
