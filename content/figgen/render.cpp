// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing a figure from its checked commands: points are constructed, the
// drawing is fitted into the image, then fills, lines and marks, and texts
// are painted in that order. All sizes are in pixels of the 1× image; a
// larger scale paints the same drawing at a finer resolution.

#include "figgen.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QtMath>

#include <cmath>

namespace figgen {

namespace {

const QColor Ink(Qt::black);
const QColor Shade(0xE4, 0xE4, 0xE4);
constexpr double LineWidth = 1.3;
constexpr double TickHalf = 3.5;      // half the length of a tick
constexpr double TickStep = 3.5;      // between the ticks of one mark
constexpr double RightSide = 6.5;     // side of a right-angle mark
constexpr double ArcStep = 3;         // between the arcs of one angle
constexpr double DotRadius = 1.8;

template <class... Ts> struct Overloaded : Ts... { using Ts::operator()...; };
template <class... Ts> Overloaded(Ts...) -> Overloaded<Ts...>;

QPointF unit(QPointF v)
{
    const double len = std::hypot(v.x(), v.y());
    return len > 0 ? v / len : QPointF();
}

// A text where it will be painted: its baseline start, in 1× pixels.
struct Placed {
    int line = 0;
    QString text;
    QPointF base;
};

enum Layer { Fills = 1, Lines = 2, Texts = 4, All = Fills | Lines | Texts };

class Renderer {
public:
    Renderer(const Figure &f, const QString &file, QStringList *faults)
        : f_(f), file_(file), faults_(faults)
    {
        font_ = QFont(QStringLiteral("DejaVu Sans"));
        font_.setPixelSize(f.fontPx);
    }

    // Constructs the points and fits the drawing; false on a fault.
    bool prepare();
    QImage paint(int scale, int layers) const;
    const QList<Placed> &texts() const { return texts_; }
    QFont font() const { return font_; }

private:
    void fault(int line, const QString &what)
    {
        if (faults_)
            *faults_ << QStringLiteral("%1:%2: %3: %4").arg(file_).arg(line).arg(f_.file, what);
    }
    bool construct(int line, const Point &p);
    QPointF px(const QString &name) const
    {
        const QPointF p = points_.value(name);
        return {ox_ + (p.x() - x0_) * s_, oy_ + (y1_ - p.y()) * s_};
    }
    QPointF px(double x, double y) const { return {ox_ + (x - x0_) * s_, oy_ + (y1_ - y) * s_}; }
    void place(int line, QPointF anchor, QPointF dir, const QString &text, double gap);
    void placeTexts();
    void paintLines(QPainter &p) const;

    const Figure &f_;
    QString file_;
    QStringList *faults_;
    QFont font_;
    QHash<QString, QPointF> points_;
    QList<Placed> texts_;
    double x0_ = 0, y1_ = 0, s_ = 1, ox_ = 0, oy_ = 0;
    QPointF centre_;
};

bool Renderer::construct(int line, const Point &p)
{
    QList<QPointF> from;
    for (const QString &n : p.from)
        from << points_.value(n);
    QPointF at;
    switch (p.how) {
    case Point::At:
        at = {p.x, p.y};
        break;
    case Point::On:
        at = from[0] + p.x * (from[1] - from[0]);
        break;
    case Point::Foot: {
        const QPointF d = from[2] - from[1];
        const double dd = QPointF::dotProduct(d, d);
        if (dd == 0) {
            fault(line, QStringLiteral("the line %1%2 has no direction").arg(p.from[1], p.from[2]));
            return false;
        }
        at = from[1] + QPointF::dotProduct(from[0] - from[1], d) / dd * d;
        break;
    }
    case Point::Meet: {
        const QPointF r = from[1] - from[0], s = from[3] - from[2];
        const double cross = r.x() * s.y() - r.y() * s.x();
        if (std::abs(cross) < 1e-12) {
            fault(line, QStringLiteral("the lines %1%2 and %3%4 do not cross")
                            .arg(p.from[0], p.from[1], p.from[2], p.from[3]));
            return false;
        }
        const QPointF q = from[2] - from[0];
        at = from[0] + (q.x() * s.y() - q.y() * s.x()) / cross * r;
        break;
    }
    case Point::Bisect:   // one step along the bisector of angle P V Q
        at = from[1] + unit(from[0] - from[1]) + unit(from[2] - from[1]);
        break;
    }
    points_.insert(p.name, at);
    return true;
}

bool Renderer::prepare()
{
    // The points the drawing shows fix the scale: labelled ones and those
    // that lines and dots use.
    QList<QPointF> shown;
    for (const Step &step : f_.steps) {
        if (const Point *p = std::get_if<Point>(&step.command)) {
            if (!construct(step.line, *p))
                return false;
            if (p->label.kind != Place::Hidden)
                shown << points_.value(p->name);
        } else if (const Path *path = std::get_if<Path>(&step.command)) {
            for (const QString &n : path->points)
                shown << points_.value(n);
        }
    }
    // One scale for both axes keeps the proportions of the description.
    double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
    for (QPointF q : std::as_const(shown)) {
        x0 = std::min(x0, q.x()), x1 = std::max(x1, q.x());
        y0 = std::min(y0, q.y()), y1 = std::max(y1, q.y());
    }
    const QMargins m = f_.margins;
    const double aw = f_.width - m.left() - m.right(), ah = f_.height - m.top() - m.bottom();
    const double bw = std::max(x1 - x0, 1e-9), bh = std::max(y1 - y0, 1e-9);
    s_ = std::min(aw / bw, ah / bh);
    if (s_ <= 0) {
        fault(f_.line, QStringLiteral("the margins leave no room"));
        return false;
    }
    x0_ = x0, y1_ = y1;
    ox_ = m.left() + (aw - bw * s_) / 2;
    oy_ = m.top() + (ah - bh * s_) / 2;
    centre_ = px((x0 + x1) / 2, (y0 + y1) / 2);
    placeTexts();
    return true;
}

// A text box beside the anchor on the side `dir` points to, kept inside
// the image.
void Renderer::place(int line, QPointF anchor, QPointF dir, const QString &text, double gap)
{
    if (text.isEmpty())
        return;
    const QFontMetricsF fm(font_);
    const double w = fm.horizontalAdvance(text), h = fm.ascent() + fm.descent() * 0.3;
    const QPointF c(anchor.x() + dir.x() * (w / 2 + gap), anchor.y() + dir.y() * (h / 2 + gap));
    // Inside the image with a little room: the ascent already leaves some
    // above the capitals.
    // (A text too long for the image starts at its left edge.)
    const double left = std::max(2.0, std::min(c.x() - w / 2, f_.width - 2 - w));
    const double base = std::max(fm.ascent(), std::min(c.y() - h / 2 + fm.ascent(),
                                                        f_.height - 2 - fm.descent() * 0.8));
    texts_ << Placed{line, text, QPointF(left, base)};
}

void Renderer::placeTexts()
{
    const QFontMetricsF fm(font_);
    for (const Step &step : f_.steps) {
        std::visit(Overloaded{
                       [&](const Angle &a) {
                           if (a.text.isEmpty())
                               return;
                           const QPointF v = px(a.v);
                           const QPointF bis = unit(unit(px(a.p) - v) + unit(px(a.q) - v));
                           const double w = fm.horizontalAdvance(a.text), h = fm.ascent() * 0.9;
                           const double reach = a.radius + ArcStep * std::max(0, a.arcs - 1) + 3
                                                + std::abs(bis.x()) * w / 2 + std::abs(bis.y()) * h / 2;
                           place(step.line, v + bis * reach, QPointF(0, 0), a.text, 0);
                       },
                       [&](const Length &l) {
                           place(step.line, (px(l.p) + px(l.q)) / 2, l.place.dir, l.text,
                                 l.place.gap < 0 ? 3 : l.place.gap);
                       },
                       [&](const Text &t) {
                           place(step.line, px(t.x, t.y), t.place.dir, t.text, std::max(0.0, t.place.gap));
                       },
                       [](const auto &) {}},
                   step.command);
    }
    // Point labels go on the side away from the middle of the drawing
    // unless the description says where.
    for (const Step &step : f_.steps) {
        const Point *p = std::get_if<Point>(&step.command);
        if (!p || p->label.kind == Place::Hidden)
            continue;
        const QPointF at = px(p->name);
        QPointF dir = p->label.dir;
        if (p->label.kind == Place::Auto) {
            const QPointF d = at - centre_;
            const int sector = int(std::lround(std::atan2(d.y(), d.x()) / (M_PI / 4))) & 7;
            static const QPointF around[8] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
            dir = d.isNull() ? QPointF(1, -1) : around[sector];
        }
        place(step.line, at, dir, p->name, p->label.gap < 0 ? 3 : p->label.gap);
    }
}

void Renderer::paintLines(QPainter &p) const
{
    QPen pen(Ink, LineWidth);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    for (const Step &step : f_.steps) {
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        std::visit(Overloaded{
                       [&](const Path &path) {
                           QPolygonF poly;
                           for (const QString &n : path.points)
                               poly << px(n);
                           switch (path.kind) {
                           case Path::Fill:
                               break;
                           case Path::Polygon:
                               p.drawPolygon(poly);
                               break;
                           case Path::Dashed: {
                               QPen dashed = pen;
                               dashed.setDashPattern({3.5, 2.5});
                               dashed.setCapStyle(Qt::FlatCap);
                               p.setPen(dashed);
                               p.drawLine(poly[0], poly[1]);
                               break;
                           }
                           case Path::Segment:
                               p.drawLine(poly[0], poly[1]);
                               break;
                           case Path::Dots:
                               p.setBrush(Ink);
                               p.setPen(Qt::NoPen);
                               for (QPointF q : std::as_const(poly))
                                   p.drawEllipse(q, DotRadius, DotRadius);
                               break;
                           }
                       },
                       [&](const Mark &m) {
                           const QPointF a = px(m.p), b = px(m.q);
                           const QPointF u = unit(b - a), v(-u.y(), u.x());
                           const QPointF mid = a + (b - a) * m.at;
                           for (int k = 0; k < m.count; ++k) {
                               const QPointF c = mid + u * ((k - (m.count - 1) / 2.0) * TickStep);
                               if (m.kind == Mark::Ticks) {
                                   p.drawLine(c - v * TickHalf, c + v * TickHalf);
                               } else {
                                   p.drawLine(c + u * 2.5, c - u * 2.5 + v * 3.5);
                                   p.drawLine(c + u * 2.5, c - u * 2.5 - v * 3.5);
                               }
                           }
                       },
                       [&](const RightAngle &r) {
                           const QPointF v = px(r.v);
                           const QPointF u1 = unit(px(r.p) - v), u2 = unit(px(r.q) - v);
                           p.drawPolyline(QPolygonF{v + u1 * RightSide, v + (u1 + u2) * RightSide,
                                                    v + u2 * RightSide});
                       },
                       [&](const Angle &a) {
                           const QPointF v = px(a.v);
                           const QPointF u1 = unit(px(a.p) - v), u2 = unit(px(a.q) - v);
                           // Angles as the screen shows them: counter-clockwise, y down.
                           const double a1 = qRadiansToDegrees(std::atan2(-u1.y(), u1.x()));
                           const double a2 = qRadiansToDegrees(std::atan2(-u2.y(), u2.x()));
                           double span = a2 - a1;
                           while (span > 180)
                               span -= 360;
                           while (span <= -180)
                               span += 360;
                           for (int k = 0; k < a.arcs; ++k) {
                               const double rk = a.radius + ArcStep * k;
                               p.drawArc(QRectF(v.x() - rk, v.y() - rk, 2 * rk, 2 * rk), qRound(a1 * 16),
                                         qRound(span * 16));
                           }
                       },
                       [](const auto &) {}},
                   step.command);
    }
}

QImage Renderer::paint(int scale, int layers) const
{
    QImage image(f_.width * scale, f_.height * scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(font_);
    if (layers & Fills) {
        p.setPen(Qt::NoPen);
        p.setBrush(Shade);
        for (const Step &step : f_.steps)
            if (const Path *path = std::get_if<Path>(&step.command); path && path->kind == Path::Fill) {
                QPolygonF poly;
                for (const QString &n : path->points)
                    poly << px(n);
                p.drawPolygon(poly);
            }
    }
    if (layers & Lines)
        paintLines(p);
    if (layers & Texts) {
        for (const Placed &t : texts_) {
            // A white rim keeps a text readable where it comes near a line.
            p.setPen(Qt::white);
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                    if (dx || dy)
                        p.drawText(t.base + QPointF(dx, dy), t.text);
            p.setPen(Ink);
            p.drawText(t.base, t.text);
        }
    }
    p.end();
    image.setDevicePixelRatio(1);
    return image;
}

// Dark pixels of an image, for the crowding check.
bool dark(const QImage &image, int x, int y)
{
    return x >= 0 && y >= 0 && x < image.width() && y < image.height() && qGray(image.pixel(x, y)) < 160;
}

}  // namespace

QImage render(const Figure &figure, const QString &fileName, QStringList *faults, int scale)
{
    Renderer r(figure, fileName, faults);
    if (!r.prepare())
        return {};
    return r.paint(std::max(1, scale), All);
}

QStringList crowdedTexts(const Figure &figure, const QString &fileName)
{
    // Looked at twice the size: a text needs one and a half pixels of the
    // 1× image clear around its ink.
    constexpr int Scale = 2;
    constexpr int Gap = 3;
    QStringList found;
    Renderer r(figure, fileName, &found);
    if (!r.prepare())
        return found;
    const QImage lines = r.paint(Scale, Lines);
    const auto report = [&](const Placed &t, const QString &what) {
        found << QStringLiteral("%1:%2: %3: \"%4\" %5").arg(fileName).arg(t.line).arg(figure.file, t.text, what);
    };
    // Each text alone, as ink.
    QList<QImage> inks;
    for (const Placed &t : r.texts()) {
        QImage ink(lines.size(), QImage::Format_RGB32);
        ink.setDevicePixelRatio(Scale);
        ink.fill(Qt::white);
        QPainter p(&ink);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setFont(r.font());
        p.setPen(Ink);
        p.drawText(t.base, t.text);
        p.end();
        ink.setDevicePixelRatio(1);
        inks << ink;
    }
    // Where the ink of each text lies, so that only that part is searched.
    QList<QRect> boxes;
    for (const QImage &ink : std::as_const(inks)) {
        QRect box;
        for (int y = 0; y < ink.height(); ++y)
            for (int x = 0; x < ink.width(); ++x)
                if (dark(ink, x, y))
                    box |= QRect(x, y, 1, 1);
        boxes << box;
    }
    const auto near = [&](int i, const QImage &b) {
        const QImage &a = inks[i];
        const QRect box = boxes[i];
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x) {
                if (!dark(a, x, y))
                    continue;
                for (int dy = -Gap; dy <= Gap; ++dy)
                    for (int dx = -Gap; dx <= Gap; ++dx)
                        if (dark(b, x + dx, y + dy))
                            return true;
            }
        return false;
    };
    const QRect inside = lines.rect().adjusted(Gap, Gap, -Gap, -Gap);
    for (int i = 0; i < inks.size(); ++i) {
        const Placed &t = r.texts().at(i);
        if (near(i, lines))
            report(t, QStringLiteral("touches a line"));
        if (!inside.contains(boxes[i]))
            report(t, QStringLiteral("touches the edge"));
        for (int j = i + 1; j < inks.size(); ++j)
            // Two texts read as one where their boxes meet, even where the
            // letters themselves keep apart.
            if (boxes[i].adjusted(-Gap, -Gap, Gap, Gap).intersects(boxes[j]))
                report(t, QStringLiteral("touches \"%1\"").arg(r.texts().at(j).text));
    }
    return found;
}

}  // namespace figgen
