#pragma once

#include "app/shared/json/number.h"
#include "app/shared/response_state.h"
#include "framework/latest_value.h"

#include <qcoro/qcorotask.h>

#include <QString>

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

    // Asks the server to finish an order; once accepted, the order leaves the screen. A second ask
    // for an order whose finish still waits for the server sends nothing.
    virtual QCoro::Task<> postFinalizarPedido(Number kdsPedidoId) = 0;
    // The next finish of this order is asked for with a key (the bump bar), not a touch.
    virtual void finishByKey(std::int64_t kdsPedidoId) = 0;
    // True while a finish of the order (id cut towards zero) waits for the server, whichever card
    // or key asked for it: the busy state belongs to the order, not to the cell that shows it.
    [[nodiscard]] virtual bool finishing(std::int64_t kdsPedidoId) const = 0;
    // Publishes as each finish starts and ends.
    [[nodiscard]] virtual LatestValue<ResponseState>& finalizarPedidoStream() = 0;
    // What the cooks did that waits for the server to be reached: a line's new status, an order's
    // finish. Shown at once, marked as queued.
    [[nodiscard]] virtual bool lineQueued(std::int64_t kdsPedidoId, std::int64_t kdsItemId) const = 0;
    [[nodiscard]] virtual bool finishQueued(std::int64_t kdsPedidoId) const = 0;
    // Publishes the number of queued actions at every change of the queue.
    [[nodiscard]] virtual LatestValue<std::size_t>& queueStream() = 0;
    // Asks the server to move an item of an order to a new status; once accepted, the card shows it.
    virtual QCoro::Task<> postAlterarStatusItemPedido(std::int64_t kdsItemId, std::int64_t status, std::int64_t kdsPedidoId) = 0;
    // What the order's card says instead of "Finalizar" after a press that did not finish it yet
    // (empty: nothing). Changes are published on finalizarPedidoStream.
    [[nodiscard]] virtual QString finishWarning(std::int64_t /*kdsPedidoId*/) const { return {}; }
};
