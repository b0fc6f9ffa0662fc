#pragma once

#include "app/history/prep_times.h"
#include "app/modules/home/domain/entities/pedidos.h"
#include "app/modules/home/presenter/fire/fire_plan.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>
#include <set>
#include <utility>
#include <vector>

// Firing by preparation time on the home screen: each list shown gets every line's start, and a
// line held until now whose time came is told once, for the beep.
class FirePlanner final {
public:
    // Sibling stations' orders, read only: (station, its orders).
    using Siblings = std::vector<std::pair<QString, std::vector<Pedidos>>>;

    // The orders as shown at `now`, each line with its start; `station`: where the orders come
    // from when their lines do not say (the display's own location).
    [[nodiscard]] std::vector<Pedidos> plan(const std::vector<Pedidos>& pedidos, const QString& station,
        const Siblings& siblings, const history::PrepTimeTable& table, std::optional<std::int64_t> delayMinutes,
        const QDateTime& now);
    // How many lines held in the list before are due in the last one.
    [[nodiscard]] int fired() const { return _fired; }

private:
    // The lines held in the last list: (station, KDSItemId).
    std::set<std::pair<QString, std::int64_t>> _held;
    fire::Arrivals _arrivals;
    int _fired = 0;
};
