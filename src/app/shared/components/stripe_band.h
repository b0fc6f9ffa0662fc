#pragma once

#include "app/shared/components/drawn_item.h"

#include <QColor>
#include <QtQml/qqmlregistration.h>

#include <vector>

class QPainter;
class QPolygonF;

// The band along the bottom of a header past its attention time: a plain rule, or once the order is
// late diagonal stripes ("/"), half ink and half gap, every `period` pixels along the band. One painted item instead of a rectangle per stripe: a late card's band
// was 26 rotated items, the dearest thing a card drew on the software renderer, and drawn again
// at every frame of its entry slide. Painted once per size and colour.
class StripeBand : public DrawnItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor ink READ ink WRITE setInk NOTIFY inkChanged)
    Q_PROPERTY(qreal period READ period WRITE setPeriod NOTIFY periodChanged)
    // False: the plain rule. A light rule (on a dark header) gets a dark bottom edge, so it still
    // shows against the white card body under it.
    Q_PROPERTY(bool striped READ striped WRITE setStriped NOTIFY stripedChanged)

public:
    explicit StripeBand(QQuickItem* parent = nullptr);

    [[nodiscard]] QColor ink() const { return _ink; }
    void setInk(const QColor& ink);
    [[nodiscard]] qreal period() const { return _period; }
    void setPeriod(qreal period);
    [[nodiscard]] bool striped() const { return _striped; }
    void setStriped(bool striped);

    void paint(QPainter* painter) override;

    // The stripes over a band `width` x `height`, each a parallelogram whose middle crosses the
    // band's middle line at x = k * period (k = -1, 0, 1 ...), leaning right by the band's height.
    [[nodiscard]] static std::vector<QPolygonF> stripes(qreal width, qreal height, qreal period);

signals:
    void inkChanged();
    void periodChanged();
    void stripedChanged();

private:
    QColor _ink = Qt::black;
    qreal _period = 8;
    bool _striped = true;
};
