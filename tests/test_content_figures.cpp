// SPDX-License-Identifier: GPL-3.0-or-later
// The figure generator: a description draws where its coordinates say,
// with one scale for both axes, at twice the size as sharp as the
// resolution allows, texts that touch something are found, and every
// mistake in a description is named with its line.

#include "bank.h"
#include "figgen.h"
#include "figure_diff.h"

#include <QFile>

#include <QtTest>

namespace {

figgen::Figure only(const QString &text)
{
    const figgen::Description d = figgen::parse("t.txt", text);
    if (!d.faults.isEmpty() || d.figures.size() != 1)
        qWarning() << d.faults;
    return d.figures.value(0);
}

bool inkAt(const QImage &image, int x, int y)
{
    // Anti-aliased lines: look at the pixel and its neighbours.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (qGray(image.pixel(x + dx, y + dy)) < 140)
                return true;
    return false;
}

// A figure of the geometry bank as figures.txt describes it.
figgen::Figure shippedFigure(const QString &file)
{
    QFile text(QStringLiteral(VELK_SOURCE_DIR "/content/geometry/figures.txt"));
    if (!text.open(QIODevice::ReadOnly))
        return {};
    const figgen::Description d = figgen::parse("figures.txt", QString::fromUtf8(text.readAll()));
    for (const figgen::Figure &f : d.figures)
        if (f.file == file)
            return f;
    return {};
}

// The edits a figure's description can suffer: its first segment (or side
// of a polygon) left out, or its first point labelled on a given side
// getting its name on the opposite side.
bool edit(figgen::Figure *f, const QString &change)
{
    for (int i = 0; i < f->steps.size(); ++i) {
        figgen::Command &command = f->steps[i].command;
        if (change == "segment removed") {
            auto *path = std::get_if<figgen::Path>(&command);
            if (path && path->kind == figgen::Path::Segment) {
                f->steps.removeAt(i);
                return true;
            }
            if (path && path->kind == figgen::Path::Polygon) {
                // The closed line loses its side from the last point to the first.
                path->kind = figgen::Path::Segment;
                const QStringList points = path->points;
                f->steps.removeAt(i);
                for (int p = 1; p < points.size(); ++p)
                    f->steps.insert(i, {0, figgen::Path{figgen::Path::Segment, {points.at(p - 1), points.at(p)}}});
                return true;
            }
        }
        auto *point = std::get_if<figgen::Point>(&command);
        if (change == "label moved" && point && point->label.kind == figgen::Place::Beside
            && !point->label.dir.isNull()) {
            point->label.dir = -point->label.dir;
            return true;
        }
    }
    return false;
}

}  // namespace

class TestContentFigures : public QObject {
    Q_OBJECT
private slots:
    // A unit square in a wide image stays a square: its height fixes the
    // scale and it is centred across.
    void keepsProportions()
    {
        const figgen::Figure f = only("figure a.jpg 200 100\nmargin 10\n"
                                      "point A 0 0 -\npoint B 1 0 -\npoint C 1 1 -\npoint D 0 1 -\n"
                                      "polygon A B C D\n");
        QStringList faults;
        const QImage img = figgen::render(f, "t.txt", &faults);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
        QCOMPARE(img.size(), QSize(200, 100));
        // Square of side 80 from x = 60 to 140, y = 10 to 90.
        QVERIFY(inkAt(img, 60, 50));
        QVERIFY(inkAt(img, 140, 50));
        QVERIFY(inkAt(img, 100, 10));
        QVERIFY(inkAt(img, 100, 90));
        QVERIFY(!inkAt(img, 100, 50));
        QVERIFY(!inkAt(img, 30, 50));
        QVERIFY(!inkAt(img, 170, 50));
    }

    // Constructed points land where geometry puts them; y grows upwards.
    void constructedPoints()
    {
        const figgen::Figure f = only(
            "figure a.jpg 120 120\nmargin 10\n"
            "point A 0 0 -\npoint B 2*cos(60)+1 0 -\npoint C 0 sqrt(16)-2 -\n"   // B = (2, 0), C = (0, 2)
            "segment A B\nsegment A C\n"
            "point M on A B 1/2 -\npoint F foot M B C -\n"                      // F = (1.5, 0.5)
            "segment M F\n"
            "point X bisect B A C -\npoint P meet A X B C -\n"                 // P = (1, 1)
            "dot P\n");
        QStringList faults;
        const QImage img = figgen::render(f, "t.txt", &faults);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
        // Scale 50 px per unit; (x, y) is at pixel (10 + 50x, 110 - 50y).
        QVERIFY(inkAt(img, 10, 60));     // on AC
        QVERIFY(inkAt(img, 60, 110 - 1)); // on AB
        QVERIFY(inkAt(img, 72, 98));     // on MF, between (1, 0) and (1.5, 0.5)
        QVERIFY(inkAt(img, 60, 60));     // the dot P
        QVERIFY(!inkAt(img, 35, 35));
    }

    // The double-size image is the same drawing at twice the resolution,
    // not the small one blown up: a line that falls between two pixel
    // columns is grey at 1x and has fully dark pixels at 2x.
    void doubleSizeIsDrawnSharp()
    {
        const figgen::Figure f = only("figure a.jpg 20 40\nmargin 0 5 0 5\n"
                                      "point A 0 0 -\npoint B 0 1 -\nsegment A B\n");
        QStringList faults;
        const QImage one = figgen::render(f, "t.txt", &faults, 1);
        const QImage two = figgen::render(f, "t.txt", &faults, 2);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
        QCOMPARE(one.size(), QSize(20, 40));
        QCOMPARE(two.size(), QSize(40, 80));
        // The line is centred on x = 10 (x = 20 at 2x).
        int darkestOne = 255, darkestTwo = 255;
        for (int x = 0; x < 20; ++x)
            darkestOne = qMin(darkestOne, qGray(one.pixel(x, 20)));
        for (int x = 0; x < 40; ++x)
            darkestTwo = qMin(darkestTwo, qGray(two.pixel(x, 40)));
        QVERIFY2(darkestOne > 60, qPrintable(QString::number(darkestOne)));
        QVERIFY2(darkestTwo < 30, qPrintable(QString::number(darkestTwo)));
        QVERIFY(qGray(two.pixel(19, 40)) < 30 && qGray(two.pixel(20, 40)) < 30);
        QVERIFY(qGray(two.pixel(16, 40)) > 240 && qGray(two.pixel(23, 40)) > 240);
    }

    // Texts that touch a line, another text or the edge are found.
    void crowdedTexts_data()
    {
        QTest::addColumn<QString>("commands");
        QTest::addColumn<QString>("found");
        const QString square = "point A 0 0 -\npoint B 1 0 -\npoint C 1 1 -\npoint D 0 1 -\npolygon A B C D\n";
        QTest::newRow("clear") << square + "text 0.5 0.5 c X" << "";
        QTest::newRow("on a line") << square + "text 0.5 0 c X" << "t.txt:8: a.jpg: \"X\" touches a line";
        // Texts are kept inside the image; only a long one reaches its edge.
        QTest::newRow("at the edge") << square + "text 0.5 1.2 n XXXXXXXXXXXXXX" << "t.txt:8: a.jpg: \"XXXXXXXXXXXXXX\" touches the edge";
        QTest::newRow("two texts") << square + "text 0.5 0.5 w X\ntext 0.5 0.5 e Y"
                                   << "t.txt:8: a.jpg: \"X\" touches \"Y\"";
    }
    void crowdedTexts()
    {
        QFETCH(QString, commands);
        QFETCH(QString, found);
        const figgen::Figure f = only("figure a.jpg 100 100\nmargin 20\n" + commands + "\n");
        const QStringList crowded = figgen::crowdedTexts(f, "t.txt");
        QCOMPARE(crowded.join('\n'), found);
    }

    // The committed image of a figure passes the comparison with what its
    // description draws, and fails it once one line is gone or one label
    // stands elsewhere.
    void figureComparison_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("scale");
        QTest::addColumn<bool>("same");
        for (int i = 1; i <= 17; ++i) {
            const QString file = QStringLiteral("q%1.png").arg(i, 2, 10, QLatin1Char('0'));
            for (int scale : {1, 2}) {
                QTest::addRow("%s %dx as described", qPrintable(file), scale) << file << QString() << scale << true;
                for (const char *change : {"segment removed", "label moved"})
                    QTest::addRow("%s %dx %s", qPrintable(file), scale, change)
                        << file << QString::fromLatin1(change) << scale << false;
            }
        }
    }
    void figureComparison()
    {
        QFETCH(QString, file);
        QFETCH(QString, change);
        QFETCH(int, scale);
        QFETCH(bool, same);
        figgen::Figure f = shippedFigure(file);
        QVERIFY2(!f.steps.isEmpty(), qPrintable(file));
        if (!change.isEmpty())
            QVERIFY2(edit(&f, change), qPrintable(file + " has nothing to change"));
        QStringList faults;
        const QImage drawn = figgen::render(f, "figures.txt", &faults, scale);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
        const QString path = QStringLiteral(VELK_SOURCE_DIR "/content/geometry/") + file;
        const QImage stored(scale == 1 ? path : velk::doubleSizeName(path));
        const QString mismatch = velk_test::figureMismatch(drawn, stored);
        QVERIFY2(mismatch.isEmpty() == same, qPrintable(mismatch.isEmpty() ? QStringLiteral("passed") : mismatch));
    }

    void faultsNameTheLine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("fault");
        const QString head = "figure a.jpg 50 50\npoint A 0 0\npoint B 1 1\n";
        QTest::newRow("command before figure") << "segment A B\n" << "t.txt:1: a drawing command before";
        QTest::newRow("figure without size") << "figure a.jpg 50\n" << "t.txt:1: write 'figure FILE WIDTH HEIGHT'";
        QTest::newRow("figure in a folder") << "figure ../a.jpg 50 50\n" << "t.txt:1: give a plain file name";
        QTest::newRow("unknown point") << head + "segment A C\n" << "t.txt:4: a.jpg: no point C";
        QTest::newRow("unknown command") << head + "circle A 2\n" << "t.txt:4: a.jpg: unknown command \"circle\"";
        QTest::newRow("bad number") << head + "point C 1,5 2\n" << "t.txt:4: a.jpg: \"1,5\" is not a number";
        QTest::newRow("bad formula") << head + "point C sqrt(-1) 2\n" << "t.txt:4: a.jpg: \"sqrt(-1)\" is not a number";
        QTest::newRow("twice") << head + "point A 2 2\nsegment A B\n" << "t.txt:4: a.jpg: the point A is defined twice";
        QTest::newRow("parallel lines") << head + "point C 1 0\npoint D 2 1\npoint E meet A B C D\nsegment A B\n"
                                       << "t.txt:6: a.jpg: the lines AB and CD do not cross";
        QTest::newRow("bad label place") << head + "point C 1 0 up\nsegment A B\n" << "t.txt:4: a.jpg: \"up\" is no label place";
        QTest::newRow("bad label gap") << head + "point C 1 0 s:x\nsegment A B\n" << "t.txt:4: a.jpg: \"s:x\" is no label place";
        QTest::newRow("bad length place") << head + "length A B s:-1 7\n" << "t.txt:4: a.jpg: write 'length P Q WHERE TEXT'";
        QTest::newRow("bad angle") << head + "angle A B A x 10\nsegment A B\n" << "t.txt:4: a.jpg: ARCS is 0 to 3";
        QTest::newRow("bad ticks") << head + "ticks A B 7\nsegment A B\n" << "t.txt:4: a.jpg: write 'ticks P Q N [T]'";
        QTest::newRow("ticks off the segment") << head + "ticks A B 1 3/2\nsegment A B\n" << "t.txt:4: a.jpg: write 'ticks P Q N [T]'";
        QTest::newRow("margin not a number") << head + "margin x\nsegment A B\n" << "t.txt:4: a.jpg: \"x\" is no margin";
        QTest::newRow("margin of three") << head + "margin 1 2 3\nsegment A B\n" << "t.txt:4: a.jpg: write 'margin N'";
        QTest::newRow("font not a number") << head + "font big\nsegment A B\n" << "t.txt:4: a.jpg: write 'font SIZE'";
        QTest::newRow("radius not a number") << head + "angle A B A 1 r\nsegment A B\n" << "t.txt:4: a.jpg: ARCS is 0 to 3";
        QTest::newRow("text place") << head + "text 1 1 up hello\nsegment A B\n" << "t.txt:4: a.jpg: write 'text X Y WHERE TEXT'";
        QTest::newRow("text position") << head + "text 1+ 1 n hello\nsegment A B\n" << "t.txt:4: a.jpg: \"1+\" is not a number";
        QTest::newRow("polygon of two") << head + "polygon A B\n" << "t.txt:4: a.jpg: 'polygon' needs at least three points";
        QTest::newRow("segment word") << head + "segment A B dotted\n" << "t.txt:4: a.jpg: write 'segment P Q'";
        QTest::newRow("nothing drawn") << "figure a.jpg 50 50\npoint A 0 0 -\n" << "t.txt:1: a.jpg: nothing to draw";
        QTest::newRow("described twice") << head + "segment A B\nfigure a.jpg 10 10\n" << "t.txt:5: a.jpg is described twice";
    }
    void faultsNameTheLine()
    {
        QFETCH(QString, text);
        QFETCH(QString, fault);
        const figgen::Description d = figgen::parse("t.txt", text);
        QStringList faults = d.faults;
        QImage last;
        for (const figgen::Figure &f : d.figures)
            last = figgen::render(f, "t.txt", &faults);
        QVERIFY2(!faults.isEmpty(), "no fault reported");
        QVERIFY2(faults.first().startsWith(fault), qPrintable(faults.join('\n')));
        // A figure with a fault is not written at all.
        if (d.faults.isEmpty())
            QVERIFY(last.isNull());
    }
};

QTEST_MAIN(TestContentFigures)
#include "test_content_figures.moc"
