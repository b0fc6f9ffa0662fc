#pragma once

#include "sim_catalog.h"
#include "sim_model.h"
#include "sim_random.h"

#include <QDateTime>

#include <cstdint>
#include <string>
#include <vector>

namespace sim {

// Makes believable orders for a station: dishes from its menu with their sides, flavours or
// toppings, notes, the odd cancelled or changed item, and the identification that fits the origin
// (table, attendance card, delivery, check-out). All choices come from one seeded source.
class OrderFactory final {
public:
    explicit OrderFactory(unsigned seed);

    // A new order entered at `lancto`, all items waiting. itemCount 0 lets the dishes decide how
    // many items there are; otherwise the order has exactly itemCount items.
    [[nodiscard]] Order make(const Station& station, const QDateTime& lancto, int itemCount = 0);

    // One sale whose dishes go to several stations: one order per station, all with the sale's
    // PedidoId, origin and identification, each with its own KDSPedidoId and its station's dishes.
    [[nodiscard]] std::vector<Order> makeSale(const std::vector<const Station*>& stations, const QDateTime& lancto);
    // One more order of an existing sale at a station (its next round, or its first dishes there):
    // the sale's PedidoId, origin and identification, a KDSPedidoId of its own.
    [[nodiscard]] Order makeForSale(const Order& sale, const Station& station, const QDateTime& lancto);

    // Moves some items of an order that has waited a while into preparation or to ready, as the
    // cooks would have, leaving at least one item not ready.
    void progress(Order& order, const QDateTime& now);

    [[nodiscard]] Random& random() { return _random; }

private:
    void identify(Order& order);
    void addDish(Order& order, const Dish& dish, int itemLimit, const QDateTime& lancto, int atendente);
    [[nodiscard]] Item makeItem(const Order& order, const Product& product, Quantity qtd, const QDateTime& lancto,
                                int atendente, int posicao);
    void addNotes(Item& item, const std::vector<std::string>& notes, int percent);

    Random _random;
    std::int64_t _nextPedidoId = 48201;
    std::int64_t _nextKdsPedidoId = 1001;
    std::int64_t _nextVendaId = 91533;
    std::int64_t _nextItemPedidoId = 230417;
    std::int64_t _nextItemVendaId = 770902;
    std::int64_t _nextKdsItemId = 5001;
    int _nextSequencia = 1;
    int _nextDelivery = 1040;
};

// A complete reply of the open-orders request for the kitchen station: orderCount orders of
// itemsPerOrder items each, entered over the last minutes, with the scoreboard of their items.
[[nodiscard]] std::string generateOrdersReplyText(int orderCount, int itemsPerOrder, unsigned seed);

} // namespace sim
