#include "app/shared/components/rounded_face.h"

#include <QImage>
#include <QPainter>
#include <QQuickWindow>
#include <QSGNinePatchNode>

#include <cmath>

QSGNinePatchNode* RoundedFace::create(QQuickWindow* window)
{
    return window->createNinePatchNode();
}

void RoundedFace::update(QSGNinePatchNode* node, QQuickWindow* window, const QRectF& bounds, const QColor& color, bool fresh)
{
    const qreal ratio = window->effectiveDevicePixelRatio();
    if (fresh || color != _drawn || ratio != _ratio) {
        // A corner and a pixel of edge on each side, and a pixel of middle to stretch.
        const qreal side = 2 * (_radius + 1) + 1;
        const int pixels = int(std::ceil(side * ratio));
        QImage image(QSize(pixels, pixels), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(color);
            painter.drawRoundedRect(QRectF(0, 0, side, side), _radius, _radius);
        }
        // The node owns the texture it is given; a copy, as the engine that drew the image stays
        // with it.
        node->setTexture(window->createTextureFromImage(image.copy()));
        node->setDevicePixelRatio(ratio);
        const qreal edge = (_radius + 1) * ratio;
        node->setPadding(edge, edge, edge, edge);
        _drawn = color;
        _ratio = ratio;
    }
    node->setBounds(bounds);
    node->update();
}
