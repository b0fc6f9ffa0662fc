/*
 * Works out when each line of an order starts so that it is ready together with the rest of its
 * sale, sibling stations included. applyPlan gathers the siblings' lines by sale, then times each
 * own line from the table and hands the times to plan(), which counts back from the longest. The
 * result is written into inicioPreparo, left invalid for a line that is not held. Arrivals, when
 * given, keeps parsed launch moments between calls.
 */
#include "app/modules/home/presenter/fire/fire_plan.h"

#include "app/shared/components/waiting_stage.h"
#include "app/shared/functions/product_key.h"

#include <algorithm>
#include <map>

namespace fire {

Plan plan(const QDateTime& arrival, const std::vector<std::optional<std::int64_t>>& own,
    const std::vector<std::optional<std::int64_t>>& others)
{
    Plan out;
    std::int64_t longest = 0;
    for (const auto* times : {&own, &others}) {
        for (const std::optional<std::int64_t>& seconds : *times) {
            if (seconds)
                longest = std::max(longest, *seconds);
        }
    }
    // With arrival 12:00, own times of 300 and 900 seconds and a sibling's 1200, the target is
    // 12:20 and the starts are 12:15 and 12:05.
    out.target = arrival.isValid() ? arrival.addSecs(longest) : QDateTime();
    out.starts.reserve(own.size());
    for (const std::optional<std::int64_t>& seconds : own) {
        // Each line gets an entry, so starts[i] belongs to own[i]. A line without a time starts at
        // the arrival, and a negative time counts as 0, so no start passes the target.
        if (!arrival.isValid() || !seconds)
            out.starts.push_back(arrival);
        else
            out.starts.push_back(out.target.addSecs(-std::max<std::int64_t>(*seconds, 0)));
    }
    return out;
}

LineTime lineTime(const ItensPedido& item, const QString& station)
{
    return {item.locImpId && !item.locImpId->isEmpty() ? *item.locImpId : station, productKey(item),
        item.tempoPreparo ? std::optional<std::int64_t>(item.tempoPreparo->toInt()) : std::nullopt};
}

bool made(const ItensPedido& item)
{
    return !(item.cancelado && item.cancelado->toInt() == 1);
}

QDateTime arrivalOf(const Pedidos& pedido)
{
    if (!pedido.itensPedido || pedido.itensPedido->empty())
        return {};
    const ItensPedido& first = pedido.itensPedido->front();
    return launchMoment(first.dataLancto.value_or(QString()), first.horarioLancto.value_or(QString())).toUTC();
}

QDateTime Arrivals::of(const Pedidos& pedido)
{
    if (!pedido.itensPedido || pedido.itensPedido->empty())
        return {};
    const ItensPedido& first = pedido.itensPedido->front();
    // The raw text is the key, so a moment that cannot be read is kept too, as an invalid one, and
    // not parsed again.
    const QString key = first.dataLancto.value_or(QString()) + QLatin1Char(' ') + first.horarioLancto.value_or(QString());
    auto found = _known.find(key);
    if (found == _known.end())
        found = _known.emplace(key, std::make_pair(arrivalOf(pedido), true)).first;
    found->second.second = true;
    return found->second.first;
}

void Arrivals::sweep()
{
    for (auto it = _known.begin(); it != _known.end();) {
        // The flag tells whether of() asked for the moment since the last sweep. One asked for
        // stays with its flag lowered, and must be asked for again to outlast the next sweep.
        if (!it->second.second) {
            it = _known.erase(it);
            continue;
        }
        it->second.second = false;
        ++it;
    }
}

std::optional<std::int64_t> saleOf(const Pedidos& pedido)
{
    if (!pedido.pedidoId || pedido.pedidoId->toInt() == 0)
        return std::nullopt;
    return pedido.pedidoId->toInt();
}

void applyPlan(std::vector<Pedidos>& pedidos, const QString& station,
    const std::vector<std::pair<QString, std::vector<Pedidos>>>& siblings, const history::PrepTimeTable& table,
    std::optional<std::int64_t> delayMinutes, Arrivals* arrivals)
{
    const auto arrivalFor = [&](const Pedidos& pedido) { return arrivals ? arrivals->of(pedido) : arrivalOf(pedido); };
    const auto secondsOf = [&](const ItensPedido& item, const QString& at) -> std::optional<std::int64_t> {
        const LineTime line = lineTime(item, at);
        const std::optional<history::PrepTime> time = table.lookup(line.station, line.productKey, line.typedMinutes, delayMinutes);
        return time ? std::optional<std::int64_t>(time->seconds) : std::nullopt;
    };
    // The siblings' lines of each sale, and when the sale first arrived there.
    struct Elsewhere {
        std::vector<std::optional<std::int64_t>> times;
        QDateTime arrival;
    };
    // Filled before any own order is planned, because a sale may have orders at several siblings:
    // their times are pooled and the earliest arrival is kept.
    std::map<std::int64_t, Elsewhere> elsewhere;
    for (const auto& [sibling, orders] : siblings) {
        for (const Pedidos& pedido : orders) {
            const std::optional<std::int64_t> sale = saleOf(pedido);
            if (!sale || !pedido.itensPedido)
                continue;
            Elsewhere& other = elsewhere[*sale];
            const QDateTime arrival = arrivalFor(pedido);
            if (arrival.isValid() && (!other.arrival.isValid() || arrival < other.arrival))
                other.arrival = arrival;
            for (const ItensPedido& item : *pedido.itensPedido) {
                if (made(item))
                    other.times.push_back(secondsOf(item, sibling));
            }
        }
    }
    for (Pedidos& pedido : pedidos) {
        if (!pedido.itensPedido)
            continue;
        QDateTime arrival = arrivalFor(pedido);
        static const Elsewhere none;
        const std::optional<std::int64_t> sale = saleOf(pedido);
        const auto found = sale ? elsewhere.find(*sale) : elsewhere.end();
        const Elsewhere& other = found != elsewhere.end() ? found->second : none;
        // An order that came here at 12:05 and to a sibling at 12:00 is timed from 12:00. An own
        // arrival that cannot be read stays invalid, and then no line is held.
        if (other.arrival.isValid() && arrival.isValid() && other.arrival < arrival)
            arrival = other.arrival;
        std::vector<std::optional<std::int64_t>> own;
        own.reserve(pedido.itensPedido->size());
        // A cancelled line keeps its place with no time, so the indexes of own, starts and
        // itensPedido match.
        for (const ItensPedido& item : *pedido.itensPedido)
            own.push_back(made(item) ? secondsOf(item, station) : std::nullopt);
        const Plan planned = plan(arrival, own, other.times);
        for (std::size_t i = 0; i < pedido.itensPedido->size(); ++i) {
            ItensPedido& item = (*pedido.itensPedido)[i];
            // A line that starts when the order arrives (the longest) is not held: it shows nothing.
            const QDateTime& start = planned.starts[i];
            // Writing an invalid moment also clears a start left by an earlier plan. When a
            // sibling has the longest line, even this order's longest is held.
            item.inicioPreparo = made(item) && start.isValid() && start > arrival ? start : QDateTime();
        }
    }
}

} // namespace fire
