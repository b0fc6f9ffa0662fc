#pragma once

#include "app/shared/json/number.h"

#include <qcoro/qcorotask.h>

#include <cstdint>

// What an order card and its product lines ask of the orders they show: finishing the order and
// moving an item to its next status. The feature that shows the cards answers for it; each task
// ends once the server has answered and the outcome is applied.
class IPedidoActions {
public:
    IPedidoActions() = default;
    IPedidoActions(const IPedidoActions&) = delete;
    IPedidoActions& operator=(const IPedidoActions&) = delete;
    virtual ~IPedidoActions() = default;

    // Asks the server to finish an order; once accepted, the order leaves the screen.
    virtual QCoro::Task<> postFinalizarPedido(Number kdsPedidoId) = 0;
    // Asks the server to move an item of an order to a new status; once accepted, the card shows it.
    virtual QCoro::Task<> postAlterarStatusItemPedido(std::int64_t kdsItemId, std::int64_t status, std::int64_t kdsPedidoId) = 0;
};
