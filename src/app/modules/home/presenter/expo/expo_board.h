#pragma once

#include "app/modules/home/presenter/expo/expo_merge.h"
#include "app/modules/home/presenter/board/orders_board.h"

#include <QTimer>

#include <chrono>
#include <map>
#include <memory>
#include <set>
#include <vector>

class HomeBloc;

// Expo: the orders of several printing locations on one screen. Each location keeps an orders
// state of its own (HomeBloc: its polls, the stale-reply rule, its queue), and this board shows
// them merged (expo::Merger), routes each tap to the location of its line and finishes a shared
// order at every location of it. A location that stops answering keeps its last orders on screen
// with a "sem resposta" mark; the others go on.
class ExpoBoard final : public OrdersBoard {
    Q_OBJECT

public:
    // A second press within this time finishes a card whose lines are not all ready.
    static constexpr std::chrono::milliseconds kConfirmacao {5000};

    struct Location {
        QString locImpId;
        QString label;
        // What the location's orders state is built on (its requests), kept alive with it.
        std::shared_ptr<void> services;
        std::unique_ptr<HomeBloc> bloc;
    };

    explicit ExpoBoard(std::vector<Location> locations);
    ~ExpoBoard() override;

    [[nodiscard]] LatestValue<ResponseState>& pedidosStream() override { return _pedidos; }
    [[nodiscard]] std::int64_t qtdPedidosAntigo() const override { return *_qtdPedidosAntigo.value(); }
    void changeQtdPedidoAntigo(std::int64_t count) override;
    // Each location's poll goes out once per period, spread over it, never while its last one waits.
    void poll(std::int64_t tempoPreparoAtencao, std::chrono::milliseconds period) override;
    void finishByKey(std::int64_t kdsPedidoId) override { _byKey.insert(kdsPedidoId); }
    [[nodiscard]] std::vector<PendingActions::Action> queuedActions() const override;
    [[nodiscard]] LatestValue<QString>& queueWriteProblemStream() override;
    [[nodiscard]] LatestValue<std::shared_ptr<const Failure>>& outageStream() override { return _outage; }
    [[nodiscard]] QDateTime outageSince() const override { return _outageSince; }
    [[nodiscard]] QDateTime ordersAt() const override;
    [[nodiscard]] QDateTime agora() const override;
    [[nodiscard]] bool clockLearnt() const override;
    [[nodiscard]] std::optional<QDateTime> roughNow() const override;
    [[nodiscard]] std::vector<Station> stations() override;
    // Every location, also one without orders: a location whose polls fail is not answering.
    [[nodiscard]] std::vector<StationState> stationStates() const override;
    // A card came with its first part: the shortest lag its locations measured.
    [[nodiscard]] std::optional<std::chrono::seconds> arrivalLag(std::int64_t kdsPedidoId) const override;

    // A shared card: the first press while lines are not ready only warns; a second one within
    // kConfirmacao (or a press when all are ready) finishes every location's part of it, one
    // request per location. Any other card finishes as on a single-location display.
    QCoro::Task<> postFinalizarPedido(Number kdsPedidoId) override;
    [[nodiscard]] bool finishing(std::int64_t kdsPedidoId) const override;
    [[nodiscard]] LatestValue<ResponseState>& finalizarPedidoStream() override { return _finalizar; }
    [[nodiscard]] bool lineQueued(std::int64_t kdsPedidoId, std::int64_t kdsItemId) const override;
    [[nodiscard]] bool finishQueued(std::int64_t kdsPedidoId) const override;
    [[nodiscard]] LatestValue<std::size_t>& queueStream() override { return _queueSize; }
    QCoro::Task<> postAlterarStatusItemPedido(std::int64_t kdsItemId, std::int64_t status, std::int64_t kdsPedidoId) override;
    [[nodiscard]] QString finishWarning(std::int64_t kdsPedidoId) const override;
    // A card's finish, every location's part of it, waits out one window here and is taken back
    // whole: no part is sent. The locations' own windows stay at 0.
    [[nodiscard]] UndoWindow& undoWindow() override { return _undo; }

    [[nodiscard]] std::size_t locationCount() const { return _units.size(); }
    [[nodiscard]] HomeBloc& location(std::size_t index) { return *_units[index].location.bloc; }

private:
    struct Unit {
        Location location;
        std::shared_ptr<const ResponseKorvelKdsPedidos> orders;
        std::shared_ptr<const Failure> failure;
        bool answering = true;
        QDateTime answeredAt;
        Subscription pedidos;
        Subscription outage;
        Subscription finalizar;
        Subscription queue;
        std::unique_ptr<QTimer> pollTimer;
    };

    void onLocationOrders(std::size_t index, const ResponseState& outcome);
    void remerge();
    void refreshOutage();
    void setWarning(std::int64_t cardId, const QString& text);
    void republishFinalizar();
    // A location's tap took its order off: a card of that part alone gets a window.
    void lastLineTookOff(std::size_t station, std::int64_t kdsPedidoId, std::int64_t kdsItemId, std::int64_t fromStatus);
    // Holds every part of the card for the window; false when none could be held.
    bool holdCard(expo::CardRoute route, bool byKey);
    [[nodiscard]] const Unit* unitOfPart(std::int64_t cardId, std::int64_t kdsItemId, std::int64_t* kdsPedidoId) const;

    std::vector<Unit> _units;
    expo::Merger _merger;
    LatestValue<ResponseState> _pedidos;
    LatestValue<std::int64_t> _qtdPedidosAntigo;
    LatestValue<ResponseState> _finalizar;
    LatestValue<std::size_t> _queueSize;
    LatestValue<std::shared_ptr<const Failure>> _outage;
    QDateTime _outageSince;
    std::int64_t _attention = 0;
    std::chrono::milliseconds _period {0};
    std::set<std::int64_t> _finishing;
    std::set<std::int64_t> _byKey;
    struct Warning {
        QString text;
        std::unique_ptr<QTimer> expiry;
    };
    std::map<std::int64_t, Warning> _warnings;
    // Last: its windows point into the locations.
    UndoWindow _undo;
};
