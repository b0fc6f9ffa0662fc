#pragma once

#include "app/shared/components/drawn_item.h"

#include <QColor>
#include <QFont>
#include <QtQml/qqmlregistration.h>

class QPainter;

// The order's item count in a circle as wide as the item: one painted item for the circle and
// its number (the header plan sizes both, so the number fits).
class CountBadge : public DrawnItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    // The circle's colour.
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor NOTIFY colorChanged)
    Q_PROPERTY(QString family READ family WRITE setFamily NOTIFY fontChanged)
    Q_PROPERTY(int pixelSize READ pixelSize WRITE setPixelSize NOTIFY fontChanged)
    // The number's font (bold) and the width it takes.
    Q_PROPERTY(QFont font READ font NOTIFY fontChanged)
    Q_PROPERTY(qreal textWidth READ textWidth NOTIFY fontChanged)

public:
    explicit CountBadge(QQuickItem* parent = nullptr);

    [[nodiscard]] QString text() const { return _text; }
    void setText(const QString& text);
    [[nodiscard]] QColor color() const { return _color; }
    void setColor(const QColor& color);
    [[nodiscard]] QColor textColor() const { return _textColor; }
    void setTextColor(const QColor& color);
    [[nodiscard]] QString family() const { return _family; }
    void setFamily(const QString& family);
    [[nodiscard]] int pixelSize() const { return _pixelSize; }
    void setPixelSize(int size);
    [[nodiscard]] QFont font() const;
    [[nodiscard]] qreal textWidth() const;

    void paint(QPainter* painter) override;

signals:
    void textChanged();
    void colorChanged();
    void fontChanged();

private:
    QString _text;
    QColor _color = Qt::black;
    QColor _textColor = Qt::white;
    QString _family;
    int _pixelSize = 14;
};
