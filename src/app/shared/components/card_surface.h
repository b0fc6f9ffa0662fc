#pragma once

#include "app/shared/components/rounded_face.h"

#include <QColor>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// The raised card: its white face with rounded corners and, a pixel under it, a soft edge that
// stands in for a shadow (no shader effects). One item draws both.
class CardSurface : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)

public:
    static constexpr qreal kRadius = 4;

    explicit CardSurface(QQuickItem* parent = nullptr);

    [[nodiscard]] QColor color() const { return _color; }
    void setColor(const QColor& color);

signals:
    void colorChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    QColor _color = Qt::white;
    RoundedFace _shadow {kRadius};
    RoundedFace _face {kRadius};
};
