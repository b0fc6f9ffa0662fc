#pragma once

#include "app/modules/home/infra/models/response_korvel_kds_pedidos.h"
#include "app/modules/home/presenter/actions/accepted_changes.h"
#include "app/modules/home/presenter/actions/action_queue.h"
#include "app/modules/home/presenter/actions/pending_actions.h"
#include "app/modules/home/presenter/home_rules.h"
#include "app/modules/home/presenter/board/arrival_watch.h"
#include "app/modules/home/presenter/board/orders_board.h"
#include "app/modules/home/presenter/board/server_clock.h"
#include "app/shared/components/pedido_actions.h"
#include "app/shared/json/number.h"
#include "app/shared/response_state.h"
#include "framework/latest_value.h"

#include <QObject>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <set>

class AlterarStatusItemPedido;
class Failure;
class FinalizarPedido;
class ILocalStorage;
class KorvelKdsPedidos;
class StationRequests;
class ActionExchange;

// The orders state of the kitchen display: the latest outcome of the orders poll, the cooks' two
// actions, and the two-step removal that lets a card shrink away before the grid closes up.
//
// The reply published on the orders stream is shared with the screen and changed in place (an
// item's status, the display marks in an order's sequencia, the order list); each change publishes
// the same outcome again. It answers the order cards' actions (finish, item status).
class HomeBloc final : public OrdersBoard {
    Q_OBJECT

public:
    // Long enough for the card's exit animation.
    static constexpr std::chrono::milliseconds kPausaRemocao {800};

    // How long a cook's request is waited for before its card goes on as queued (the request
    // itself goes on until its answer comes): the client's reply time-out.
    static constexpr std::chrono::milliseconds kEsperaResposta {10000};
    // The last orders shown come back after a restart during an outage only while this recent.
    static constexpr std::chrono::hours kValidadePedidosGuardados {12};

    // The store keeps what the cooks did while the server could not be reached, in a queue of this
    // display's own under `queueKey`, and the last orders shown; without a store both live for this
    // run only. The location asked for is the one the settings name.
    HomeBloc(KorvelKdsPedidos& korvelKdsPedidos, FinalizarPedido& finalizarPedido,
        AlterarStatusItemPedido& alterarStatusItemPedido, ILocalStorage* store = nullptr,
        QString queueKey = QString(ActionQueue::kKey));
    // One of several locations shown together: asks for `station` and shares `queue` (loaded by
    // whoever made it) with the others.
    HomeBloc(KorvelKdsPedidos& korvelKdsPedidos, FinalizarPedido& finalizarPedido,
        AlterarStatusItemPedido& alterarStatusItemPedido, ILocalStorage* store, std::shared_ptr<ActionQueue> queue,
        QString station);
    ~HomeBloc() override;

    // The requests of other locations, for queued actions of a location this display no longer
    // asks for (the settings changed, or the other mode left them): that location's own orders
    // judge them and they go to it. Without them such actions wait, counted as queued.
    // `others`: locations that orders states beside this one serve; their actions are theirs.
    void setStationRequests(std::shared_ptr<StationRequests> requests, QStringList others = {});
    void setReplyWait(std::chrono::milliseconds wait) { _replyWait = wait; }

    // Starts as LOADING with message "logging"; then SUCCESS (data: the shared reply) or ERROR
    // (data: the Failure) after every poll.
    [[nodiscard]] LatestValue<ResponseState>& pedidosStream() override { return _pedidos; }
    [[nodiscard]] const ResponseState& pedidosValue() const { return *_pedidos.value(); }
    // Starts as NON; LOADING while a finish runs, then SUCCESS or ERROR.
    [[nodiscard]] LatestValue<ResponseState>& finalizarPedidoStream() override { return _finalizarPedido; }
    // Starts as NON; LOADING while an item-status change runs, then SUCCESS or ERROR.
    [[nodiscard]] LatestValue<ResponseState>& alterarStatusStream() { return _alterarStatus; }
    // The number of orders the screen last handled; -1 before the first.
    [[nodiscard]] LatestValue<std::int64_t>& qtdPedidosAntigoStream() { return _qtdPedidosAntigo; }
    [[nodiscard]] std::int64_t qtdPedidosAntigo() const override { return *_qtdPedidosAntigo.value(); }

    // Publishers; each does nothing once its stream is closed.
    void changePedidos(ResponseState state);
    void changeFinalizarPedido(ResponseState state);
    void changeAlterarStatus(ResponseState state);
    void changeQtdPedidoAntigo(std::int64_t count) override;

    // Fetches the open orders and publishes the outcome; nothing is published before the reply.
    // A reply older than the outcome on screen is dropped; one that may predate a change the
    // server accepted meanwhile is shown with that change laid over it (AcceptedChanges).
    QCoro::Task<> getPedidosKds(std::int64_t tempoPreparoAtencao);
    // True while an orders fetch waits for its reply.
    [[nodiscard]] bool pedidosPending() const { return _pedidosPending > 0; }
    // A slow server gets no second request on top of the first: polls would pile up on it. The
    // client's reply time-out ends a poll that never gets its answer.
    void poll(std::int64_t tempoPreparoAtencao, std::chrono::milliseconds period) override
    {
        if (period.count() > 0)
            _pollPeriod = period;
        if (!pedidosPending())
            (void)getPedidosKds(tempoPreparoAtencao);
    }
    // Asks the server to move an item to a new status; once accepted, applies it to the published
    // orders (and takes the order off when every item is ready).
    QCoro::Task<> postAlterarStatusItemPedido(std::int64_t kdsItemId, std::int64_t status, std::int64_t kdsPedidoId) override;
    // Applies an accepted status to the published orders. An order or item no longer shown is left
    // alone, and nothing is published for it.
    // True when that made every line ready and took the order off.
    bool statusItemPedido(std::int64_t kdsPedidoId, std::int64_t kdsItemId, std::int64_t status);
    // Marks the order to shrink away and holds the orders behind it, then after the pause removes
    // it and lets those orders slide in. Works on the outcome current when it starts; does nothing
    // when that outcome holds no reply. When a poll has shown a newer reply during the pause, that
    // one is published again instead of the kept, older one.
    QCoro::Task<> removePedidoId(Number kdsPedidoId);
    // Asks the server to finish an order (id cut towards zero); once accepted, takes it off.
    QCoro::Task<> postFinalizarPedido(Number kdsPedidoId) override;
    // The same, answering with this one request's outcome (SUCCESS with the reply, ERROR with the
    // Failure), read from its own answer rather than the finish stream, which a later finish may
    // have moved on; NON when nothing went out now (already on the wire, or queued).
    QCoro::Task<ResponseState> finalizar(Number kdsPedidoId);
    [[nodiscard]] bool finishing(std::int64_t kdsPedidoId) const override { return _finishing.contains(kdsPedidoId); }

    // The finishes of this location's cards that can still be taken back. With a window set, a
    // finish takes the card off at once and waits there; in an expo the board's own window holds
    // the locations' finishes (holdFinish) and this one stays at 0.
    [[nodiscard]] UndoWindow& undoWindow() override { return _undo; }
    // A finish held for `window`: the card leaves at once and the finish waits in the queue (on
    // disk at once, so a restart sends it) until releaseHeld lets it go; undoHeld takes it back.
    // False when a finish of the order already waits.
    bool holdFinish(std::int64_t kdsPedidoId, bool byKey, std::chrono::milliseconds window);
    // The window is over: the finish goes out through the queue as any other action.
    void releaseHeld(std::int64_t kdsPedidoId);
    // Taken back within its window: nothing is sent and the card is back where it was. False when
    // there was nothing held to take back.
    bool undoHeld(std::int64_t kdsPedidoId);
    [[nodiscard]] bool holding(std::int64_t kdsPedidoId) const;
    // The tap that made the order's last line ready, taken back: the card comes back with the line
    // at `status`, which goes to the server as a tap of it would.
    void undoLastLine(std::int64_t kdsPedidoId, std::int64_t kdsItemId, std::int64_t status);
    // In an expo, whose board keeps the windows: a tap here that takes an order off is said
    // (lastLineTookOff) with the card kept for undoLastLine, instead of opening a window here.
    void setLastLineToBoard(bool on) { _lastLineToBoard = on; }
    // The window of such a tap is over: the kept card goes.
    void forgetCard(std::int64_t kdsPedidoId) { _keptCards.erase(kdsPedidoId); }
    // The next finish of this order was asked for with a key (the bump bar), not a touch.
    void finishByKey(std::int64_t kdsPedidoId) override { _byKey.insert(kdsPedidoId); }
    [[nodiscard]] bool lineQueued(std::int64_t kdsPedidoId, std::int64_t kdsItemId) const override
    {
        return _queue->pending().lineQueued(kdsPedidoId, kdsItemId);
    }
    [[nodiscard]] bool finishQueued(std::int64_t kdsPedidoId) const override
    {
        return _queue->pending().finishQueued(kdsPedidoId);
    }
    [[nodiscard]] LatestValue<std::size_t>& queueStream() override { return _queue->sizeStream(); }
    [[nodiscard]] LatestValue<QString>& queueWriteProblemStream() override { return _queue->writeProblemStream(); }
    [[nodiscard]] const PendingActions& queued() const { return _queue->pending(); }
    [[nodiscard]] std::vector<PendingActions::Action> queuedActions() const override { return _queue->pending().actions(); }
    // The location whose orders are shown (its last answered poll); empty before the first.
    [[nodiscard]] QString station() const { return _fixedStation.isNull() ? _shownStation : _fixedStation; }
    // True from a poll or an action that could not reach the server until the next answered poll.
    [[nodiscard]] bool unreachable() const { return _unreachable; }
    // On, a failed poll after orders were shown keeps them (the outage below says so) and an action
    // that cannot reach the server waits in the queue. Off, a failed poll publishes its ERROR and
    // such an action is forgotten.
    void setQueueing(bool on) { _queueing = on; }
    // While polls fail with the orders kept on screen: the last failure; null otherwise.
    [[nodiscard]] LatestValue<std::shared_ptr<const Failure>>& outageStream() override { return _outage; }
    // When the current outage began and when the orders on screen were last answered, by the
    // server's clock.
    [[nodiscard]] QDateTime outageSince() const override { return _outageSince; }
    [[nodiscard]] QDateTime ordersAt() const override { return _ordersAt; }

    // The server's clock, from the Date of the orders replies: waiting times are measured with it.
    [[nodiscard]] const ServerClock& serverClock() const { return _serverClock; }
    // The server's time now.
    [[nodiscard]] QDateTime agora() const override;
    [[nodiscard]] bool clockLearnt() const override { return _serverClock.learnt(); }
    [[nodiscard]] std::optional<QDateTime> roughNow() const override;
    [[nodiscard]] std::vector<Station> stations() override { return {{this, QString()}}; }
    // How long each order first listed in this run took to reach the display, where it could tell.
    [[nodiscard]] std::optional<std::chrono::seconds> arrivalLag(std::int64_t kdsPedidoId) const override
    {
        return _arrivals.lag(kdsPedidoId);
    }
    [[nodiscard]] const std::map<std::int64_t, std::chrono::seconds>& arrivalLags() const { return _arrivals.lags(); }

signals:
    // What shows at once: a line's status about to change on screen by a cook's tap here
    // (accepted or queued), and an order finished here (accepted or queued; byKey when a key asked
    // for it).
    void lineChangedHere(std::int64_t kdsPedidoId, std::int64_t kdsItemId, int status);
    void finishedHere(std::int64_t kdsPedidoId, bool byKey);
    // What is done: the back office accepted a finish of the order (byKey when a key asked for it),
    // or a line's status, asked for here, whether sent at once or later from the queue. Only on its
    // acceptance, and before a card still shown starts leaving.
    void finishAccepted(std::int64_t kdsPedidoId, bool byKey);
    void lineAccepted(std::int64_t kdsPedidoId, std::int64_t kdsItemId, int status);
    // The end of every poll, whatever its outcome.
    void polled();
    // A tap here made the order's last line ready and took it off (setLastLineToBoard); the line
    // had `fromStatus` before.
    void lastLineTookOff(std::int64_t kdsPedidoId, std::int64_t kdsItemId, std::int64_t fromStatus);

private:
    void observeServerClock(const ReplyDate& date);
    // The orders of an answered poll first listed now: their arrival lag, and a console line for
    // each late one.
    void measureArrivals(const ResponseKorvelKdsPedidos& reply);
    // Whether a queued action is this orders state's to judge and send.
    [[nodiscard]] bool owns(const PendingActions::Action& action) const;
    [[nodiscard]] bool ownQueued() const;
    // `sent`: the request went out and its answer never came; `inFlight`: it is still out.
    std::uint64_t queueStatus(std::int64_t kdsPedidoId, std::int64_t kdsItemId, std::int64_t status, bool sent,
        bool inFlight);
    std::uint64_t queueFinish(std::int64_t kdsPedidoId, bool byKey, bool sent, bool inFlight);
    [[nodiscard]] QString identificacaoOf(std::int64_t kdsPedidoId) const;
    [[nodiscard]] std::int64_t shownStatus(std::int64_t kdsPedidoId, std::int64_t kdsItemId) const;
    // Sends the queue, oldest first, one request at a time, while the server answers.
    QCoro::Task<> sendQueue();
    // The answer of a queued action's request: accepted, refused, or lost on the way.
    void settle(std::uint64_t seq, bool accepted, const std::shared_ptr<const Failure>& failure, bool lost);
    void reportJudgement(const PendingActions::Judgement& judgement);
    QCoro::Task<> awaitFinish(std::int64_t kdsPedidoId, std::shared_ptr<ActionExchange> exchange);
    QCoro::Task<> awaitStatus(std::int64_t kdsItemId, std::int64_t status, std::shared_ptr<ActionExchange> exchange);
    // A cook's tap here (accepted or queued) shown on the card; the order taken off by it gets an
    // undo window.
    void applyTap(std::int64_t kdsPedidoId, std::int64_t kdsItemId, std::int64_t status);
    // The card as it stood before it left, and where, for an undo; `line` puts one line back at a
    // status. A card still shrinking away stops and stays.
    void keepCard(std::int64_t kdsPedidoId);
    void restoreCard(std::int64_t kdsPedidoId, std::optional<std::pair<std::int64_t, std::int64_t>> line);
    // The last orders shown, kept for a restart during an outage.
    void keepShown(const ResponseKorvelKdsPedidos& reply, const QString& station);
    QCoro::Task<bool> restoreShown();

    KorvelKdsPedidos& _pedidosUseCase;
    FinalizarPedido& _finalizarUseCase;
    AlterarStatusItemPedido& _alterarStatusUseCase;

    LatestValue<ResponseState> _pedidos;
    LatestValue<std::int64_t> _qtdPedidosAntigo;
    LatestValue<ResponseState> _finalizarPedido;
    LatestValue<ResponseState> _alterarStatus;
    int _pedidosPending = 0;
    // Orders whose finish waits for the server.
    std::set<std::int64_t> _finishing;
    std::set<std::int64_t> _byKey;
    ILocalStorage* _store = nullptr;
    std::shared_ptr<ActionQueue> _queue;
    std::shared_ptr<StationRequests> _stationRequests;
    QStringList _otherStations;
    QString _fixedStation;
    QString _shownStation;
    std::int64_t _attention = 0;
    std::chrono::milliseconds _replyWait = kEsperaResposta;
    bool _restoreTried = false;
    bool _sending = false;
    bool _unreachable = false;
    bool _queueing = false;
    LatestValue<std::shared_ptr<const Failure>> _outage;
    QDateTime _outageSince;
    QDateTime _ordersAt;
    AcceptedChanges _accepted;
    ServerClock _serverClock;
    ArrivalWatch _arrivals;
    std::chrono::milliseconds _pollPeriod {5000};
    struct KeptCard {
        Pedidos pedido;
        std::size_t index = 0;
    };
    std::map<std::int64_t, KeptCard> _keptCards;
    bool _lastLineToBoard = false;
    UndoWindow _undo;
};
