#include "app/shared/components/drawn_item.h"

#include <QImage>
#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>

#include <cmath>

DrawnItem::DrawnItem(QQuickItem* parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
}

void DrawnItem::geometryChange(const QRectF& now, const QRectF& before)
{
    QQuickItem::geometryChange(now, before);
    if (now.size() != before.size())
        update();
}

QSGNode* DrawnItem::updatePaintNode(QSGNode* old, UpdatePaintNodeData* /*data*/)
{
    QQuickWindow* shown = window();
    if (!shown || width() <= 0 || height() <= 0 || blank()) {
        delete old;
        return nullptr;
    }
    const qreal ratio = shown->effectiveDevicePixelRatio();
    const QSize pixels(int(std::ceil(width() * ratio)), int(std::ceil(height() * ratio)));
    QImage picture(pixels, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        // As a painted item draws: smooth when the item is.
        if (antialiasing())
            painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        paint(&painter);
    }
    auto* node = static_cast<QSGImageNode*>(old);
    if (!node) {
        node = shown->createImageNode();
        node->setOwnsTexture(true);
        node->setFiltering(QSGTexture::Linear);
    }
    // The engine that drew the picture stays with the image it drew on: the scene gets a copy
    // without it.
    node->setTexture(shown->createTextureFromImage(picture.copy()));
    node->setRect(QRectF(QPointF(0, 0), QSizeF(pixels) / ratio));
    return node;
}
