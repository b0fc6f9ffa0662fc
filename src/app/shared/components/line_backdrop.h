#pragma once

#include "app/shared/components/card_line_model.h"

#include <QBasicTimer>
#include <QColor>
#include <QPointer>
#include <QQuickItem>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

#include <vector>

// The ground under a card's lines: each row's background and the hairline that parts a product
// line from the one before, at the places the card's state laid them. One item for the card, drawn
// as plain rectangles (no texture), instead of a rectangle and a hairline in every row.
class LineBackdrop : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(CardLineModel* lines READ lines WRITE setLines NOTIFY linesChanged)

public:
    explicit LineBackdrop(QQuickItem* parent = nullptr);

    [[nodiscard]] CardLineModel* lines() const { return _lines; }
    void setLines(CardLineModel* lines);

    // What is drawn, in order: a rectangle and its colour.
    struct Piece {
        QRectF rect;
        QColor color;
        friend bool operator==(const Piece&, const Piece&) = default;
    };
    // The colour drawn at `y` (from the item's top); transparent where nothing is.
    Q_INVOKABLE QColor colorAt(qreal y) const;

    [[nodiscard]] static std::vector<Piece> piecesOf(const std::vector<CardLineModel::Row>& rows, qreal width);

    static constexpr QRgb kHairline = 0xFFE0E0E0;

signals:
    void linesChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;
    void geometryChange(const QRectF& next, const QRectF& old) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void relay();
    // Where the item lies between device pixels: the rectangles' edges are put on whole pixels
    // (a renderer that smooths edges would otherwise blur a row's edge and its hairline), so a
    // move by part of a pixel (a card sliding in, a list scrolled) draws them again once the
    // item rests.
    [[nodiscard]] QPointF pixelPhase() const;
    void followPhase();

    QPointer<CardLineModel> _lines;
    QMetaObject::Connection _laid;
    std::vector<Piece> _pieces;
    bool _dirty = false;
    QPointF _phase;
    QMetaObject::Connection _frames;
    static constexpr int kSettleMs = 40;
    QBasicTimer _settle;
};
