#pragma once

#include <QProcess>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace testsupport {

// The back-office simulator as a process of its own on loopback, as a store runs it: started,
// killed and started again on the same port, its faults switched through its control port.
class SimProcess final {
public:
    struct Options {
        quint16 port = 0; // 0: any free port
        int initialOrders = 6;
        int seed = 7;
        QString fault;                 // a fault mode from the start; none when empty
        qint64 clockOffsetSeconds = 0; // the back office's clock against this computer's
        int expoSales = 0;             // sales spread over every printing location at start
    };

    explicit SimProcess(QString executable);
    ~SimProcess();
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;

    // Starts the process and waits until it listens; false (with the reason in output()) otherwise.
    [[nodiscard]] bool start(const Options& options);
    // Kills the process, as a server that goes down without a word.
    void kill();
    [[nodiscard]] bool running() const { return _process.state() == QProcess::Running; }

    [[nodiscard]] quint16 port() const { return _port; }
    [[nodiscard]] QString output() const { return _output; }

    // Control requests; each waits for the answer.
    [[nodiscard]] bool setFault(const QString& mode);
    [[nodiscard]] bool addOrder(const QString& locImpId);
    // An order launched now that the back office lists only `heldSeconds` later; its KDSPedidoId, or -1.
    [[nodiscard]] std::int64_t addHeldOrder(const QString& locImpId, qint64 heldSeconds);
    // A sale whose dishes go to these printing locations: one order at each, under one PedidoId.
    // The orders' KDSPedidoIds, in the locations' order; empty when the simulator refused.
    [[nodiscard]] std::vector<std::int64_t> addSale(const QStringList& locImpIds);
    // A line's status changed as another display of the kitchen changes it.
    [[nodiscard]] bool setLine(std::int64_t kdsItemId, int status);
    // How many finish requests of the order reached the simulator, answered or not.
    [[nodiscard]] int finishesReceived(std::int64_t kdsPedidoId);
    // An order listed under this PedidoId (0: no sale); its KDSPedidoId, or -1.
    [[nodiscard]] std::int64_t addOrder(const QString& locImpId, std::int64_t pedidoId);
    // Another order of the sale of an open order: at its own station (a second round, empty
    // locImpId) or at another one. Its KDSPedidoId, or -1.
    [[nodiscard]] std::int64_t addToSale(std::int64_t kdsPedidoId, const QString& locImpId = QString());
    // An order whose lines take these preparation minutes, one line each; its KDSPedidoId, or -1.
    [[nodiscard]] std::int64_t addTimedOrder(const QString& locImpId, const std::vector<int>& minutes);
    // The back office's clock moves on at once by this many seconds.
    [[nodiscard]] bool advanceClock(qint64 seconds);
    [[nodiscard]] nlohmann::json state();
    // The open orders of one printing location, from the state.
    [[nodiscard]] nlohmann::json pedidos(const QString& locImpId);
    // The item's status on the server, or nothing when no open order holds it.
    [[nodiscard]] std::optional<int> itemStatus(const QString& locImpId, std::int64_t kdsItemId);

private:
    [[nodiscard]] std::optional<nlohmann::json> control(const QByteArray& verb, const QString& path,
                                                        const nlohmann::json& body);
    void readOutput();

    QString _executable;
    QProcess _process;
    QString _output;
    quint16 _port = 0;
    quint16 _controlPort = 0;
};

} // namespace testsupport
