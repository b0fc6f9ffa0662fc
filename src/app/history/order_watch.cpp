#include "app/history/order_watch.h"

#include "app/modules/home/domain/entities/item_status.h"
#include "app/shared/components/card_kds_logic.h"
#include "app/shared/components/waiting_stage.h"
#include "app/shared/functions/modos_preparo.h"
#include "app/shared/functions/product_key.h"

#include <algorithm>
#include <set>

namespace {
int statusOf(const ItensPedido& item)
{
    return static_cast<int>(itemStatusOf(item.status));
}

history::OrderSeen seenOrder(
    const QString& station, std::int64_t id, const Pedidos& pedido, const QDateTime& now, bool perSale)
{
    history::OrderSeen seen;
    seen.station = station;
    seen.kdsPedidoId = id;
    if (pedido.pedidoId)
        seen.pedidoId = pedido.pedidoId->toInt();
    // "PedidoId" 0 is no sale: such parts stay orders of their own.
    if (perSale && seen.pedidoId && *seen.pedidoId != 0)
        seen.sale = seen.pedidoId;
    seen.origem = pedido.origem.value_or(QString());
    seen.identificacao = pedido.identificacao.value_or(QString());
    if (pedido.subIdentificacao && !pedido.subIdentificacao->isEmpty())
        seen.identificacao += QStringLiteral(" - ") + *pedido.subIdentificacao;
    seen.shownAt = now;
    if (pedido.itensPedido && !pedido.itensPedido->empty()) {
        const ItensPedido& first = pedido.itensPedido->front();
        seen.launchedAt = launchMoment(first.dataLancto.value_or(QString()), first.horarioLancto.value_or(QString()));
        for (const ItensPedido& item : *pedido.itensPedido) {
            if (!item.kdsItemId)
                continue;
            seen.lines.append({item.kdsItemId->toInt(), item.qtd ? item.qtd->toText() : QString(),
                item.descricao.value_or(QString()), joinModosPreparo(item, u"\n").value_or(QString()), productKey(item),
                item.tempoPreparo ? std::optional<std::int64_t>(item.tempoPreparo->toInt()) : std::nullopt});
        }
    }
    return seen;
}
} // namespace

void OrderWatch::recordLine(const Key& key, std::int64_t kdsItemId, int status, const QDateTime& now, bool here)
{
    _batch.changes.append({key.first, key.second, kdsItemId, status, now, here});
}

void OrderWatch::leave(const Key& key, const QDateTime& now, history::Departure how)
{
    _batch.left.append({key.first, key.second, now, how});
    _shown.erase(key);
    _byKey.erase(key);
    if (how != history::Departure::GoneFromList)
        _left.insert(key);
}

void OrderWatch::adoptOpen(const QString& station, const std::vector<std::int64_t>& kdsPedidoIds)
{
    for (const std::int64_t id : kdsPedidoIds) {
        if (!_left.contains({station, id}))
            _shown.try_emplace({station, id});
    }
}

void OrderWatch::observe(const QString& station, const std::vector<Pedidos>& pedidos, const QDateTime& now,
    const Waiting& waiting, const history::ArrivalLags& lags)
{
    std::set<Key> present;
    for (const Pedidos& pedido : pedidos) {
        if (!pedido.kdsPedidoId)
            continue;
        const Key key {station, pedido.kdsPedidoId->toInt()};
        // A card still shrinking away, or a stale list, cannot bring back an order that left.
        if (_left.contains(key))
            continue;
        present.insert(key);
        auto [shown, isNew] = _shown.try_emplace(key);
        bool linesAdded = false;
        shown->second.identificacao = identificacaoText(pedido).replace(QLatin1Char('\n'), QLatin1Char(' '));
        shown->second.unfinished.clear();
        for (const ItensPedido& item : pedido.itensPedido.value_or(std::vector<ItensPedido>())) {
            if (!item.kdsItemId)
                continue;
            const std::int64_t itemId = item.kdsItemId->toInt();
            const auto known = shown->second.statuses.find(itemId);
            if (known == shown->second.statuses.end())
                linesAdded = true;
            // A status that waits in the queue is the cook's, not yet the back office's.
            if (waiting.lines.contains({key.second, itemId})) {
                shown->second.statuses.try_emplace(itemId, 0);
                continue;
            }
            const int status = statusOf(item);
            if (status != 2 && !(item.cancelado && item.cancelado->toInt() == 1))
                shown->second.unfinished.insert(itemId);
            // A line first seen waiting says nothing yet; any later move is a change.
            if ((known == shown->second.statuses.end() && status != 0) ||
                (known != shown->second.statuses.end() && known->second != status))
                recordLine(key, itemId, status, now, false);
            shown->second.statuses[itemId] = status;
        }
        // A new order, or lines it gained since: the lines already kept stay as they are.
        if (isNew || linesAdded) {
            _batch.seen.append(seenOrder(station, key.second, pedido, now, _perSale));
            if (const auto lag = lags.find(key.second); lag != lags.end())
                _batch.seen.back().arrivalLagSeconds = lag->second;
        }
    }
    for (auto it = _shown.begin(); it != _shown.end();) {
        const Key key = it->first;
        ++it;
        // Taken off the screen by a finish or a last line that waits for the server: not gone yet.
        if (key.first != station || present.contains(key) || waiting.orders.contains(key.second))
            continue;
        const Shown& gone = _shown.at(key);
        // Known lines still to do, and no finish from here: a display cannot tell another one's
        // bump from an order the back office dropped, so it is counted as possibly missed.
        const bool unfinished = !gone.unfinished.empty();
        const QString identificacao = gone.identificacao;
        leave(key, now, history::Departure::GoneFromList);
        if (unfinished)
            _batch.unfinished.append({key.first, key.second, identificacao});
    }
}

void OrderWatch::shortList(const QString& station, const QDateTime& now, int counted, int listed)
{
    _batch.shortLists.append({station, now, counted, listed});
}

OrderWatch::Key OrderWatch::shownKey(const QString& station, std::int64_t kdsPedidoId) const
{
    const Key key {station, kdsPedidoId};
    if (_shown.contains(key))
        return key;
    // An action of a location shown before, sent there after the display was moved to another.
    for (const auto& [shown, lines] : _shown) {
        if (shown.second == kdsPedidoId)
            return shown;
    }
    return key;
}

void OrderWatch::lineAccepted(const QString& station, std::int64_t kdsPedidoId, std::int64_t kdsItemId, int status,
    const QDateTime& now)
{
    const Key key = shownKey(station, kdsPedidoId);
    const auto shown = _shown.find(key);
    if (shown == _shown.end())
        return;
    recordLine(key, kdsItemId, status, now, true);
    shown->second.statuses[kdsItemId] = status;
    if (status == 2)
        shown->second.unfinished.erase(kdsItemId);
    const auto& statuses = shown->second.statuses;
    const bool allReady = !statuses.empty()
        && std::all_of(statuses.begin(), statuses.end(), [](const auto& line) { return line.second == 2; });
    if (allReady)
        leave(key, now, history::Departure::LastLineReady);
}

void OrderWatch::finishedHere(const QString& station, std::int64_t kdsPedidoId, bool byKey)
{
    const Key key = shownKey(station, kdsPedidoId);
    if (byKey)
        _byKey.insert(key);
    else
        _byKey.erase(key);
}

void OrderWatch::finishAccepted(const QString& station, std::int64_t kdsPedidoId, bool byKey, const QDateTime& now)
{
    const Key key = shownKey(station, kdsPedidoId);
    // Written even for an order this run never listed: the history may hold it open.
    leave(key, now, byKey || _byKey.contains(key) ? history::Departure::FinishedByKey
                                                  : history::Departure::FinishedByTouch);
}

history::Batch OrderWatch::take()
{
    // Hands over the batch and leaves an empty one. The remembered orders stay, so the next list
    // is still compared with them.
    return std::exchange(_batch, history::Batch());
}
