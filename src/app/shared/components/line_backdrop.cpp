#include "app/shared/components/line_backdrop.h"

#include <QQuickWindow>
#include <QSGRectangleNode>
#include <QTimerEvent>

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
    // Row after row, each drawn over the one before: its background on whole pixels from its top
    // (so the last pixel of a row cut through by the next is the next one's), then the hairline
    // at the top of the band above a product line.
    const qreal across = std::ceil(width);
    for (const CardLineModel::Row& row : rows) {
        if (row.rowHeight <= 0)
            continue;
        pieces.push_back({QRectF(0, row.rowTop, across, std::ceil(row.rowHeight)), row.background});
        if (row.gap > 0)
            pieces.push_back({QRectF(0, row.rowTop, across, 1), QColor::fromRgba(kHairline)});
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

void LineBackdrop::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    if (change != ItemSceneChange)
        return;
    disconnect(_frames);
    if (value.window)
        _frames = connect(value.window, &QQuickWindow::afterAnimating, this, &LineBackdrop::followPhase);
}

namespace {
bool samePhase(const QPointF& a, const QPointF& b)
{
    return std::abs(a.x() - b.x()) < 0.001 && std::abs(a.y() - b.y()) < 0.001;
}
} // namespace

QPointF LineBackdrop::pixelPhase() const
{
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1;
    const QPointF at = mapToScene(QPointF(0, 0)) * ratio;
    return {at.x() - std::floor(at.x()), at.y() - std::floor(at.y())};
}

void LineBackdrop::followPhase()
{
    if (_pieces.empty() || !isVisible())
        return;
    // Drawn again once it rests: while it moves (a card sliding in) its edges are not looked at,
    // and drawing them at every frame costs the slide its frames.
    if (samePhase(pixelPhase(), _phase))
        _settle.stop();
    else
        _settle.start(kSettleMs, this);
}

void LineBackdrop::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != _settle.timerId()) {
        QQuickItem::timerEvent(event);
        return;
    }
    _settle.stop();
    if (samePhase(pixelPhase(), _phase))
        return;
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
    _phase = pixelPhase();
    const qreal ratio = window()->effectiveDevicePixelRatio();
    // An edge at the whole device pixel nearest to it, as a rectangle item's is drawn.
    auto snap = [&](qreal at, qreal phase) { return (std::round(at * ratio + phase) - phase) / ratio; };
    auto snapped = [&](const QRectF& rect) {
        const qreal left = snap(rect.left(), _phase.x());
        const qreal top = snap(rect.top(), _phase.y());
        return QRectF(left, top, snap(rect.right(), _phase.x()) - left, snap(rect.bottom(), _phase.y()) - top);
    };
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
        rect->setRect(snapped(piece.rect));
        rect->setColor(piece.color);
        node = rect->nextSibling();
    }
    return root;
}
