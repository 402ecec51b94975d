// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Figures of a question bank drawn from a readable description: named
// points, segments, marks and texts, fitted into an image of a fixed size.
// The description format is explained at the top of
// content/geometry/figures.txt. Each line is read once into a checked
// command; drawing works from those commands only.

#include <QImage>
#include <QList>
#include <QMargins>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <variant>

namespace figgen {

// Where a text goes beside its anchor: "s" or, further off, "s:6".
struct Place {
    enum Kind { Auto, Hidden, Beside };
    Kind kind = Auto;   // Auto: away from the middle of the drawing
    QPointF dir;        // Beside: a compass direction; (0, 0) centres it
    double gap = -1;    // pixels between anchor and text; -1: the usual
};

struct Point {
    enum How { At, On, Foot, Meet, Bisect };
    How how = At;
    QString name;
    QStringList from;   // On: P Q; Foot: P Q R; Meet: P Q R S; Bisect: P V Q
    double x = 0;       // At: the coordinates; On: the fraction T
    double y = 0;
    Place label;
};

struct Path {
    enum Kind { Polygon, Fill, Segment, Dashed, Dots };
    Kind kind = Segment;
    QStringList points;
};

struct Mark {
    enum Kind { Ticks, Parallel };
    Kind kind = Ticks;
    QString p, q;
    int count = 1;
    double at = 0.5;    // where on PQ, as a fraction from P
};

struct Angle {
    QString p, v, q;
    int arcs = 1;       // 0 to 3
    double radius = 10; // pixels
    QString text;
};

struct RightAngle {
    QString p, v, q;
};

struct Length {
    QString p, q;
    Place place;
    QString text;
};

struct Text {
    double x = 0, y = 0;
    Place place;
    QString text;
};

using Command = std::variant<Point, Path, Mark, Angle, RightAngle, Length, Text>;

struct Step {
    int line = 0;       // its line in the description
    Command command;
};

struct Figure {
    QString file;       // image file name, written beside the description
    int width = 0;
    int height = 0;
    int line = 0;       // line of its 'figure' command
    QMargins margins{14, 14, 14, 14};
    int fontPx = 12;
    QList<Step> steps;  // in the order written
};

struct Description {
    QList<Figure> figures;   // the figures described without a fault
    QStringList faults;      // "file:line: what"
};

Description parse(const QString &fileName, const QString &text);

// Draws one figure at `scale` times its size: lines, marks and texts are
// drawn at that resolution, in the same places. Faults found while
// constructing points are appended to `faults`; a faulty figure gives a
// null image.
QImage render(const Figure &figure, const QString &fileName, QStringList *faults, int scale = 1);

// Texts of a figure that touch a line, another text or the edge of the
// image, one line each ("file:line: FIGURE: ..."); empty when all are clear.
QStringList crowdedTexts(const Figure &figure, const QString &fileName);

// Draws the figures of a description file at both sizes into `outDir`
// ("q01.png" and "q01@2x.png"); with names in `only`, just those figures.
// A file that already holds the same pixels is left as it is.
struct DrawResult {
    int figures = 0;         // figures drawn at both sizes
    QStringList drawn;       // "FILE WIDTHxHEIGHT", each image drawn
    QStringList written;     // the image files that changed
    QStringList warnings;    // texts that touch something (crowdedTexts)
    QStringList faults;      // the description's faults and failed writes
};
DrawResult drawFigureFiles(const QString &descriptionPath, const QString &outDir,
                           const QStringList &only = {});

}  // namespace figgen
