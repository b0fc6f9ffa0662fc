/*
 * Corrects poll replies that may be older than changes the server has accepted. pollSent puts a
 * number in _out, statusAccepted and orderRemoved stamp a change with the last number, and
 * pollAnswered takes the number out, lays the changes over the reply and drops those no longer
 * needed. Failed polls must be answered too, with a null reply, because a number left in _out
 * keeps later changes stored.
 */
#include "app/modules/home/presenter/actions/accepted_changes.h"

#include "app/modules/home/domain/entities/item_status.h"

#include <algorithm>

namespace {

// An order without a kdsPedidoId matches nothing, so no change touches it.
bool isOrder(const Pedidos& pedido, const Number& kdsPedidoId)
{
    return pedido.kdsPedidoId && *pedido.kdsPedidoId == kdsPedidoId;
}

// An order without an item list is not ready, but one with an empty list would be, since all_of
// holds on an empty range.
bool allReady(const Pedidos& pedido)
{
    return pedido.itensPedido && std::all_of(pedido.itensPedido->begin(), pedido.itensPedido->end(),
        [](const ItensPedido& i) { return itemStatusOf(i.status) == ItemStatus::Pronto; });
}

} // namespace

AcceptedChanges::Sequence AcceptedChanges::pollSent()
{
    // Numbers start at 1, so the first answer is above the initial _lastShown of 0.
    _out.insert(++_lastSent);
    return _lastSent;
}

void AcceptedChanges::statusAccepted(const Number& kdsPedidoId, const Number& kdsItemId, std::int64_t status)
{
    record({_lastSent, kdsPedidoId, kdsItemId, status});
}

void AcceptedChanges::orderRemoved(const Number& kdsPedidoId)
{
    record({_lastSent, kdsPedidoId, std::nullopt, 0});
}

void AcceptedChanges::record(Change change)
{
    // With no poll out, every later poll goes out after this change and sees it on the server.
    if (!_out.empty())
        _changes.push_back(std::move(change));
}

bool AcceptedChanges::pollAnswered(Sequence poll, ResponseKorvelKdsPedidos* reply)
{
    _out.erase(poll);
    // Example: polls 3 and 4 are out when a change is stamped 4. If 4 answers first, the change is
    // laid over it, and 3 is then rejected as older. Poll 5 is above the stamp and is shown as it
    // came.
    const bool newest = poll > _lastShown;
    if (newest) {
        // Advanced for a null reply as well, so an older poll cannot replace the outcome of a
        // newer one that failed.
        _lastShown = poll;
        if (reply) {
            for (const Change& change : _changes) {
                if (poll <= change.lastPollBefore)
                    layOver(*reply, change.kdsPedidoId, change.kdsItemId, change.status);
            }
        }
    }
    forgetUnneeded();
    return newest;
}

void AcceptedChanges::forgetUnneeded()
{
    // Only polls that went out before a change need it; the oldest poll still out tells which.
    const Sequence oldestOut = _out.empty() ? _lastSent + 1 : *_out.begin();
    // With nothing out, the bound is _lastSent + 1, above every stamp, and all changes go.
    std::erase_if(_changes, [&](const Change& c) { return c.lastPollBefore < oldestOut; });
}

void AcceptedChanges::layOver(ResponseKorvelKdsPedidos& reply, const Number& kdsPedidoId,
    const std::optional<Number>& kdsItemId, std::int64_t status)
{
    const Change change {0, kdsPedidoId, kdsItemId, status};
    if (!reply.pedidos)
        return;
    std::vector<Pedidos>& pedidos = *reply.pedidos;
    if (!change.kdsItemId) {
        std::erase_if(pedidos, [&](const Pedidos& p) { return isOrder(p, change.kdsPedidoId); });
        return;
    }
    const auto pedido =
        std::find_if(pedidos.begin(), pedidos.end(), [&](const Pedidos& p) { return isOrder(p, change.kdsPedidoId); });
    if (pedido == pedidos.end() || !pedido->itensPedido)
        return;
    const auto item = std::find_if(pedido->itensPedido->begin(), pedido->itensPedido->end(),
        [&](const ItensPedido& i) { return i.kdsItemId && *i.kdsItemId == *change.kdsItemId; });
    if (item == pedido->itensPedido->end())
        return;
    item->status = Number(change.status);
    // As on the screen: a change that leaves every line ready takes the order off.
    if (allReady(*pedido))
        pedidos.erase(pedido);
}
