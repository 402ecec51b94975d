// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a figure description: every line once, into a checked command.

#include "expr.h"
#include "figgen.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace figgen {

namespace {

QStringList tokens(const QString &line)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return line.split(blanks, Qt::SkipEmptyParts);
}

// The text that follows the first n words of a line, as written.
QString restAfter(const QString &line, int n)
{
    static const QRegularExpression word(QStringLiteral("\\S+"));
    auto it = word.globalMatch(line);
    int end = 0;
    for (int i = 0; i < n && it.hasNext(); ++i)
        end = it.next().capturedEnd();
    return line.mid(end).trimmed();
}

// A compass direction, optionally with the gap in pixels: "ne", "s:6".
bool compass(const QString &w, Place *place)
{
    static const QHash<QString, QPointF> dirs = {
        {"n", {0, -1}}, {"ne", {1, -1}}, {"e", {1, 0}}, {"se", {1, 1}}, {"s", {0, 1}},
        {"sw", {-1, 1}}, {"w", {-1, 0}}, {"nw", {-1, -1}}, {"c", {0, 0}}};
    const QStringList parts = w.split(QLatin1Char(':'));
    const auto it = dirs.constFind(parts[0]);
    if (it == dirs.constEnd() || parts.size() > 2)
        return false;
    double gap = -1;
    if (parts.size() == 2) {
        bool ok = false;
        gap = parts[1].toDouble(&ok);
        if (!ok || gap < 0 || gap > 100)
            return false;
    }
    place->kind = Place::Beside;
    place->dir = *it;
    place->gap = gap;
    return true;
}

// A whole number from min to max, or nothing.
bool integer(const QString &s, int min, int max, int *v)
{
    bool ok = false;
    *v = s.toInt(&ok);
    return ok && *v >= min && *v <= max;
}

// One figure's lines, read in order. A fault names the line and the figure.
class FigureReader {
public:
    FigureReader(Figure *f, const QString &file, QStringList *faults)
        : f_(f), file_(file), faults_(faults) {}

    void read(int line, const QString &text);
    void finish();
    bool sound() const { return sound_; }

private:
    void fault(const QString &what)
    {
        *faults_ << QStringLiteral("%1:%2: %3: %4").arg(file_).arg(line_).arg(f_->file, what);
        sound_ = false;
    }
    bool number(const QString &s, double *v);
    bool known(const QStringList &names);
    void add(Command c) { f_->steps << Step{line_, std::move(c)}; }
    void point(const QStringList &t);
    void margin(const QStringList &t);
    void path(Path::Kind kind, const QStringList &t);
    void mark(Mark::Kind kind, const QStringList &t);
    void angle(const QStringList &t, const QString &text);
    void right(const QStringList &t);
    void length(const QStringList &t, const QString &text);
    void textAt(const QStringList &t, const QString &text);

    Figure *f_;
    QString file_;
    QStringList *faults_;
    int line_ = 0;
    bool sound_ = true;
    QSet<QString> defined_;
    QSet<QString> shown_;   // points the drawing shows: at least one is needed
};

bool FigureReader::number(const QString &s, double *v)
{
    const std::optional<double> r = evaluate(s);
    if (!r) {
        fault(QStringLiteral("\"%1\" is not a number").arg(s));
        return false;
    }
    *v = *r;
    return true;
}

bool FigureReader::known(const QStringList &names)
{
    for (const QString &n : names)
        if (!defined_.contains(n)) {
            fault(QStringLiteral("no point %1 defined before this line").arg(n));
            return false;
        }
    return true;
}

void FigureReader::read(int line, const QString &text)
{
    line_ = line;
    const QStringList t = tokens(text);
    const QString &cmd = t[0];
    if (cmd == QLatin1String("point"))
        point(t);
    else if (cmd == QLatin1String("margin"))
        margin(t);
    else if (cmd == QLatin1String("font")) {
        int size = 0;
        if (t.size() != 2 || !integer(t[1], 6, 40, &size))
            fault(QStringLiteral("write 'font SIZE' with a pixel size from 6 to 40"));
        else
            f_->fontPx = size;
    } else if (cmd == QLatin1String("polygon"))
        path(Path::Polygon, t);
    else if (cmd == QLatin1String("fill"))
        path(Path::Fill, t);
    else if (cmd == QLatin1String("segment"))
        path(Path::Segment, t);
    else if (cmd == QLatin1String("dot"))
        path(Path::Dots, t);
    else if (cmd == QLatin1String("ticks"))
        mark(Mark::Ticks, t);
    else if (cmd == QLatin1String("parallel"))
        mark(Mark::Parallel, t);
    else if (cmd == QLatin1String("angle"))
        angle(t, restAfter(text, 6));
    else if (cmd == QLatin1String("right"))
        right(t);
    else if (cmd == QLatin1String("length"))
        length(t, restAfter(text, 4));
    else if (cmd == QLatin1String("text"))
        textAt(t, restAfter(text, 4));
    else
        fault(QStringLiteral("unknown command \"%1\"").arg(cmd));
}

// point NAME X Y [WHERE] | point NAME on P Q T | foot P Q R | meet P Q R S | bisect P V Q
void FigureReader::point(const QStringList &t)
{
    if (t.size() < 4) {
        fault(QStringLiteral("'point' needs a name and where the point is"));
        return;
    }
    Point p;
    p.name = t[1];
    static const QHash<QString, std::pair<Point::How, int>> ways = {
        {"on", {Point::On, 2}}, {"foot", {Point::Foot, 3}}, {"meet", {Point::Meet, 4}},
        {"bisect", {Point::Bisect, 3}}};
    int used = 4;
    if (const auto way = ways.constFind(t[2]); way != ways.constEnd()) {
        p.how = way->first;
        const int names = way->second;
        const int words = names + (p.how == Point::On ? 1 : 0);
        used = 3 + words;
        if (t.size() < used) {
            fault(QStringLiteral("'point %1 %2' needs %3 more words").arg(p.name, t[2]).arg(words));
            return;
        }
        p.from = t.mid(3, names);
        if (!known(p.from))
            return;
        if (p.how == Point::On && !number(t[5], &p.x))
            return;
    } else if (!number(t[2], &p.x) || !number(t[3], &p.y)) {
        return;
    }
    if (t.size() > used + 1) {
        fault(QStringLiteral("too many words after the point %1").arg(p.name));
        return;
    }
    if (t.size() > used) {
        const QString &where = t[used];
        if (where == QLatin1String("-")) {
            p.label.kind = Place::Hidden;
        } else if (!compass(where, &p.label)) {
            fault(QStringLiteral("\"%1\" is no label place: use n ne e se s sw w nw c, "
                                 "with :GAP if it is to stand further off, or -").arg(where));
            return;
        }
    }
    if (defined_.contains(p.name)) {
        fault(QStringLiteral("the point %1 is defined twice").arg(p.name));
        return;
    }
    defined_ << p.name;
    if (p.label.kind != Place::Hidden)
        shown_ << p.name;
    add(p);
}

void FigureReader::margin(const QStringList &t)
{
    QList<int> m;
    for (const QString &s : t.mid(1)) {
        int v = 0;
        if (!integer(s, 0, 1000, &v)) {
            fault(QStringLiteral("\"%1\" is no margin: give a number of pixels").arg(s));
            return;
        }
        m << v;
    }
    if (m.size() == 1)
        f_->margins = QMargins(m[0], m[0], m[0], m[0]);
    else if (m.size() == 4)
        f_->margins = QMargins(m[0], m[1], m[2], m[3]);
    else
        fault(QStringLiteral("write 'margin N' or 'margin LEFT TOP RIGHT BOTTOM'"));
}

void FigureReader::path(Path::Kind kind, const QStringList &t)
{
    Path p;
    p.kind = kind;
    p.points = t.mid(1);
    switch (kind) {
    case Path::Polygon:
    case Path::Fill:
        if (p.points.size() < 3) {
            fault(QStringLiteral("'%1' needs at least three points").arg(t[0]));
            return;
        }
        break;
    case Path::Segment:
    case Path::Dashed:
        if (t.size() == 4 && t[3] == QLatin1String("dashed")) {
            p.kind = Path::Dashed;
            p.points = t.mid(1, 2);
        } else if (t.size() != 3) {
            fault(QStringLiteral("write 'segment P Q' or 'segment P Q dashed'"));
            return;
        }
        break;
    case Path::Dots:
        if (p.points.isEmpty()) {
            fault(QStringLiteral("write 'dot P ...'"));
            return;
        }
        break;
    }
    if (!known(p.points))
        return;
    for (const QString &n : std::as_const(p.points))
        shown_ << n;
    add(p);
}

void FigureReader::mark(Mark::Kind kind, const QStringList &t)
{
    Mark m;
    m.kind = kind;
    const std::optional<double> at = t.size() == 5 ? evaluate(t[4]) : std::optional<double>(0.5);
    if (t.size() < 4 || t.size() > 5 || !integer(t[3], 1, 3, &m.count) || !at || *at < 0 || *at > 1) {
        fault(QStringLiteral("write '%1 P Q N [T]' with N from 1 to 3 and T from 0 to 1").arg(t[0]));
        return;
    }
    m.at = *at;
    m.p = t[1], m.q = t[2];
    if (known({m.p, m.q}))
        add(m);
}

void FigureReader::angle(const QStringList &t, const QString &text)
{
    if (t.size() < 6) {
        fault(QStringLiteral("write 'angle P V Q ARCS RADIUS [TEXT]'"));
        return;
    }
    Angle a;
    a.p = t[1], a.v = t[2], a.q = t[3];
    a.text = text;
    bool okR = false;
    a.radius = t[5].toDouble(&okR);
    if (!integer(t[4], 0, 3, &a.arcs) || !okR || a.radius <= 0 || a.radius > 1000) {
        fault(QStringLiteral("ARCS is 0 to 3 and RADIUS a size in pixels"));
        return;
    }
    if (known({a.p, a.v, a.q}))
        add(a);
}

void FigureReader::right(const QStringList &t)
{
    if (t.size() != 4) {
        fault(QStringLiteral("write 'right P V Q'"));
        return;
    }
    const RightAngle r{t[1], t[2], t[3]};
    if (known({r.p, r.v, r.q}))
        add(r);
}

void FigureReader::length(const QStringList &t, const QString &text)
{
    Length l;
    if (t.size() < 5 || !compass(t[3], &l.place)) {
        fault(QStringLiteral("write 'length P Q WHERE TEXT'"));
        return;
    }
    l.p = t[1], l.q = t[2];
    l.text = text;
    if (known({l.p, l.q}))
        add(l);
}

void FigureReader::textAt(const QStringList &t, const QString &text)
{
    Text x;
    if (t.size() < 5 || !compass(t[3], &x.place)) {
        fault(QStringLiteral("write 'text X Y WHERE TEXT'"));
        return;
    }
    x.text = text;
    if (number(t[1], &x.x) && number(t[2], &x.y))
        add(x);
}

void FigureReader::finish()
{
    line_ = f_->line;
    if (sound_ && shown_.isEmpty())
        fault(QStringLiteral("nothing to draw"));
}

}  // namespace

Description parse(const QString &fileName, const QString &text)
{
    Description d;
    QSet<QString> files;
    Figure current;
    std::optional<FigureReader> reader;
    bool skipping = false;   // the lines of a figure whose 'figure' line is wrong
    const auto close = [&] {
        if (!reader)
            return;
        reader->finish();
        if (reader->sound())
            d.figures << current;
        reader.reset();
    };
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList t = tokens(line);
        if (t[0] != QLatin1String("figure")) {
            if (skipping)
                continue;
            if (reader)
                reader->read(i + 1, line);
            else
                d.faults << QStringLiteral("%1:%2: a drawing command before the first 'figure'").arg(fileName).arg(i + 1);
            continue;
        }
        close();
        skipping = true;
        current = Figure();
        current.line = i + 1;
        if (t.size() != 4 || !integer(t[2], 1, 4000, &current.width) || !integer(t[3], 1, 4000, &current.height)) {
            d.faults << QStringLiteral("%1:%2: write 'figure FILE WIDTH HEIGHT'").arg(fileName).arg(i + 1);
            continue;
        }
        current.file = t[1];
        if (current.file.contains(QLatin1Char('/')) || current.file.contains(QLatin1Char('\\'))
            || current.file.startsWith(QLatin1Char('.'))) {
            d.faults << QStringLiteral("%1:%2: give a plain file name").arg(fileName).arg(i + 1);
            continue;
        }
        if (files.contains(current.file)) {
            d.faults << QStringLiteral("%1:%2: %3 is described twice").arg(fileName).arg(i + 1).arg(current.file);
            continue;
        }
        files << current.file;
        skipping = false;
        reader.emplace(&current, fileName, &d.faults);
    }
    close();
    return d;
}

}  // namespace figgen
