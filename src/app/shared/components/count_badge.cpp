/*
 * Paints a number centred on a filled ellipse; each setter ignores an equal value, and otherwise
 * notifies and asks for a repaint.
 */
#include "app/shared/components/count_badge.h"

#include "app/shared/text/line_measures.h"
#include "app/shared/text/text_fit.h"

#include <QPainter>

CountBadge::CountBadge(QQuickItem* parent) : DrawnItem(parent)
{
    // Off by default for an item; both the base's painter and paint() read it to smooth the edges.
    setAntialiasing(true);
}

void CountBadge::setText(const QString& text)
{
    if (text == _text)
        return;
    _text = text;
    emit textChanged();
    // textWidth depends on the text too and notifies through fontChanged, so without this its
    // bindings would keep the old width.
    emit fontChanged();
    update();
}

void CountBadge::setColor(const QColor& color)
{
    if (color == _color)
        return;
    _color = color;
    emit colorChanged();
    update();
}

void CountBadge::setTextColor(const QColor& color)
{
    if (color == _textColor)
        return;
    _textColor = color;
    emit colorChanged();
    update();
}

void CountBadge::setFamily(const QString& family)
{
    if (family == _family)
        return;
    _family = family;
    emit fontChanged();
    update();
}

void CountBadge::setPixelSize(int size)
{
    if (size == _pixelSize)
        return;
    _pixelSize = size;
    emit fontChanged();
    update();
}

QFont CountBadge::font() const
{
    // A font's pixel size must be above 0, so a size of 0 or less becomes 1.
    return displayFont(_family, true, std::max(1, _pixelSize));
}

qreal CountBadge::textWidth() const
{
    return lineAdvance(font(), _text, LineMeasures::ofRun());
}

void CountBadge::paint(QPainter* painter)
{
    const QRectF box(0, 0, width(), height());
    painter->setRenderHint(QPainter::Antialiasing, antialiasing());
    painter->setPen(Qt::NoPen);
    painter->setBrush(_color);
    // A circle only while width and height are equal.
    painter->drawEllipse(box);
    painter->setPen(_textColor);
    painter->setFont(font());
    painter->drawText(box, Qt::AlignCenter, _text);
}
