#pragma once

#include "app/history/history_records.h"
#include "app/modules/home/domain/entities/pedidos.h"

#include <map>
#include <set>
#include <utility>
#include <vector>

// Turns what the display shows into history: each list of orders it publishes (a poll, a cook's
// change laid on it, an order taken off) is compared with the one before. An order seen for the
// first time is recorded with its lines, and lines it gains later are added to it; a line whose
// status moved is recorded. An order leaves when the back office accepted its finish (by touch or
// key) or the readiness of its last line, and otherwise when it is gone from the server's list.
// What the cooks did that still waits for the server is not history yet: an order whose action
// waits stays open, and a line's queued status is not taken for a change. What piles up is taken
// once per poll, or at once after an accepted departure.
class OrderWatch {
public:
    // What waits in the queue for the server, as the published lists already show it.
    struct Waiting {
        std::set<std::int64_t> orders;
        std::set<std::pair<std::int64_t, std::int64_t>> lines;
    };

    // `perSale`: the parts of one sale (one "PedidoId", other than 0) at several printing
    // locations are one sale of the history.
    explicit OrderWatch(bool perSale = false) : _perSale(perSale) {}

    // Orders the history holds open for `station` from an earlier run: the next list decides, as
    // for orders shown in this run, whether they are still there or gone.
    void adoptOpen(const QString& station, const std::vector<std::int64_t>& kdsPedidoIds);
    // The orders as published at `now` (the server's clock) for `station`.
    // `lags`: the arrival lags the display measured, for the orders first seen now.
    void observe(const QString& station, const std::vector<Pedidos>& pedidos, const QDateTime& now,
        const Waiting& waiting = {}, const history::ArrivalLags& lags = {});
    // The back office accepted a line's status, asked for here.
    void lineAccepted(const QString& station, std::int64_t kdsPedidoId, std::int64_t kdsItemId, int status,
        const QDateTime& now);
    // A cook finished an order here (sent or queued): by key when `byKey`.
    void finishedHere(const QString& station, std::int64_t kdsPedidoId, bool byKey);
    // The back office accepted the finish of an order: it left now, by key when a key asked for it
    // here (`byKey`, or the cook's finish before).
    void finishAccepted(const QString& station, std::int64_t kdsPedidoId, bool byKey, const QDateTime& now);

    // A reply of `station` counted more orders than it listed.
    void shortList(const QString& station, const QDateTime& now, int counted, int listed);

    // True when what piled up holds a departure.
    [[nodiscard]] bool departing() const { return !_batch.left.isEmpty(); }
    // Everything recorded since the last take.
    [[nodiscard]] history::Batch take();

private:
    using Key = std::pair<QString, std::int64_t>;
    struct Shown {
        std::map<std::int64_t, int> statuses;
        // Lines neither ready nor cancelled, as last seen.
        std::set<std::int64_t> unfinished;
        QString identificacao;
    };
    // The order shown under that id: of `station`, or else of another location shown before.
    [[nodiscard]] Key shownKey(const QString& station, std::int64_t kdsPedidoId) const;
    void recordLine(const Key& key, std::int64_t kdsItemId, int status, const QDateTime& now, bool here);
    void leave(const Key& key, const QDateTime& now, history::Departure how);

    bool _perSale = false;
    std::map<Key, Shown> _shown;
    std::set<Key> _byKey;
    // What left in this run by an accepted finish or last line.
    std::set<Key> _left;
    history::Batch _batch;
};
