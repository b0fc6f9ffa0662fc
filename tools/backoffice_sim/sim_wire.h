#pragma once

#include "sim_model.h"

#include <QDateTime>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sim {

using Json = nlohmann::ordered_json;

// Date and time texts of the back office.
[[nodiscard]] std::string dateText(const QDateTime& moment);  // yyyyMMdd
[[nodiscard]] std::string timeText(const QDateTime& moment);  // HHmmss
[[nodiscard]] std::string clockText(const QDateTime& moment); // HH:mm:ss
// How long an item has waited, HH:mm:ss (hours go past 23 rather than wrap).
[[nodiscard]] std::string waitingText(std::int64_t seconds);
// The back office's moments are day counts since 1899-12-30 with the time of day as fraction.
[[nodiscard]] double dayCount(const QDateTime& moment);

[[nodiscard]] Json quantityJson(const Quantity& qtd);
// attentionMinutes: the station's attention time sent with the orders request; it fills the items
// whose product has no attention time of its own.
[[nodiscard]] Json itemJson(const Item& item, const QDateTime& now, int attentionMinutes);
[[nodiscard]] Json orderJson(const Order& order, const QDateTime& now, int attentionMinutes);
[[nodiscard]] Json scoreLineJson(const ScoreLine& line);

[[nodiscard]] Json ordersReply(const std::vector<const Order*>& orders, const std::vector<ScoreLine>& scoreboard,
                               const QDateTime& now, int attentionMinutes, const QDateTime& lastChange,
                               std::optional<std::size_t> counted = std::nullopt);
// Refusal of the orders or configuration request.
[[nodiscard]] Json refusal(const std::string& mensagem);

struct ItemStatus final {
    std::int64_t kdsItemId = 0;
    int status = 0;
};
[[nodiscard]] Json statusReply(int codigoRetorno, const std::string& mensagem, const QDateTime& lastChange,
                               const std::optional<ItemStatus>& info);
[[nodiscard]] Json finishReply(int codigoRetorno, const std::string& mensagem, const QDateTime& lastChange);
[[nodiscard]] Json configurationReply(const std::string& conteudo);

} // namespace sim
