#include "app/shared/components/line_backdrop.h"

#include <QQuickWindow>
#include <QSGRectangleNode>

#include <cmath>

LineBackdrop::LineBackdrop(QQuickItem* parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
}

void LineBackdrop::setLines(CardLineModel* lines)
{
    if (lines == _lines)
        return;
    disconnect(_laid);
    _lines = lines;
    if (_lines)
        _laid = connect(_lines, &CardLineModel::laid, this, &LineBackdrop::relay);
    relay();
    emit linesChanged();
}

void LineBackdrop::geometryChange(const QRectF& next, const QRectF& old)
{
    QQuickItem::geometryChange(next, old);
    if (next.width() != old.width())
        relay();
}

std::vector<LineBackdrop::Piece> LineBackdrop::piecesOf(const std::vector<CardLineModel::Row>& rows, qreal width)
{
    std::vector<Piece> pieces;
    if (width <= 0)
        return pieces;
    pieces.reserve(rows.size() * 2);
    for (const CardLineModel::Row& row : rows) {
        if (row.rowHeight <= 0)
            continue;
        // A product line's further rows share its background: one rectangle for the run.
        if (!pieces.empty() && pieces.back().color == row.background
            && std::abs(pieces.back().rect.bottom() - row.rowTop) < 0.01 && row.gap <= 0) {
            pieces.back().rect.setBottom(row.rowTop + row.rowHeight);
            continue;
        }
        pieces.push_back({QRectF(0, row.rowTop, width, row.rowHeight), row.background});
    }
    // The hairlines over the backgrounds, at the top of the band above each product line.
    for (const CardLineModel::Row& row : rows) {
        if (row.gap > 0 && row.rowHeight > 0)
            pieces.push_back({QRectF(0, row.rowTop, width, 1), QColor::fromRgba(kHairline)});
    }
    return pieces;
}

QColor LineBackdrop::colorAt(qreal y) const
{
    // The later pieces lie over the earlier ones.
    for (auto piece = _pieces.rbegin(); piece != _pieces.rend(); ++piece) {
        if (y >= piece->rect.top() && y < piece->rect.bottom())
            return piece->color;
    }
    return Qt::transparent;
}

void LineBackdrop::relay()
{
    std::vector<Piece> pieces = _lines ? piecesOf(_lines->rows(), width()) : std::vector<Piece>();
    if (pieces == _pieces)
        return;
    _pieces = std::move(pieces);
    _dirty = true;
    update();
}

QSGNode* LineBackdrop::updatePaintNode(QSGNode* old, UpdatePaintNodeData*)
{
    if (_pieces.empty()) {
        delete old;
        return nullptr;
    }
    QSGNode* root = old ? old : new QSGNode;
    if (!_dirty && old)
        return root;
    _dirty = false;
    // Rectangles kept and reused in order; those past the end go.
    int count = root->childCount();
    while (count > static_cast<int>(_pieces.size())) {
        QSGNode* last = root->lastChild();
        root->removeChildNode(last);
        delete last;
        --count;
    }
    QSGNode* node = root->firstChild();
    for (const Piece& piece : _pieces) {
        auto* rect = static_cast<QSGRectangleNode*>(node);
        if (!rect) {
            rect = window()->createRectangleNode();
            root->appendChildNode(rect);
        }
        rect->setRect(piece.rect);
        rect->setColor(piece.color);
        node = rect->nextSibling();
    }
    return root;
}
