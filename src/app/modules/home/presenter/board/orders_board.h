#pragma once

#include "app/modules/home/presenter/actions/pending_actions.h"
#include "app/modules/home/presenter/actions/undo_window.h"
#include "app/shared/components/pedido_actions.h"
#include "app/shared/response_state.h"
#include "framework/latest_value.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <chrono>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class Failure;
class HomeBloc;

// What the kitchen display screen reads and asks of the open orders, whether they come from one
// printing location (HomeBloc) or from several shown together (ExpoBoard): the orders outcome, the
// polls, the queue of what waits for the server and the server's clock.
class OrdersBoard : public QObject, public IPedidoActions {
    Q_OBJECT

public:
    using QObject::QObject;

    // LOADING before the first answer, then SUCCESS (data: a ResponseKorvelKdsPedidos the screen
    // shares) or ERROR (data: the Failure).
    [[nodiscard]] virtual LatestValue<ResponseState>& pedidosStream() = 0;
    [[nodiscard]] const ResponseState& pedidosValue() { return *pedidosStream().value(); }
    // The number of orders the screen last handled (-1 before the first), for the new-order sound.
    [[nodiscard]] virtual std::int64_t qtdPedidosAntigo() const = 0;
    virtual void changeQtdPedidoAntigo(std::int64_t count) = 0;

    // One tick of the screen's polling timer, `period` apart.
    virtual void poll(std::int64_t tempoPreparoAtencao, std::chrono::milliseconds period) = 0;

    // What the cooks did that waits for the server, oldest first.
    [[nodiscard]] virtual std::vector<PendingActions::Action> queuedActions() const = 0;
    // Why the queue could not be written to disk (taps may be lost on a restart); empty while it is.
    [[nodiscard]] virtual LatestValue<QString>& queueWriteProblemStream() = 0;
    // While the orders stay on screen through failed polls: the last failure; null otherwise.
    [[nodiscard]] virtual LatestValue<std::shared_ptr<const Failure>>& outageStream() = 0;
    [[nodiscard]] virtual QDateTime outageSince() const = 0;
    [[nodiscard]] virtual QDateTime ordersAt() const = 0;
    // The server's time now.
    [[nodiscard]] virtual QDateTime agora() const = 0;
    // The finishes that can still be taken back, and how long a window lasts (0: none, a finish
    // goes out at once).
    [[nodiscard]] virtual UndoWindow& undoWindow() = 0;
    // False after a start until the server's clock is known: until then agora() is this
    // computer's clock, which may stand in another service day.
    [[nodiscard]] virtual bool clockLearnt() const = 0;
    // The server's time now as far as the replies so far tell it, before its clock is learnt too:
    // for a screen a cook reads at once, which checks again once clockLearnt(). Nothing before
    // the first reply.
    [[nodiscard]] virtual std::optional<QDateTime> roughNow() const = 0;

    // The printing locations whose orders the history records, each with its own orders state
    // (an empty name: the location the settings name).
    struct Station {
        HomeBloc* bloc = nullptr;
        QString locImpId;
    };
    [[nodiscard]] virtual std::vector<Station> stations() = 0;

    // Several locations on one screen: whether each answers, for the strip that names a silent one
    // (empty on a single-location display, whose outage is the banner's).
    struct StationState {
        QString label;
        bool answering = true;
        // Its last answer, by the server's clock; invalid before the first.
        QDateTime answeredAt;
    };
    [[nodiscard]] virtual std::vector<StationState> stationStates() const { return {}; }

    // How long the order took from its launch to its first listing here, when the display was
    // polling without a gap all that time; nothing otherwise.
    [[nodiscard]] virtual std::optional<std::chrono::seconds> arrivalLag(std::int64_t kdsPedidoId) const = 0;

signals:
    // A queued action the server refused once it could be sent, or one another display got to
    // first: the order's identification and what happened. The server's state stands.
    void queuedActionRefused(const QString& identificacao, const QString& message);
};
