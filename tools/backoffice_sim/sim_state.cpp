/*
 * Keeps the simulated back office's orders in memory: _open holds those still in the kitchen,
 * _closed the most recent ones that left it. New orders come from the one seeded _factory and are
 * appended to _open; a status change or a finish request can move an order to _closed through
 * close(). Queries filter _open by station and hand out pointers into it, so these hold only until
 * an order is added or closed. The caller passes the current time to the methods that need it, and
 * _lastChange records the moment of the latest addition, status change or closing.
 */
#include "sim_state.h"

#include "sim_catalog.h"
#include "sim_scoreboard.h"

#include <algorithm>

namespace sim {
namespace {

// Closed orders are remembered only to tell a late action on them from a wrong id; a day's worth is plenty.
constexpr std::size_t closedMemory = 2000;

} // namespace

// The computer's clock serves only as a first value; later changes store the `now` they are given.
SimState::SimState(unsigned seed) : _factory(seed), _lastChange(QDateTime::currentDateTime()) {}

void SimState::populate(int perStation, const QDateTime& now)
{
    // Oldest first, so that ids grow with the time of entry as in a real kitchen.
    std::vector<std::pair<qint64, const Station*>> entries;
    // The ages are drawn first and the orders made afterwards, because an order's contents use up
    // random numbers too. Changing the order of these draws changes the kitchen that a seed gives.
    for (const Station& station : stations())
        for (int i = 0; i < perStation; ++i)
            entries.emplace_back(_factory.random().between(0, 45 * 60), &station);
    // The largest age is the earliest entry: an order 2700 seconds old is made before one 60
    // seconds old. The stable sort keeps equal ages in station order, so a seed gives the same
    // result with every library.
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [ageSeconds, station] : entries) {
        Order order = _factory.make(*station, now.addSecs(-ageSeconds));
        _factory.progress(order, now);
        _open.push_back(std::move(order));
    }
    _lastChange = now;
}

std::optional<std::int64_t> SimState::addOrder(const std::string& locImpId, const QDateTime& now)
{
    const Station* station = findStation(locImpId);
    if (!station)
        return std::nullopt;
    _open.push_back(_factory.make(*station, now));
    _lastChange = now;
    return _open.back().kdsPedidoId;
}

std::optional<std::int64_t> SimState::addOrder(const std::string& locImpId, std::int64_t pedidoId, const QDateTime& now)
{
    const auto id = addOrder(locImpId, now);
    // addOrder has just appended the new order, so it is the last one. For an unknown station
    // nothing was appended, and back() would be some other order.
    if (id)
        _open.back().pedidoId = pedidoId;
    return id;
}

std::optional<std::int64_t> SimState::addTimedOrder(const std::string& locImpId, const std::vector<int>& minutes, const QDateTime& now)
{
    const Station* station = findStation(locImpId);
    if (!station)
        return std::nullopt;
    Order order = _factory.make(*station, now, static_cast<int>(minutes.size()));
    // Guarantees one item per entry of `minutes`, which the loop below relies on when it indexes
    // both. An empty list gives an order without items, as make() takes 0 to mean that the dishes
    // decide the number.
    order.itens.resize(minutes.size());
    for (std::size_t i = 0; i < order.itens.size(); ++i) {
        Item& item = order.itens[i];
        item.tempoPreparo = minutes[i];
        // The factory can make cancelled or changed items, so these marks are cleared to leave
        // plain waiting lines.
        item.status = statusWaiting;
        item.cancelado = false;
        item.dadosAlterados = false;
        item.novoProduto = true;
        item.preparoInicial.reset();
        item.preparoFinal.reset();
    }
    _open.push_back(std::move(order));
    _lastChange = now;
    return _open.back().kdsPedidoId;
}

std::optional<std::int64_t> SimState::addToSale(std::int64_t kdsPedidoId, const std::string& locImpId, const QDateTime& now)
{
    const auto sale = std::find_if(_open.begin(), _open.end(), [&](const Order& each) { return each.kdsPedidoId == kdsPedidoId; });
    if (sale == _open.end())
        return std::nullopt;
    const Station* station = findStation(locImpId.empty() ? sale->locImpId : locImpId);
    if (!station)
        return std::nullopt;
    // The new order is complete before it is appended: `sale` points into _open, and push_back may
    // move the vector's storage.
    Order order = _factory.makeForSale(*sale, *station, now);
    _open.push_back(std::move(order));
    _lastChange = now;
    return _open.back().kdsPedidoId;
}

std::optional<std::vector<std::int64_t>> SimState::addSale(const std::vector<std::string>& locImpIds, const QDateTime& now)
{
    std::vector<const Station*> chosen;
    for (const std::string& locImpId : locImpIds) {
        const Station* station = findStation(locImpId);
        // Every id is checked before anything is made, so an unknown or repeated station leaves
        // the state untouched and uses up no random numbers.
        if (!station || std::find(chosen.begin(), chosen.end(), station) != chosen.end())
            return std::nullopt;
        chosen.push_back(station);
    }
    if (chosen.empty())
        return std::nullopt;
    std::vector<std::int64_t> ids;
    for (Order& order : _factory.makeSale(chosen, now)) {
        ids.push_back(order.kdsPedidoId);
        _open.push_back(std::move(order));
    }
    _lastChange = now;
    return ids;
}

void SimState::populateSales(int count, const QDateTime& now)
{
    std::vector<const Station*> all;
    for (const Station& station : stations())
        all.push_back(&station);
    std::vector<qint64> ages;
    for (int i = 0; i < count; ++i)
        ages.push_back(_factory.random().between(0, 30 * 60));
    // Oldest sale first, as in populate(). Each sale has one age, which its orders at all stations
    // share.
    std::sort(ages.begin(), ages.end(), std::greater<>());
    for (const qint64 age : ages) {
        for (Order& order : _factory.makeSale(all, now.addSecs(-age))) {
            _factory.progress(order, now);
            _open.push_back(std::move(order));
        }
    }
    _lastChange = now;
}

std::int64_t SimState::addOrderAnywhere(const QDateTime& now)
{
    // The dereference relies on findStation knowing every station that stations() lists, and
    // pick() needs that list not to be empty.
    return *addOrder(_factory.random().pick(stations()).locImpId, now);
}

bool SimState::hasStation(const std::string& locImpId) const { return findStation(locImpId) != nullptr; }

std::vector<const Order*> SimState::openOrders(const std::string& locImpId) const
{
    std::vector<const Order*> orders;
    for (const Order& order : _open)
        if (order.locImpId == locImpId)
            orders.push_back(&order);
    return orders;
}

std::vector<const Order*> SimState::listedOrders(const std::string& locImpId, const QDateTime& now) const
{
    std::vector<const Order*> orders = openOrders(locImpId);
    // An order appears from the exact moment in listedFrom onwards; one without that moment is
    // always listed.
    std::erase_if(orders, [&](const Order* order) { return order->listedFrom && *order->listedFrom > now; });
    return orders;
}

bool SimState::holdBack(std::int64_t kdsPedidoId, const QDateTime& until)
{
    for (Order& order : _open) {
        if (order.kdsPedidoId == kdsPedidoId) {
            order.listedFrom = until;
            return true;
        }
    }
    return false;
}

std::vector<ScoreLine> SimState::scoreboardOf(const std::string& locImpId) const
{
    // Built from openOrders and not listedOrders, so the items of an order held back count here
    // already.
    return scoreboard(openOrders(locImpId));
}

SimState::StatusChange SimState::changeItemStatus(std::int64_t kdsItemId, int status, const QDateTime& now)
{
    for (auto order = _open.begin(); order != _open.end(); ++order) {
        for (Item& item : order->itens) {
            if (item.kdsItemId != kdsItemId)
                continue;
            item.status = status;
            if (status == statusWaiting) {
                item.preparoInicial.reset();
                item.preparoFinal.reset();
            } else {
                // Preparing always restarts the start time, even for an item that was ready. An
                // item going straight from waiting to ready has no start yet, so start and end
                // both become `now`.
                if (status == statusPreparing || !item.preparoInicial)
                    item.preparoInicial = now;
                if (status == statusReady)
                    item.preparoFinal = now;
                else
                    item.preparoFinal.reset();
            }
            _lastChange = now;
            const bool allReady = std::all_of(order->itens.begin(), order->itens.end(),
                                              [](const Item& each) { return each.status == statusReady; });
            if (!allReady)
                return StatusChange::Changed;
            // Moves the order out of _open, so `order` and `item` must not be used afterwards;
            // returning at once also ends the loops over them.
            close(order, now);
            return StatusChange::OrderCompleted;
        }
    }
    // Reached only when no open order has the item. An item of a remembered closed order is told
    // apart from an id that was never given out or has been forgotten.
    for (const Order& order : _closed)
        for (const Item& item : order.itens)
            if (item.kdsItemId == kdsItemId)
                return StatusChange::OrderClosed;
    return StatusChange::UnknownItem;
}

// Finishes the order whatever the status of its items. The station is compared only for open
// orders, so a repeated finish gives AlreadyFinished from any station.
SimState::Finish SimState::finishOrder(std::int64_t kdsPedidoId, const std::string& locImpId, const QDateTime& now)
{
    const auto order = std::find_if(_open.begin(), _open.end(),
                                    [&](const Order& each) { return each.kdsPedidoId == kdsPedidoId; });
    if (order == _open.end()) {
        const bool closed = std::any_of(_closed.begin(), _closed.end(),
                                        [&](const Order& each) { return each.kdsPedidoId == kdsPedidoId; });
        return closed ? Finish::AlreadyFinished : Finish::UnknownOrder;
    }
    if (order->locImpId != locImpId)
        return Finish::OtherStation;
    close(order, now);
    return Finish::Finished;
}

void SimState::close(std::vector<Order>::iterator order, const QDateTime& now)
{
    // The whole order is kept, items included, since changeItemStatus looks up late item ids here.
    // The 2001st closed order pushes out the oldest.
    _closed.push_back(std::move(*order));
    if (_closed.size() > closedMemory)
        _closed.pop_front();
    _open.erase(order);
    _lastChange = now;
}

Json SimState::snapshot(const QDateTime& now) const
{
    Json locais = Json::array();
    for (const Station& station : stations()) {
        // Includes orders held back from the replies. Their items are written with attention time
        // 0, so those without a time of their own show the fallback.
        const std::vector<const Order*> orders = openOrders(station.locImpId);
        Json pedidos = Json::array();
        for (const Order* order : orders)
            pedidos.push_back(orderJson(*order, now, 0));
        Json placar = Json::array();
        for (const ScoreLine& line : scoreboard(orders))
            placar.push_back(scoreLineJson(line));
        Json local;
        local["LocImpId"] = station.locImpId;
        local["Nome"] = station.nome;
        local["Pedidos"] = std::move(pedidos);
        local["ProdutosPlacar"] = std::move(placar);
        locais.push_back(std::move(local));
    }
    Json json;
    json["Locais"] = std::move(locais);
    Json fechados = Json::array();
    for (const Order& order : _closed)
        fechados.push_back(order.kdsPedidoId);
    json["PedidosFechados"] = std::move(fechados);
    json["UltimaAlteracaoDados"] = dayCount(_lastChange);
    return json;
}

} // namespace sim
