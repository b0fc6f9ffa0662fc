/*
 * Fills a band with one colour, either whole or as slanted parallelograms. The setters store a
 * changed value, signal it and call update(); paint() picks the form and takes the polygons from
 * stripes(), which depends on its arguments alone.
 */
#include "app/shared/components/stripe_band.h"

#include <QPainter>
#include <QPolygonF>

#include <cmath>

StripeBand::StripeBand(QQuickItem* parent) : DrawnItem(parent)
{
    setAntialiasing(true);
}

void StripeBand::setInk(const QColor& ink)
{
    if (ink == _ink)
        return;
    _ink = ink;
    emit inkChanged();
    update();
}

void StripeBand::setPeriod(qreal period)
{
    // A relative comparison: a difference of rounding size causes no signal and no repaint.
    if (qFuzzyCompare(period, _period))
        return;
    _period = period;
    emit periodChanged();
    update();
}

void StripeBand::setStriped(bool striped)
{
    if (striped == _striped)
        return;
    _striped = striped;
    emit stripedChanged();
    update();
}

std::vector<QPolygonF> StripeBand::stripes(qreal width, qreal height, qreal period)
{
    std::vector<QPolygonF> out;
    // Leaves before the division by the period below; with an empty list paint() draws no stripe.
    if (width <= 0 || height <= 0 || period <= 0)
        return out;
    // Half the period inked, measured along the band; a stripe reaches half the band's height to
    // either side of its middle, so the stripes from one period before the band to one after it
    // cover its ends.
    const qreal half = period / 4;
    const qreal lean = height / 2;
    // Width 100 and period 8 give 13 + 2 = 15 stripes, k from -1 to 13, with middles from -8 to
    // 104.
    const int count = static_cast<int>(std::ceil(width / period)) + 2;
    out.reserve(static_cast<std::size_t>(count));
    for (int k = -1; k < count - 1; ++k) {
        const qreal middle = k * period;
        // With period 8 and height 10, stripe 0 runs from x 3..7 at the top to -7..-3 at the
        // bottom.
        out.push_back(QPolygonF({QPointF(middle + lean - half, 0), QPointF(middle + lean + half, 0),
            QPointF(middle - lean + half, height), QPointF(middle - lean - half, height)}));
    }
    return out;
}

void StripeBand::paint(QPainter* painter)
{
    if (!_striped) {
        const QRectF band(0, 0, width(), height());
        painter->fillRect(band, _ink);
        // From a height of 2 on, the dark edge leaves some of the ink visible above it.
        if (_ink.lightnessF() > 0.5 && height() >= 2)
            painter->fillRect(QRectF(0, height() - 1, width(), 1), Qt::black);
        return;
    }
    painter->setRenderHint(QPainter::Antialiasing, antialiasing());
    painter->setPen(Qt::NoPen);
    painter->setBrush(_ink);
    for (const QPolygonF& stripe : stripes(width(), height(), _period))
        painter->drawPolygon(stripe);
}
