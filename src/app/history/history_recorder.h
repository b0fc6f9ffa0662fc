#pragma once

#include "app/history/order_watch.h"

#include <QObject>

#include <cstdint>
#include <set>

class HistoryStore;

// What the display shows, told to the history in plain calls: a list of orders seen, a line
// changed, an order finished here or gone. Every list goes through an OrderWatch; what piled up is
// written once per poll, and a departure the back office accepted (a finish, the last line made
// ready) at once, on disk before the card starts leaving. At its first answered list of a printing
// location, it takes up the orders an earlier run left open there: gone from the list, they leave;
// still listed, they are followed as if shown in this run.
class HistoryRecorder final : public QObject {
    Q_OBJECT

public:
    // How long after it first showed an order left open by an earlier run is still taken up;
    // older ones stay open, for a departure this run cannot date.
    static constexpr int kTakeUpDays = 1;

    // `perSale`: the parts of one sale at several printing locations (an expo) are one sale.
    explicit HistoryRecorder(HistoryStore& store, bool perSale = false, QObject* parent = nullptr);

    // The orders of `station` as shown at `now` (the server's clock); `answered`: the list is a
    // reply of the back office in this run, not one kept for an outage; `waiting`: what the queue
    // still holds for the server.
    // `lags`: how long the orders first listed now took to arrive, where the display could tell.
    void listSeen(const QString& station, const std::vector<Pedidos>& pedidos, const QDateTime& now, bool answered,
        const OrderWatch::Waiting& waiting, const history::ArrivalLags& lags = {});
    // The back office accepted a line's status asked for here.
    void lineChanged(const QString& station, std::int64_t kdsPedidoId, std::int64_t kdsItemId, int status,
        const QDateTime& now);
    // A cook finished an order here (sent or queued): by key when `byKey`.
    void finishedHere(const QString& station, std::int64_t kdsPedidoId, bool byKey);
    // The back office accepted the finish of an order: it left now.
    void orderLeft(const QString& station, std::int64_t kdsPedidoId, bool byKey, const QDateTime& now);
    // A poll ended, whatever its outcome: what piled up is written.
    void polled();
    // A reply of `station` (answered in this run) counted `counted` orders and listed `listed`.
    // Each shortfall is told once, until the counts agree again.
    void counted(const QString& station, int counted, int listed, const QDateTime& now);

signals:
    // Additions were handed to the store: reads asked for from now on see them.
    void written();
    // An order of `station` left, as the history now says: `how` is its stored name ("toque",
    // "tecla", "ultima-linha", "sumiu").
    void departed(std::int64_t kdsPedidoId, const QString& how);
    // Possibly missed: an order gone from the list unfinished (`shortBy` 0), or a reply that counted
    // `shortBy` orders more than it listed (`kdsPedidoId` 0). Once each.
    void missed(const QString& station, std::int64_t kdsPedidoId, const QString& identificacao, int shortBy);

private:
    // Writes what piled up now when it holds a departure the back office accepted.
    void writeDepartures();
    void announce(const history::Batch& batch);

    HistoryStore& _store;
    OrderWatch _watch;
    // The stations whose open orders of an earlier run were taken up.
    std::set<QString> _takenUp;
    // The shortfall last told per station (0: the counts agreed).
    std::map<QString, int> _short;
};
