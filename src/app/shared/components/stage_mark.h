#pragma once

#include "app/shared/components/drawn_item.h"

#include <QColor>
#include <QtQml/qqmlregistration.h>

class QPainter;

// The waiting stage told by shape, for cooks who do not tell the header colours apart and for
// screens seen in greyscale: nothing within time, a hollow diamond with "!" at attention, a solid
// disc with "!" when late. One painted item instead of five rectangles a card; it needs no font
// glyph and no shader.
class StageMark : public DrawnItem {
    Q_OBJECT
    QML_ELEMENT
    // WaitingStage: 0 within time, 1 attention, 2 late.
    Q_PROPERTY(int stage READ stage WRITE setStage NOTIFY stageChanged)
    // The header's text colour draws the mark; the header's own colour cuts the "!" out of the disc.
    Q_PROPERTY(QColor ink READ ink WRITE setInk NOTIFY inkChanged)
    Q_PROPERTY(QColor paper READ paper WRITE setPaper NOTIFY paperChanged)

public:
    explicit StageMark(QQuickItem* parent = nullptr);

    [[nodiscard]] int stage() const { return _stage; }
    void setStage(int stage);
    [[nodiscard]] QColor ink() const { return _ink; }
    void setInk(const QColor& ink);
    [[nodiscard]] QColor paper() const { return _paper; }
    void setPaper(const QColor& paper);

    void paint(QPainter* painter) override;

protected:
    // Within time the mark draws nothing and takes no picture.
    [[nodiscard]] bool blank() const override { return _stage != 1 && _stage != 2; }

signals:
    void stageChanged();
    void inkChanged();
    void paperChanged();

private:
    int _stage = 0;
    QColor _ink = Qt::black;
    QColor _paper = Qt::white;
};
