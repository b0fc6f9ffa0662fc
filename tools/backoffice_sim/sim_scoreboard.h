#pragma once

#include "sim_model.h"

#include <vector>

namespace sim {

// What a station still has to prepare, product by product: the items that are neither ready nor
// cancelled, summed per product and notes (the same dish with other notes is prepared apart).
// Largest quantities first, so the cooks see at once what to batch.
[[nodiscard]] std::vector<ScoreLine> scoreboard(const std::vector<const Order*>& orders);

} // namespace sim
