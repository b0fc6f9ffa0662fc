#pragma once

#include "sim_generator.h"
#include "sim_model.h"
#include "sim_wire.h"

#include <QDateTime>

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace sim {

// The back office's open orders for every station, and what the cooks have done to them.
class SimState final {
public:
    explicit SimState(unsigned seed);

    // Fills every station with `perStation` orders entered over the last three quarters of an
    // hour, the older ones partly prepared, so that cards of every waiting stage show at once.
    void populate(int perStation, const QDateTime& now);

    // A new order for the station, entered now; its KDSPedidoId, or none for an unknown station.
    std::optional<std::int64_t> addOrder(const std::string& locImpId, const QDateTime& now);
    // The same, listed under this PedidoId (0: an order of no sale, as some back offices send).
    std::optional<std::int64_t> addOrder(const std::string& locImpId, std::int64_t pedidoId, const QDateTime& now);
    // An order whose lines take these preparation minutes: one product line each, waiting, none
    // cancelled or changed.
    std::optional<std::int64_t> addTimedOrder(const std::string& locImpId, const std::vector<int>& minutes, const QDateTime& now);
    // One more order of the sale of the open order `kdsPedidoId`, at `locImpId` (empty: the order's
    // own station, a second round of the sale there, listed under the same PedidoId). Its
    // KDSPedidoId, or none for an order not open or an unknown station.
    std::optional<std::int64_t> addToSale(std::int64_t kdsPedidoId, const std::string& locImpId, const QDateTime& now);
    // One sale spread over these stations (at least one, none twice): their KDSPedidoIds in the
    // stations' order, or none when a station is unknown.
    std::optional<std::vector<std::int64_t>> addSale(const std::vector<std::string>& locImpIds, const QDateTime& now);
    // `count` sales over every station, entered over the last half hour, partly prepared.
    void populateSales(int count, const QDateTime& now);
    // A new order for a station chosen at random.
    std::int64_t addOrderAnywhere(const QDateTime& now);

    [[nodiscard]] bool hasStation(const std::string& locImpId) const;
    // The open orders of a station, oldest first (ascending KDSPedidoId).
    [[nodiscard]] std::vector<const Order*> openOrders(const std::string& locImpId) const;
    // The open orders the station's orders reply lists at `now`: those held back are left out.
    [[nodiscard]] std::vector<const Order*> listedOrders(const std::string& locImpId, const QDateTime& now) const;
    // Holds an open order out of the orders replies until `until`; false when it is not open.
    bool holdBack(std::int64_t kdsPedidoId, const QDateTime& until);
    [[nodiscard]] std::vector<ScoreLine> scoreboardOf(const std::string& locImpId) const;
    [[nodiscard]] const QDateTime& lastChange() const { return _lastChange; }

    enum class StatusChange { Changed, OrderCompleted, UnknownItem, OrderClosed };
    // Stores an item's new status; when every item of its order is then ready, the order is done
    // and leaves the open list, just as the display takes it off.
    [[nodiscard]] StatusChange changeItemStatus(std::int64_t kdsItemId, int status, const QDateTime& now);

    enum class Finish { Finished, UnknownOrder, AlreadyFinished, OtherStation };
    [[nodiscard]] Finish finishOrder(std::int64_t kdsPedidoId, const std::string& locImpId, const QDateTime& now);

    // Everything, for inspection: every station's open orders and scoreboard, and the ids of the
    // orders that were closed.
    [[nodiscard]] Json snapshot(const QDateTime& now) const;

private:
    void close(std::vector<Order>::iterator order, const QDateTime& now);

    OrderFactory _factory;
    std::vector<Order> _open;
    std::deque<Order> _closed;
    QDateTime _lastChange;
};

} // namespace sim
