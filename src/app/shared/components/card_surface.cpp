/*
 * Draws the card as two nine-patch nodes under one root, the same rounded shape once as shadow and
 * once as face; colour and size changes only ask for a repaint, and updatePaintNode does the work.
 */
#include "app/shared/components/card_surface.h"

#include <QQuickWindow>
#include <QSGNinePatchNode>

CardSurface::CardSurface(QQuickItem* parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
}

void CardSurface::setColor(const QColor& color)
{
    if (color == _color)
        return;
    _color = color;
    emit colorChanged();
    update();
}

void CardSurface::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        update();
}

QSGNode* CardSurface::updatePaintNode(QSGNode* old, UpdatePaintNodeData* /*data*/)
{
    QQuickWindow* shown = window();
    if (!shown || width() <= 0 || height() <= 0) {
        // Deleting the root takes both children with it; the next visible frame starts fresh.
        delete old;
        return nullptr;
    }
    QSGNode* root = old;
    const bool fresh = !root;
    if (fresh) {
        root = new QSGNode;
        // The shadow goes first, so the face is drawn over it; the casts below rely on this order.
        root->appendChildNode(RoundedFace::create(shown));
        root->appendChildNode(RoundedFace::create(shown));
    }
    const QRectF bounds(0, 0, width(), height());
    _shadow.update(static_cast<QSGNinePatchNode*>(root->firstChild()), shown, bounds.translated(0, 1), QColor(0, 0, 0, 0x33), fresh);
    _face.update(static_cast<QSGNinePatchNode*>(root->lastChild()), shown, bounds, _color, fresh);
    return root;
}
