/*
 * Plans a copy of the orders through fire::applyPlan, then compares the waiting lines with those
 * held in the previous list to count the ones whose time has come.
 */
#include "app/modules/home/presenter/fire/fire_planner.h"

#include "app/modules/home/domain/entities/item_status.h"
#include "app/modules/home/presenter/fire/fire_plan.h"
#include "app/shared/components/line_hold.h"

std::vector<Pedidos> FirePlanner::plan(const std::vector<Pedidos>& pedidos, const QString& station,
    const Siblings& siblings, const history::PrepTimeTable& table, std::optional<std::int64_t> delayMinutes,
    const QDateTime& now)
{
    std::vector<Pedidos> planned = pedidos;
    fire::applyPlan(planned, station, siblings, table, delayMinutes, &_arrivals);
    // Swept after the plan has asked for its moments, so those of this list last until the next
    // call.
    _arrivals.sweep();
    // One reading of the time zone for the whole list.
    const QDateTime at = now.toUTC();
    std::set<std::pair<QString, std::int64_t>> held;
    _fired = 0;
    for (const Pedidos& pedido : planned) {
        for (const ItensPedido& item : pedido.itensPedido.value_or(std::vector<ItensPedido>())) {
            if (!item.kdsItemId || itemStatusOf(item.status) != ItemStatus::Aguardando)
                continue;
            const std::pair<QString, std::int64_t> key {
                item.locImpId && !item.locImpId->isEmpty() ? *item.locImpId : station, item.kdsItemId->toInt()};
            const fire::Hold hold = fire::holdAt(item.inicioPreparo, at);
            if (hold.state == fire::Hold::State::Held)
                held.insert(key);
            else if (hold.state == fire::Hold::State::Due && _held.contains(key))
                ++_fired;
        }
    }
    // Replaced only after the loop, which needs the previous list's lines. A due line is not in
    // the new set, so the next call does not count it again.
    _held = std::move(held);
    return planned;
}
