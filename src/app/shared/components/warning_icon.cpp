#include "app/shared/components/warning_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

WarningIcon::WarningIcon(QQuickItem* parent) : DrawnItem(parent)
{
    setAntialiasing(true);
    setImplicitSize(20, 20);
}

void WarningIcon::setKind(Kind kind)
{
    if (kind == _kind)
        return;
    _kind = kind;
    emit kindChanged();
    update();
}

void WarningIcon::paint(QPainter* painter)
{
    const qreal w = width();
    const qreal h = height();
    if (w <= 0 || h <= 0)
        return;
    const qreal side = std::min(w, h);
    const qreal stroke = std::max<qreal>(2, std::round(side / 9));
    const QPointF origin((w - side) / 2, (h - side) / 2);
    painter->setRenderHint(QPainter::Antialiasing, antialiasing());

    if (_kind == Allergy) {
        // Filled amber under a dark edge: light in greyscale, unlike the dark struck circle.
        const qreal inset = stroke / 2;
        const QPolygonF triangle({origin + QPointF(side / 2, inset), origin + QPointF(side - inset, side - inset),
            origin + QPointF(inset, side - inset)});
        QPen edge(QColor(0x3E, 0x27, 0x23));
        edge.setWidthF(stroke);
        edge.setJoinStyle(Qt::RoundJoin);
        painter->setPen(edge);
        painter->setBrush(QColor(0xFF, 0xB3, 0x00));
        painter->drawPolygon(triangle);
        // The "!": a bar and a dot in the lower part, where the triangle is wide.
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor(0x21, 0x21, 0x21));
        const qreal bar = std::max<qreal>(2, std::round(side / 8));
        const qreal x = origin.x() + (side - bar) / 2;
        painter->drawRect(QRectF(x, origin.y() + side * 0.36, bar, side * 0.30));
        painter->drawRect(QRectF(x, origin.y() + side * 0.72, bar, bar));
        return;
    }
    // A ring struck through from top left to bottom right, on white so it shows on any row.
    const qreal radius = side / 2 - stroke / 2;
    const QPointF centre = origin + QPointF(side / 2, side / 2);
    painter->setPen(Qt::NoPen);
    painter->setBrush(Qt::white);
    painter->drawEllipse(centre, radius, radius);
    QPen ring(QColor(0xC6, 0x28, 0x28));
    ring.setWidthF(stroke);
    ring.setCapStyle(Qt::FlatCap);
    painter->setPen(ring);
    painter->setBrush(Qt::NoBrush);
    painter->drawEllipse(centre, radius, radius);
    const qreal reach = radius * std::sqrt(0.5);
    painter->drawLine(centre + QPointF(-reach, -reach), centre + QPointF(reach, reach));
}
