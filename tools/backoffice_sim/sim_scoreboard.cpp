/*
 * Sums what is still to prepare over a set of orders, skipping ready and cancelled items. Items
 * are grouped in one pass, then the totals are rounded and sorted with the largest first.
 */
#include "sim_scoreboard.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace sim {

std::vector<ScoreLine> scoreboard(const std::vector<const Order*>& orders)
{
    using Key = std::tuple<int, std::array<std::string, 5>>;
    std::map<Key, std::size_t> lineOf;
    std::vector<ScoreLine> lines;
    for (const Order* order : orders) {
        for (const Item& item : order->itens) {
            if (item.status == statusReady || item.cancelado)
                continue;
            // The notes are part of the key, so the same product with different notes, or the same
            // notes in other fields, gets its own line.
            const Key key{item.produtoId, item.modoPreparo};
            auto found = lineOf.find(key);
            if (found == lineOf.end()) {
                // Stores an index, which stays valid when lines grows and reallocates.
                found = lineOf.emplace(key, lines.size()).first;
                lines.push_back({item.produtoId, item.codigoProduto, item.descricao, item.descrResumida,
                                 item.unidade, item.modoPreparo, Quantity::units(0)});
            }
            Quantity& total = lines[found->second].qtd;
            total.value += item.qtd.value;
            total.whole = total.whole && item.qtd.whole;
        }
    }
    for (ScoreLine& line : lines) {
        // Parts are written with three decimals; keep sums on that grid and write whole sums as integers.
        line.qtd.value = std::round(line.qtd.value * 1000.0) / 1000.0;
        // Two halves make 1 and become whole; three thirds make 0.999 and stay a part.
        if (line.qtd.value == std::floor(line.qtd.value))
            line.qtd.whole = true;
    }
    std::stable_sort(lines.begin(), lines.end(), [](const ScoreLine& a, const ScoreLine& b) {
        if (a.qtd.value != b.qtd.value)
            return a.qtd.value > b.qtd.value;
        return a.descricao < b.descricao;
    });
    return lines;
}

} // namespace sim
