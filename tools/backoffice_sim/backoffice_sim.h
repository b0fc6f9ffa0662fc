#pragma once

#include "backoffice_api.h"
#include "http_server.h"
#include "sim_fault.h"
#include "sim_state.h"

#include <QDateTime>
#include <QObject>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

class QTimer;

namespace sim {

struct SimOptions final {
    std::vector<quint16> ports{50001, 50203};
    unsigned seed = 1;
    double orderRate = 2;   // new orders per minute over all stations; 0 = none
    int initialOrders = 6;  // per station
    int expoSales = 0;      // sales spread over every station at start, besides the orders above
    Fault fault;
    std::optional<quint16> controlPort; // a port that keeps answering /_sim/ while the others refuse
    qint64 clockOffsetSeconds = 0;      // the back office's clock against this computer's
};

// The whole simulator: the state, the back-office requests on every port, the order feed, the
// current fault, and the control requests under "/_sim/".
class BackofficeSim final : public QObject {
    Q_OBJECT

public:
    BackofficeSim(SimOptions options, LogSink log, QObject* parent = nullptr);

    [[nodiscard]] bool start(QString* error);

    [[nodiscard]] std::vector<quint16> ports() const;
    [[nodiscard]] std::optional<quint16> controlPort() const;

    // Takes effect for the next request; refuse closes the listening sockets, any other mode
    // opens them again.
    [[nodiscard]] bool setFault(const Fault& fault, QString* error = nullptr);
    [[nodiscard]] const Fault& fault() const { return _fault; }

    // A new order at the station; under `pedidoId` when given (0: an order of no sale); listed only
    // `heldSeconds` after its launch when given (a back office that hands orders on late).
    std::optional<std::int64_t> addOrder(const std::string& locImpId, std::optional<std::int64_t> pedidoId = std::nullopt,
        std::optional<qint64> heldSeconds = std::nullopt);
    // One more order of the open order's sale: at `locImpId` (the sale reaches another station),
    // or, empty, at the order's own station (a second round listed under the same PedidoId).
    std::optional<std::int64_t> addToSale(std::int64_t kdsPedidoId, const std::string& locImpId);
    // One sale spread over these stations; their KDSPedidoIds, or none for an unknown station.
    std::optional<std::vector<std::int64_t>> addSale(const std::vector<std::string>& locImpIds);
    // An order at the station whose lines take these preparation minutes, one line each, none
    // cancelled or changed; none for an unknown station.
    std::optional<std::int64_t> addTimedOrder(const std::string& locImpId, const std::vector<int>& minutes);
    // The back office's clock moves on by this much at once (a kitchen's hour in a test's seconds).
    void advanceClock(std::int64_t seconds) { _advancedSeconds += seconds; }

    // A line's status changed as another display of the kitchen would change it; false when no
    // open order holds the line or the status is not 0, 1 or 2.
    bool setLine(std::int64_t kdsItemId, int status);

    // Requests waiting for a delayed answer, requests that will never be answered, and changes
    // applied whose connection was then closed unanswered.
    [[nodiscard]] int delayedReplies() const { return _delayed; }
    [[nodiscard]] int hungRequests() const { return _hung; }
    [[nodiscard]] int droppedReplies() const { return _dropped; }

    [[nodiscard]] Json snapshot() const;
    // The back office's clock: this computer's, moved by the clock offset.
    [[nodiscard]] QDateTime now() const;
    [[nodiscard]] SimState& state() { return _state; }

signals:
    void quitRequested();

private:
    void handle(const HttpRequest& request, const Responder& respond);
    void handleControl(const HttpRequest& request, const Responder& respond);
    void answer(const HttpRequest& request, const Responder& respond);
    void log(const std::string& line) const;

    SimOptions _options;
    LogSink _log;
    SimState _state;
    BackofficeApi _api;
    HttpServer _server;
    QTimer* _feed = nullptr;
    Fault _fault;
    int _delayed = 0;
    int _hung = 0;
    int _dropped = 0;
    std::int64_t _advancedSeconds = 0;
    std::map<std::int64_t, int> _finishesReceived; // finish requests by KDSPedidoId, as they arrive
    std::vector<Responder> _held; // hung requests, answered 503 when the hang ends
};

} // namespace sim
