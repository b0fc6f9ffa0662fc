#pragma once

#include "app/modules/home/domain/entities/pedidos.h"

#include <QDateTime>
#include <QString>

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

// How long an order took to reach this display: from its launch (the first line's "DataLancto" and
// "HorarioLancto", by the server's clock) to the answered poll that first listed it. Only where the
// display can tell: it must have been polling without a gap from before the launch to that poll.
// Orders already open when polling began (a start, the end of an outage, a long pause) are not
// measured, and so never taken for late arrivals of the back office.
class ArrivalWatch final {
public:
    using Clock = std::chrono::steady_clock;

    // An order measured in this answer.
    struct Arrival {
        std::int64_t kdsPedidoId = 0;
        QDateTime launchedAt;
        QDateTime seenAt;
        std::chrono::seconds lag {0};
    };

    // The longest pause between two answered polls that still counts as polling without a gap:
    // two polling periods and a reply's time-out.
    [[nodiscard]] static std::chrono::milliseconds gapAfter(std::chrono::milliseconds period);

    // An answered poll: `serverNow` the server's time of the reply, `monotonic` this computer's
    // steady clock when it came, `gap` as gapAfter gives. Returns the orders measured in it (first
    // listed now, launched while polling ran).
    std::vector<Arrival> answered(const std::vector<Pedidos>& pedidos, const QDateTime& serverNow, Clock::time_point monotonic,
        std::chrono::milliseconds gap);
    // A poll that brought no list: polling has a gap.
    void failed() { _since = QDateTime(); }

    // The measured lag of an order first listed in this run; nothing when it could not be measured
    // (or the order was never listed).
    [[nodiscard]] std::optional<std::chrono::seconds> lag(std::int64_t kdsPedidoId) const;
    // Every measured lag of the orders known, by KDSPedidoId.
    [[nodiscard]] const std::map<std::int64_t, std::chrono::seconds>& lags() const { return _lags; }

private:
    // The server's time of the first answer of the current run of answered polls; invalid while
    // none runs.
    QDateTime _since;
    std::optional<Clock::time_point> _lastAnswer;
    // Orders listed in this run, with when they were first listed (to forget the old ones).
    std::map<std::int64_t, QDateTime> _known;
    std::map<std::int64_t, std::chrono::seconds> _lags;
};

// Over this, an arrival is late: the card shows it, the console says it, the speed page counts it.
// KDS_LATE_ARRIVAL_MIN (whole minutes, at least 1; 2 when unset or unreadable).
[[nodiscard]] std::chrono::minutes lateArrivalAfter(const QString& setting);
