/*
 * Holds the list the home screen last published and lets the keys act on it. The finish and line
 * keys look the order up here first and give up with false when the grid is hidden, the order is
 * absent or its cell is on the way out; then they pass on to the actions or to the order's card.
 */
#include "app/modules/home/presenter/board/published_orders.h"

#include "app/modules/home/presenter/actions/undo_window.h"
#include "app/shared/components/card_kds_state.h"
#include "app/shared/components/pedido_actions.h"

#include <algorithm>

PublishedOrders::PublishedOrders(QObject* parent)
    : QObject(parent), _cells(std::make_shared<const std::vector<Cell>>())
{
}

int PublishedOrders::rowOf(std::int64_t kdsPedidoId) const
{
    // A linear search over the list; a cell without an id is passed over.
    for (std::size_t row = 0; row < _cells->size(); ++row) {
        const auto& id = (*_cells)[row].pedido.kdsPedidoId;
        if (id && id->toInt() == kdsPedidoId)
            return static_cast<int>(row);
    }
    return -1;
}

bool PublishedOrders::finishByKey(std::int64_t kdsPedidoId)
{
    const int row = rowOf(kdsPedidoId);
    if (!_actions || !_shown || row < 0)
        return false;
    if ((*_cells)[static_cast<std::size_t>(row)].kind == home_rules::CellKind::Exit || _actions->finishing(kdsPedidoId))
        return false;
    // The key mark goes in before the finish is posted, since the posting may take it as soon as
    // it starts.
    _actions->finishByKey(kdsPedidoId);
    (void)_actions->postFinalizarPedido(Number(kdsPedidoId));
    return true;
}

void PublishedOrders::setUndo(UndoWindow* undo)
{
    // The old window is cut off first, or its undone signal would still bring cards back here.
    if (_undo)
        disconnect(_undo, nullptr, this, nullptr);
    _undo = undo;
    if (_undo)
        connect(_undo, &UndoWindow::undone, this, &PublishedOrders::cardBack);
}

bool PublishedOrders::undoByKey()
{
    return _undo && _undo->undoLatest();
}

bool PublishedOrders::advanceLineByKey(std::int64_t kdsPedidoId, const QString& kdsItemId)
{
    const int row = rowOf(kdsPedidoId);
    if (!_shown || row < 0)
        return false;
    const Cell& cell = (*_cells)[static_cast<std::size_t>(row)];
    if (cell.kind == home_rules::CellKind::Exit)
        return false;
    bool ok = false;
    // Text that is not a number clears ok, and the key is refused before a card is asked.
    const std::int64_t itemId = kdsItemId.toLongLong(&ok);
    const auto& itens = cell.pedido.itensPedido;
    if (!ok || !itens || std::none_of(itens->begin(), itens->end(), [itemId](const ItensPedido& item) {
            return item.kdsItemId && item.kdsItemId->toInt() == itemId;
        }))
        return false;
    CardKdsState* card = _cards.cardOf(kdsPedidoId);
    return card && card->keyLine(kdsItemId);
}

void PublishedOrders::publish(std::shared_ptr<const std::vector<Cell>> cells, bool shown)
{
    // A null list becomes an empty one, as cells() and rowOf() dereference the pointer as it is.
    _cells = cells ? std::move(cells) : std::make_shared<const std::vector<Cell>>();
    _shown = shown;
    emit published();
}

void PublishedOrders::publish(bool shown)
{
    _shown = shown;
    emit published();
}

void PublishedOrders::setQueuedFinishes(std::set<std::int64_t> ids)
{
    if (ids == _queuedFinishes)
        return;
    _queuedFinishes = std::move(ids);
    emit queuedFinishesChanged();
}

void PublishedOrders::setHeldFinishes(std::set<std::int64_t> ids)
{
    if (ids == _heldFinishes)
        return;
    // Held finishes share the queued ones' signal, so one listener covers both sets.
    _heldFinishes = std::move(ids);
    emit queuedFinishesChanged();
}

void PublishedOrders::noteDeparture(std::int64_t kdsPedidoId, const QString& how)
{
    // The first departure stands, as in the history.
    if (_departures.try_emplace(kdsPedidoId, how).second)
        emit departed(kdsPedidoId);
}
