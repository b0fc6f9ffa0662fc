/*
 * Works out what happened to orders by comparing each list with what was remembered from the
 * previous ones. For each station and order it keeps the last known status of each line, and it
 * gathers new orders, status changes and departures in a batch until take() is called. Actions
 * made on this display are noted as they happen, so that when the order later drops out of the
 * list its departure can be given the right cause.
 */
#include "app/history/order_watch.h"

#include "app/modules/home/domain/entities/item_status.h"
#include "app/shared/components/waiting_stage.h"
#include "app/shared/functions/modos_preparo.h"

#include <algorithm>
#include <set>

namespace {
int statusOf(const ItensPedido& item)
{
    return static_cast<int>(itemStatusOf(item.status));
}

history::OrderSeen seenOrder(const QString& station, std::int64_t id, const Pedidos& pedido, const QDateTime& now)
{
    history::OrderSeen seen;
    seen.station = station;
    seen.kdsPedidoId = id;
    if (pedido.pedidoId)
        seen.pedidoId = pedido.pedidoId->toInt();
    seen.origem = pedido.origem.value_or(QString());
    seen.identificacao = pedido.identificacao.value_or(QString());
    // The two parts are joined into one text: "12" with "B" becomes "12 - B".
    if (pedido.subIdentificacao && !pedido.subIdentificacao->isEmpty())
        seen.identificacao += QStringLiteral(" - ") + *pedido.subIdentificacao;
    seen.shownAt = now;
    // The launch moment comes from the first line, so an order without lines keeps an invalid one.
    if (pedido.itensPedido && !pedido.itensPedido->empty()) {
        const ItensPedido& first = pedido.itensPedido->front();
        seen.launchedAt = launchMoment(first.dataLancto.value_or(QString()), first.horarioLancto.value_or(QString()));
        for (const ItensPedido& item : *pedido.itensPedido) {
            if (!item.kdsItemId)
                continue;
            seen.lines.append({item.kdsItemId->toInt(), item.qtd ? item.qtd->toText() : QString(),
                item.descricao.value_or(QString()), joinModosPreparo(item, u"\n").value_or(QString())});
        }
    }
    return seen;
}
} // namespace

void OrderWatch::recordLine(const Key& key, std::int64_t kdsItemId, int status, const QDateTime& now, bool here)
{
    _batch.changes.append({key.first, key.second, kdsItemId, status, now, here});
}

void OrderWatch::observe(const QString& station, const std::vector<Pedidos>& pedidos, const QDateTime& now)
{
    std::set<Key> present;
    for (const Pedidos& pedido : pedidos) {
        if (!pedido.kdsPedidoId)
            continue;
        const Key key {station, pedido.kdsPedidoId->toInt()};
        present.insert(key);
        // Inserts only when the key is new, so an order already being watched keeps its remembered
        // statuses and is not reported as seen again.
        auto [shown, isNew] = _shown.try_emplace(key);
        if (isNew)
            _batch.seen.append(seenOrder(station, key.second, pedido, now));
        if (!pedido.itensPedido)
            continue;
        for (const ItensPedido& item : *pedido.itensPedido) {
            if (!item.kdsItemId)
                continue;
            const std::int64_t itemId = item.kdsItemId->toInt();
            const int status = statusOf(item);
            const auto known = shown->second.statuses.find(itemId);
            // A line first seen waiting says nothing yet; any later move is a change.
            if ((known == shown->second.statuses.end() && status != 0) ||
                (known != shown->second.statuses.end() && known->second != status))
                recordLine(key, itemId, status, now, false);
            shown->second.statuses[itemId] = status;
        }
    }
    // Orders of another station are passed over: their absence from this station's list does not
    // mean they left.
    for (auto it = _shown.begin(); it != _shown.end();) {
        if (it->first.first != station || present.contains(it->first)) {
            ++it;
            continue;
        }
        // Without a note from this display the order simply vanished from the list. A note is
        // removed once used, so it cannot explain a later departure of the same order.
        const auto departing = _departing.find(it->first);
        const history::Departure how =
            departing != _departing.end() ? departing->second : history::Departure::GoneFromList;
        _batch.left.append({it->first.first, it->first.second, now, how});
        if (departing != _departing.end())
            _departing.erase(departing);
        it = _shown.erase(it);
    }
}

void OrderWatch::lineChangedHere(const QString& station, std::int64_t kdsPedidoId, std::int64_t kdsItemId, int status,
    const QDateTime& now)
{
    const Key key {station, kdsPedidoId};
    const auto shown = _shown.find(key);
    if (shown == _shown.end())
        return;
    recordLine(key, kdsItemId, status, now, true);
    // Remembering the status now keeps the next list from recording the same move again: if it
    // also reports 2, nothing differs.
    shown->second.statuses[kdsItemId] = status;
    const auto& statuses = shown->second.statuses;
    const bool allReady = !statuses.empty()
        && std::all_of(statuses.begin(), statuses.end(), [](const auto& line) { return line.second == 2; });
    // try_emplace leaves an earlier note in place, so an explicit finish is not replaced by this
    // one. In the other direction, finishedHere() overwrites.
    if (allReady)
        _departing.try_emplace(key, history::Departure::LastLineReady);
}

void OrderWatch::finishedHere(const QString& station, std::int64_t kdsPedidoId, bool byKey)
{
    _departing[{station, kdsPedidoId}] = byKey ? history::Departure::FinishedByKey : history::Departure::FinishedByTouch;
}

history::Batch OrderWatch::take()
{
    // Hands over the batch and leaves an empty one. The remembered orders stay, so the next list
    // is still compared with them.
    return std::exchange(_batch, history::Batch());
}
