#pragma once

#include "app/history/history_records.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// What a kitchen reads from its history: how many orders left, and how long they took from launch
// to leaving, for the day on screen and for the speed-of-service page. Every moment is by the
// server's clock.
namespace history {

// A kitchen's service day starts at 04:00: the night shift's late orders still count as its own.
inline constexpr int kServiceDayStartHour = 4;
[[nodiscard]] QDateTime serviceDayStart(const QDateTime& now);

// The nearest-rank percentile (p in 1..100) of the values: the smallest value with at least p % of
// them at or below it. Nothing for no values.
[[nodiscard]] std::optional<std::int64_t> percentile(std::vector<std::int64_t> values, int p);

// One order that left: when it was launched (invalid when the server did not say) and when it left.
struct DepartureTime {
    QDateTime launchedAt;
    QDateTime leftAt;
};

struct ServiceSpeed {
    // Orders that left, however they left.
    int finished = 0;
    // From launch to leaving, over the orders with a launch time.
    std::optional<std::int64_t> medianSeconds;
    std::optional<std::int64_t> p90Seconds;
    // Orders that took longer than the late time; nothing when no late time is set.
    std::optional<int> late;
    friend bool operator==(const ServiceSpeed&, const ServiceSpeed&) = default;
};
[[nodiscard]] ServiceSpeed serviceSpeed(const QList<DepartureTime>& departures, std::optional<std::int64_t> lateAfterMinutes);

struct HourFigures {
    // Orders that left in this hour.
    int orders = 0;
    // Their median time from launch to leaving.
    std::optional<double> medianMinutes;
};

struct ProductFigures {
    QString descricao;
    // Lines of it seen ready this day.
    int lines = 0;
    // Their median time from the order's launch to the line first seen ready.
    double medianMinutes = 0;
};

struct DayReport {
    // The service day's first moment; hour i starts i hours after it.
    QDateTime start;
    QList<HourFigures> hours;
    // The whole day.
    HourFigures total;
    // At most ten, the slowest first.
    QList<ProductFigures> slowest;
    // Orders first shown in the day that reached the display late (over the late-arrival time), and
    // the longest lag of those, in seconds.
    int lateArrivals = 0;
    std::optional<std::int64_t> worstArrivalSeconds;
    // Orders possibly missed: gone from the list unfinished with no finish from here, and orders
    // the replies counted in their "Resumo" but did not list.
    int vanishedOrders = 0;
    int unlistedOrders = 0;
};
inline constexpr int kSlowestProducts = 10;

// The day's figures from the orders that left in it (orders outside [start, start + 24 h) are left
// out).
[[nodiscard]] DayReport dayReport(const QDateTime& start, const QList<DepartedOrder>& orders);

} // namespace history
