#pragma once

#include "app/history/prep_times.h"
#include "app/modules/home/domain/entities/pedidos.h"
#include "app/shared/components/line_hold.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

// Firing by preparation time: each line of an order starts so that the order's lines are ready
// together, the longest one first, so the fries do not go cold beside a fish still on the grill.
namespace fire {

// The moment by which every line would be ready if the longest started when the order arrived,
// and each of the order's own lines' start: that moment less its own time. `own`: the lines of this
// card, each with its time in seconds (nothing: not known, it starts at once); `others`: lines of
// the same sale at sibling stations, which only move the target.
struct Plan {
    QDateTime target;
    std::vector<QDateTime> starts;
};
[[nodiscard]] Plan plan(const QDateTime& arrival, const std::vector<std::optional<std::int64_t>>& own,
    const std::vector<std::optional<std::int64_t>>& others = {});

// What the plan needs of a line to find its time.
struct LineTime {
    QString station;
    QString productKey;
    std::optional<std::int64_t> typedMinutes;
};
// The station is the line's own (expo) or else `station`.
[[nodiscard]] LineTime lineTime(const ItensPedido& item, const QString& station);
// A cancelled line is not made: it neither holds nor is held.
[[nodiscard]] bool made(const ItensPedido& item);

// The moment the order arrived: its first line's launch, in UTC; invalid when it cannot be read.
[[nodiscard]] QDateTime arrivalOf(const Pedidos& pedido);

// Launch moments read before, by their texts: an order's stays the same poll after poll, and
// reading a local time costs a look at the time zone each time.
class Arrivals final {
public:
    [[nodiscard]] QDateTime of(const Pedidos& pedido);
    // Forgets the moments not asked for since the last call.
    void sweep();

private:
    std::map<QString, std::pair<QDateTime, bool>> _known;
};

// The sale an order is part of at several stations ("PedidoId", 0 and none being no sale).
[[nodiscard]] std::optional<std::int64_t> saleOf(const Pedidos& pedido);

// Writes each own line's start ("inicioPreparo") into the orders as `table` times them, for the lines
// that start after their order arrived (the others start at once and are not marked); the lines
// of `siblings` (orders of other stations, read only) with the same sale move the target.
// `station`: the location the orders come from when their lines do not say.
void applyPlan(std::vector<Pedidos>& pedidos, const QString& station, const std::vector<std::pair<QString, std::vector<Pedidos>>>& siblings,
    const history::PrepTimeTable& table, std::optional<std::int64_t> delayMinutes, Arrivals* arrivals = nullptr);

} // namespace fire
