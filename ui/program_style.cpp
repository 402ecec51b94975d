// SPDX-License-Identifier: GPL-3.0-or-later
#include "program_style.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QStyleFactory>

namespace velk {

namespace {

// "»", drawn at whatever size is asked for, in the text colour of the mode.
class OverflowArrow : public QIconEngine {
public:
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) override
    {
        const QPalette palette = QGuiApplication::palette();
        const QColor ink = palette.color(mode == QIcon::Disabled ? QPalette::Disabled : QPalette::Active,
                                         QPalette::ButtonText);
        const qreal side = qMin(rect.width(), rect.height());
        const QRectF box(rect.center().x() - side / 2 + 0.5, rect.center().y() - side / 2 + 0.5, side, side);
        QPainterPath path;
        for (qreal x : {0.2, 0.5}) {
            path.moveTo(box.left() + box.width() * x, box.top() + box.height() * 0.25);
            path.lineTo(box.left() + box.width() * (x + 0.25), box.center().y());
            path.lineTo(box.left() + box.width() * x, box.top() + box.height() * 0.75);
        }
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(ink, qMax<qreal>(1, side / 12)));
        painter->drawPath(path);
        painter->restore();
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(), size), mode, state);
        return pixmap;
    }

    QIconEngine *clone() const override { return new OverflowArrow; }
};

}  // namespace

ProgramStyle::ProgramStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

QIcon ProgramStyle::standardIcon(StandardPixmap icon, const QStyleOption *option,
                                 const QWidget *widget) const
{
    if (icon == SP_ToolBarHorizontalExtensionButton)
        return QIcon(new OverflowArrow);
    return QProxyStyle::standardIcon(icon, option, widget);
}

}  // namespace velk
