#pragma once

#include "app/history/history_records.h"
#include "app/modules/home/domain/entities/pedidos.h"

#include <map>
#include <utility>
#include <vector>

// Turns what the display shows into history: each list of orders it publishes (a poll, a cook's
// change laid on it, an order taken off) is compared with the one before. An order seen for the
// first time is recorded with its lines; a line whose status moved is recorded; an order gone from
// the list has left, in the way the cooks' actions here said (finished by touch or key, last line
// made ready) or else gone from the server's list. What piles up is taken once per poll.
class OrderWatch {
public:
    // The orders as published at `now` (the server's clock) for `station`.
    void observe(const QString& station, const std::vector<Pedidos>& pedidos, const QDateTime& now);
    // A line's status changed here (accepted by the server or queued for it).
    void lineChangedHere(const QString& station, std::int64_t kdsPedidoId, std::int64_t kdsItemId, int status,
        const QDateTime& now);
    // An order finished here (accepted or queued): by touch unless a key asked for it.
    void finishedHere(const QString& station, std::int64_t kdsPedidoId, bool byKey);

    // Everything recorded since the last take.
    [[nodiscard]] history::Batch take();

private:
    using Key = std::pair<QString, std::int64_t>;
    struct Shown {
        std::map<std::int64_t, int> statuses;
    };
    void recordLine(const Key& key, std::int64_t kdsItemId, int status, const QDateTime& now, bool here);

    std::map<Key, Shown> _shown;
    std::map<Key, history::Departure> _departing;
    history::Batch _batch;
};
