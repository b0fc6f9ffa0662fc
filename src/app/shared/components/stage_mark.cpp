/*
 * Paints the mark for stages 1 and 2 as shapes scaled to the item's size. A setter given a new
 * value stores it, signals the change and calls update(); paint() then works everything out again
 * from the stored stage and colours.
 */
#include "app/shared/components/stage_mark.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

StageMark::StageMark(QQuickItem* parent) : DrawnItem(parent)
{
    setAntialiasing(true);
    setImplicitSize(20, 20);
}

void StageMark::setStage(int stage)
{
    if (stage == _stage)
        return;
    _stage = stage;
    emit stageChanged();
    update();
}

void StageMark::setInk(const QColor& ink)
{
    if (ink == _ink)
        return;
    _ink = ink;
    emit inkChanged();
    update();
}

void StageMark::setPaper(const QColor& paper)
{
    if (paper == _paper)
        return;
    _paper = paper;
    emit paperChanged();
    update();
}

void StageMark::paint(QPainter* painter)
{
    if (_stage != 1 && _stage != 2)
        return;
    const qreal w = width();
    const qreal h = height();
    if (w <= 0 || h <= 0)
        return;
    // An eighth of the width in whole pixels, at least 2: width 20 gives 2.5, rounded to 3.
    const qreal stroke = std::max<qreal>(2, std::round(w / 8));
    const QPointF centre(w / 2, h / 2);
    painter->setRenderHint(QPainter::Antialiasing, antialiasing());
    painter->setPen(Qt::NoPen);

    if (_stage == 1) {
        // A diamond whose corners touch the square's sides, its edge `stroke` thick, hollow inside.
        auto diamond = [&](qreal reach) {
            return QPolygonF({centre + QPointF(0, -reach), centre + QPointF(reach, 0), centre + QPointF(0, reach),
                centre + QPointF(-reach, 0), centre + QPointF(0, -reach)});
        };
        const qreal outer = w / 2;
        // Thickness is measured across a slanted side, so the corners move in by stroke × √2: at
        // width 20, 10 − 4.24 = 5.76. The clamp keeps a tiny mark's inner diamond from turning
        // inside out.
        const qreal inner = std::max<qreal>(0, outer - stroke * std::sqrt(2.0));
        QPainterPath ring;
        // Both outlines run the same way round, so a winding fill would paint the middle too.
        ring.setFillRule(Qt::OddEvenFill);
        ring.addPolygon(diamond(outer));
        ring.addPolygon(diamond(inner));
        painter->setBrush(_ink);
        painter->drawPath(ring);
    } else {
        painter->setBrush(_ink);
        painter->drawEllipse(QRectF(0, 0, w, h));
    }
    // The "!": a bar and a dot, cut out of the disc in the header's colour.
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setBrush(_stage == 2 ? _paper : _ink);
    const qreal x = (w - stroke) / 2;
    // At 20 x 20 the bar spans y 5.4 to 11.4 and the dot 12.8 to 15.8.
    painter->drawRect(QRectF(x, h * 0.27, stroke, h * 0.30));
    painter->drawRect(QRectF(x, h * 0.64, stroke, stroke));
}
