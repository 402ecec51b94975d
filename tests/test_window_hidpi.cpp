// SPDX-License-Identifier: GPL-3.0-or-later
// The window on a screen scaled by 2 (run with QT_SCALE_FACTOR=2): the
// figure box shows the figure's double-size image pixel for pixel, from
// its top-left corner at the figure's own size; a figure without one is
// shown as it is. A second screen beside it is scaled by 1.

#include "test_window_fixture.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QtTest>

using velk_test::WindowFixture;

class TestWindowHiDpi : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        velk_test::useProgramStyle();
        WindowFixture f;
        QVERIFY2(f.window->devicePixelRatioF() == 2, "run with QT_SCALE_FACTOR=2");
    }

    // Both from files beside the bank, as the preview shows them, and from
    // the test's bank file, as the program shows them.
    void doubleSizeImagePixelForPixel_data()
    {
        QTest::addColumn<velk_test::Through>("through");
        QTest::newRow("source file") << velk_test::Through::SourceFile;
        QTest::newRow("bank file") << velk_test::Through::BankFile;
    }
    void doubleSizeImagePixelForPixel()
    {
        QFETCH(velk_test::Through, through);
        WindowFixture f(velk_test::SmallBank, through);
        QVERIFY2(f.faults.isEmpty(), qPrintable(f.faults.join('\n')));
        auto *box = f.widget<QLabel>("Picture2");
        QVERIFY(f.stepToFigure());
        // The box decodes its figure when it is first painted.
        const QImage shot = box->grab().toImage();
        // The same area as the 1× figure, two device pixels to a pixel.
        QCOMPARE(box->pixmap().devicePixelRatio(), 2.0);
        QCOMPARE(box->pixmap().deviceIndependentSize(), QSizeF(150, 100));

        QCOMPARE(shot.devicePixelRatio(), 2.0);
        const QPoint origin = box->contentsRect().topLeft() * 2;
        const QImage expected = velk_test::doubleSizeFigure();
        for (int y = 0; y < expected.height(); ++y)
            for (int x = 0; x < expected.width(); ++x)
                if (shot.pixelColor(origin + QPoint(x, y)) != expected.pixelColor(x, y))
                    QFAIL(qPrintable(QStringLiteral("device pixel %1,%2 of the figure differs").arg(x).arg(y)));
        // Nothing of it beyond its size.
        QVERIFY(shot.pixelColor(origin + QPoint(304, 100)) != velk_test::FigureColour);
        QVERIFY(shot.pixelColor(origin + QPoint(150, 204)) != velk_test::FigureColour);
    }

    void figureWithoutDoubleSize_data() { doubleSizeImagePixelForPixel_data(); }
    void figureWithoutDoubleSize()
    {
        QFETCH(velk_test::Through, through);
        QByteArray bank = velk_test::SmallBank;
        bank.replace("figure: figure.png", "figure: plain.png");
        WindowFixture f(bank, through);
        QVERIFY2(f.faults.isEmpty(), qPrintable(f.faults.join('\n')));
        auto *box = f.widget<QLabel>("Picture2");
        QVERIFY(f.stepToFigure());
        const QImage shot = box->grab().toImage();
        QCOMPARE(box->pixmap().devicePixelRatio(), 1.0);
        QCOMPARE(box->pixmap().size(), QSize(150, 100));
        const QPoint origin = box->contentsRect().topLeft() * 2;
        QCOMPARE(shot.pixelColor(origin + QPoint(10, 10)), velk_test::FigureColour);
        QCOMPARE(shot.pixelColor(origin + QPoint(11, 10)), velk_test::FigureColour);
        QCOMPARE(shot.pixelColor(origin + QPoint(290, 190)), velk_test::FigureColour);
    }

    // The window handed to a screen of another scale (a projector beside a
    // laptop) shows the image drawn for that scale at once, not only from
    // the next figure on; and again when it comes back.
    void figureFollowsTheScreensScale()
    {
        const QList<QScreen *> screens = QGuiApplication::screens();
        if (screens.size() < 2 || screens.at(1)->devicePixelRatio() != 1)
            QSKIP("needs a second screen scaled by 1 (see tests/CMakeLists.txt)");
        QScreen *laptop = screens.at(0), *projector = screens.at(1);
        WindowFixture f;
        auto *box = f.widget<QLabel>("Picture2");
        QVERIFY(f.stepToFigure());
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        QTRY_COMPARE(box->pixmap().devicePixelRatio(), 2.0);

        f.window->setScreen(projector);
        QTRY_COMPARE(box->devicePixelRatioF(), 1.0);
        QTRY_COMPARE(box->pixmap().devicePixelRatio(), 1.0);
        // The 1× image itself, not the double-size one shrunk.
        QCOMPARE(box->pixmap().size(), QSize(150, 100));

        f.window->setScreen(laptop);
        QTRY_COMPARE(box->pixmap().devicePixelRatio(), 2.0);
        QCOMPARE(box->pixmap().deviceIndependentSize(), QSizeF(150, 100));
    }
};

QTEST_MAIN(TestWindowHiDpi)
#include "test_window_hidpi.moc"
