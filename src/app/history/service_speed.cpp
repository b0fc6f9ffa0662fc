/*
 * Turns launch and leaving times into service-day figures, working only from its arguments. Both
 * report functions reduce orders to lists of seconds, never negative, and hand each list to
 * percentile, whose empty result for an empty list is passed on. serviceSpeed leaves the choice of
 * orders to its caller, while dayReport drops those outside its own day and groups the rest by
 * hour and by product.
 */
#include "app/history/service_speed.h"

#include <algorithm>
#include <map>

namespace history {

namespace {

// A clock that went back between launch and leaving counts as no time at all.
std::int64_t secondsBetween(const QDateTime& from, const QDateTime& to)
{
    return std::max<std::int64_t>(from.secsTo(to), 0);
}

std::optional<double> minutes(std::optional<std::int64_t> seconds)
{
    return seconds ? std::optional(static_cast<double>(*seconds) / 60.0) : std::nullopt;
}

} // namespace

QDateTime serviceDayStart(const QDateTime& now)
{
    // 02:30 on the 10th gives 04:00 on the 9th; 04:00 sharp on the 10th already opens a new day.
    const QDate day = now.time().hour() < kServiceDayStartHour ? now.date().addDays(-1) : now.date();
    return QDateTime(day, QTime(kServiceDayStartHour, 0));
}

std::optional<std::int64_t> percentile(std::vector<std::int64_t> values, int p)
{
    if (values.empty())
        return std::nullopt;
    p = std::clamp(p, 1, 100);
    // Adding 99 rounds the rank up in whole numbers: 4 values at p = 50 give 299 / 100 = 2, the
    // lower of the middle two and not their average.
    const auto rank = static_cast<std::size_t>((static_cast<std::int64_t>(values.size()) * p + 99) / 100);
    const auto at = values.begin() + static_cast<std::ptrdiff_t>(std::max<std::size_t>(rank, 1) - 1);
    std::nth_element(values.begin(), at, values.end());
    return *at;
}

ServiceSpeed serviceSpeed(const QList<DepartureTime>& departures, std::optional<std::int64_t> lateAfterMinutes)
{
    ServiceSpeed speed;
    speed.finished = static_cast<int>(departures.size());
    std::vector<std::int64_t> seconds;
    seconds.reserve(static_cast<std::size_t>(departures.size()));
    for (const DepartureTime& departure : departures) {
        // An order without both times stays in finished but enters neither the percentiles nor the
        // late count.
        if (departure.launchedAt.isValid() && departure.leftAt.isValid())
            seconds.push_back(secondsBetween(departure.launchedAt, departure.leftAt));
    }
    if (lateAfterMinutes && *lateAfterMinutes > 0) {
        const std::int64_t limit = *lateAfterMinutes * 60;
        // Strictly over the limit: with 15 minutes, 900 s is on time and 901 s is late.
        speed.late = static_cast<int>(std::count_if(seconds.begin(), seconds.end(), [limit](std::int64_t s) { return s > limit; }));
    }
    speed.medianSeconds = percentile(seconds, 50);
    speed.p90Seconds = percentile(std::move(seconds), 90);
    return speed;
}

DayReport dayReport(const QDateTime& start, const QList<DepartedOrder>& orders)
{
    DayReport report;
    report.start = start;
    report.hours.resize(24);
    const QDateTime end = start.addDays(1);
    std::vector<std::vector<std::int64_t>> perHour(24);
    std::map<QString, std::vector<std::int64_t>> perProduct;
    std::vector<std::int64_t> allDay;
    for (const DepartedOrder& order : orders) {
        if (!order.leftAt.isValid() || order.leftAt < start || order.leftAt >= end)
            continue;
        // Counted from start, not by the clock: 05:10 is 4200 s after 04:00, so slot 1. The clamp
        // keeps the extra hour of a 25-hour day in slot 23.
        const auto hour = std::clamp<std::int64_t>(start.secsTo(order.leftAt) / 3600, 0, 23);
        ++report.hours[hour].orders;
        ++report.total.orders;
        if (!order.launchedAt.isValid())
            continue;
        perHour[static_cast<std::size_t>(hour)].push_back(secondsBetween(order.launchedAt, order.leftAt));
        allDay.push_back(secondsBetween(order.launchedAt, order.leftAt));
        for (qsizetype i = 0; i < order.lines.size() && i < order.readyAt.size(); ++i) {
            const QString name = order.lines[i].descricao.trimmed();
            if (order.readyAt[i].isValid() && !name.isEmpty())
                perProduct[name].push_back(secondsBetween(order.launchedAt, order.readyAt[i]));
        }
    }
    for (std::size_t hour = 0; hour < perHour.size(); ++hour)
        report.hours[static_cast<qsizetype>(hour)].medianMinutes = minutes(percentile(std::move(perHour[hour]), 50));
    report.total.medianMinutes = minutes(percentile(std::move(allDay), 50));
    for (auto& [name, seconds] : perProduct) {
        const int lines = static_cast<int>(seconds.size());
        // A name is in the map only once it has a time, so the percentile always has a value to
        // dereference. The line count is taken before the move empties the list.
        report.slowest.append({name, lines, *minutes(percentile(std::move(seconds), 50))});
    }
    std::sort(report.slowest.begin(), report.slowest.end(), [](const ProductFigures& a, const ProductFigures& b) {
        if (a.medianMinutes != b.medianMinutes)
            return a.medianMinutes > b.medianMinutes;
        if (a.lines != b.lines)
            return a.lines > b.lines;
        return a.descricao < b.descricao;
    });
    if (report.slowest.size() > kSlowestProducts)
        report.slowest.resize(kSlowestProducts);
    return report;
}

} // namespace history
