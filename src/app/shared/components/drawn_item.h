#pragma once

#include <QQuickItem>

class QPainter;

// A small drawn shape (a mark, an icon, a band) shown as one picture. The picture is drawn when the
// shape or its size changes and handed to the scene without the painter's engine: a painted item
// keeps its image and a raster paint engine of its own for as long as it shows (about 11 KiB an
// item on the software renderer, against 5 here).
class DrawnItem : public QQuickItem {
    Q_OBJECT

public:
    explicit DrawnItem(QQuickItem* parent = nullptr);

    // Draws the shape in the item's own coordinates.
    virtual void paint(QPainter* painter) = 0;

protected:
    // Nothing to draw now: the item takes no picture at all.
    [[nodiscard]] virtual bool blank() const { return false; }

    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;
    void geometryChange(const QRectF& now, const QRectF& before) override;
};
