#pragma once

#include <QColor>
#include <QRectF>

class QQuickWindow;
class QSGNinePatchNode;

// A rounded rectangle of one colour for an item's own scene-graph node: a nine-patch that
// stretches a texture of a few pixels (its corners and edges) over any size, on every scene
// graph backend, the software one included.
class RoundedFace {
public:
    explicit RoundedFace(qreal radius) : _radius(radius) {}

    // A new node for `window`, not drawn yet.
    [[nodiscard]] static QSGNinePatchNode* create(QQuickWindow* window);
    // Draws `node` over `bounds` in `color`; the texture is made anew only when the colour or
    // the screen's pixel ratio changed since the last call (or `fresh`, a node just created).
    void update(QSGNinePatchNode* node, QQuickWindow* window, const QRectF& bounds, const QColor& color, bool fresh);

private:
    qreal _radius;
    QColor _drawn;
    qreal _ratio = 0;
};
