/*
 * Merges the order lists of several locations into one list of cards and remembers which
 * location's order each card came from. A merge first puts orders it already knows back on their
 * cards, then joins new ones by sale or opens cards for them, and last builds the shown orders,
 * the routes and the summed scoreboard. The card table, part-to-card table and routes it leaves
 * behind are the starting point of the next merge, so a card keeps its id while its parts come and
 * go. Route lookups answer from the latest merge. The free functions around it read the typed
 * location list and names, and word the labels and warnings.
 */
#include "app/modules/home/presenter/expo/expo_merge.h"

#include "app/modules/home/domain/entities/item_status.h"
#include "app/modules/home/presenter/home_rules.h"
#include "app/shared/functions/modos_preparo.h"
#include "app/shared/functions/product_key.h"

#include <QCoreApplication>

#include <algorithm>
#include <nlohmann/json.hpp>

namespace expo {

// Typed order is kept, since only repeats and blanks are dropped: " 3, 5,,3" gives "3" and "5".
QStringList parseStations(const QString& typed)
{
    QStringList stations;
    for (const QString& entry : typed.split(QLatin1Char(','))) {
        const QString station = entry.trimmed();
        if (!station.isEmpty() && !stations.contains(station))
            stations.append(station);
    }
    return stations;
}

// A name that is missing or only spaces falls back to the id, so location 7 reads "Local 7".
QString stationLabel(const QString& locImpId, const std::map<QString, QString>& names)
{
    const auto named = names.find(locImpId);
    if (named != names.end() && !named->second.trimmed().isEmpty())
        return named->second.trimmed();
    return QCoreApplication::translate("expo", "Local %1").arg(locImpId);
}

// Parsing runs with exceptions off: malformed text yields a discarded value, which is not an
// object and so gives an empty map. Entries whose value is not a string are skipped one by one,
// and the others still count. Keys are trimmed here, values only in stationLabel.
std::map<QString, QString> parseStationNames(const QByteArray& json)
{
    std::map<QString, QString> names;
    const nlohmann::json document = nlohmann::json::parse(json.begin(), json.end(), nullptr, false);
    if (!document.is_object())
        return names;
    for (const auto& [key, value] : document.items()) {
        if (value.is_string())
            names[QString::fromStdString(key).trimmed()] = QString::fromStdString(value.get<std::string>());
    }
    return names;
}

namespace {

bool ready(const ItensPedido& line)
{
    return itemStatusOf(line.status) == ItemStatus::Pronto;
}

// A missing number becomes 0, which merge treats like any id that is not positive: it can't name a
// card.
std::int64_t idOf(const std::optional<Number>& number)
{
    return number ? number->toInt() : 0;
}

QString markedLabel(const StationOrders& station)
{
    return station.answering ? station.label : silentLabel(station.label, station.answeredAt);
}

// The display marks of a card from its parts': it leaves only when every part leaves; it is held
// in place while any part is held.
std::optional<Number> combinedMark(const std::vector<const Pedidos*>& parts)
{
    const auto has = [&](std::int64_t mark) {
        return std::any_of(parts.begin(), parts.end(),
            [&](const Pedidos* p) { return p->sequencia && *p->sequencia == Number(mark); });
    };
    const bool allLeaving = std::all_of(parts.begin(), parts.end(),
        [](const Pedidos* p) { return p->sequencia && *p->sequencia == Number(home_rules::kMarcaSaindo); });
    if (allLeaving)
        return Number(home_rules::kMarcaSaindo);
    if (has(home_rules::kMarcaParada))
        return Number(home_rules::kMarcaParada);
    // With parts marked leaving and unmarked, the card takes the unmarked part's empty value, so
    // one location finishing early does not make the whole card leave.
    for (const Pedidos* part : parts) {
        if (!(part->sequencia && *part->sequencia == Number(home_rules::kMarcaSaindo)))
            return part->sequencia;
    }
    return parts.front()->sequencia;
}

// A sale's id as the merge reads it: 0, negative or missing is no sale.
std::optional<std::int64_t> saleOf(const Pedidos& pedido)
{
    if (!pedido.pedidoId)
        return std::nullopt;
    const std::int64_t id = pedido.pedidoId->toInt();
    return id > 0 ? std::optional<std::int64_t>(id) : std::nullopt;
}

} // namespace

QString placarKey(const ProdutosPlacar& produto)
{
    return productKey(produto);
}

// A location is known by its position in the list, and that position is part of the keys kept
// between merges. Callers must therefore pass the locations in the same order each time, or known
// orders would be looked up under another location.
ResponseKorvelKdsPedidos Merger::merge(const std::vector<StationOrders>& stations)
{
    struct Listed {
        std::size_t station;
        const Pedidos* pedido;
        std::int64_t cardId = 0;
    };
    // These entries point into the replies held by the caller's list, so they hold only during
    // this call. A cardId of 0 means not placed yet.
    std::vector<Listed> listed;
    for (std::size_t s = 0; s < stations.size(); ++s) {
        // Whether the location answers is not asked here: a silent one still contributes the last
        // reply it is passed with, and is only labelled differently further down.
        const auto& reply = stations[s].reply;
        if (!reply || !reply->pedidos)
            continue;
        for (const Pedidos& pedido : *reply->pedidos)
            listed.push_back({s, &pedido});
    }

    // The cards open after this merge: those a part still holds, then the new ones.
    std::map<std::int64_t, Card> cards;
    std::map<PartKey, std::int64_t> partCards;
    std::map<std::int64_t, std::vector<std::size_t>> present; // card → locations on it now
    // Known orders go first, so that open cards have claimed their ids and sales before a new
    // order is placed, wherever it stands in the lists.
    for (Listed& entry : listed) {
        const PartKey key {entry.station, idOf(entry.pedido->kdsPedidoId)};
        const auto known = _partCards.find(key);
        // The last test catches an order listed twice by one location: its first entry keeps the
        // card, and the second is left for the next loop.
        if (known == _partCards.end() || !_cards.contains(known->second) || partCards.contains(key))
            continue;
        entry.cardId = known->second;
        // The copy brings along the card's sale, its shared flag and the locations it has had,
        // including those whose part is gone by now.
        cards.emplace(entry.cardId, _cards.at(entry.cardId));
        partCards[key] = entry.cardId;
        present[entry.cardId].push_back(entry.station);
    }
    for (Listed& entry : listed) {
        if (entry.cardId != 0)
            continue;
        const std::int64_t own = idOf(entry.pedido->kdsPedidoId);
        const PartKey key {entry.station, own};
        const std::optional<std::int64_t> sale = saleOf(*entry.pedido);
        std::int64_t joined = 0;
        // An order without a sale never joins another, and neither does a repeat of an entry
        // already placed.
        if (sale && !partCards.contains(key)) {
            for (auto& [cardId, card] : cards) {
                // A location joins a card once. If sale 7 is open on card 100 and location 0 has
                // already had a part there, a further order of sale 7 from location 0 gets its own
                // card, even when the earlier part has left.
                const bool seen = std::find(card.stations.begin(), card.stations.end(), entry.station) != card.stations.end();
                if (card.pedidoId == sale && !seen) {
                    joined = cardId;
                    break;
                }
            }
        }
        if (joined == 0) {
            // A card of its own, under the order's id. An id already taken (one order listed twice,
            // or by two locations) or none keeps the order apart under a free id below every real one.
            joined = own;
            // Example: two locations list id 40 for different sales. The first placed gets card
            // 40, the second card -1, and a third clash would get -2.
            if (joined <= 0 || cards.contains(joined)) {
                joined = -1;
                while (cards.contains(joined))
                    --joined;
            }
            cards[joined].pedidoId = sale;
        }
        Card& card = cards[joined];
        card.stations.push_back(entry.station);
        entry.cardId = joined;
        // For a repeated entry emplace changes nothing, so the key stays with the card of the
        // first one.
        partCards.emplace(key, joined);
        present[joined].push_back(entry.station);
    }

    ResponseKorvelKdsPedidos merged;
    merged.pedidos.emplace();
    std::map<std::int64_t, CardRoute> routes;
    // A card gets into this map only together with a listed order, so the group is never empty and
    // front() below is valid.
    for (auto& [cardId, card] : cards) {
        std::vector<const Listed*> group;
        for (const Listed& entry : listed) {
            if (entry.cardId == cardId)
                group.push_back(&entry);
        }
        // Parts under their locations' order.
        std::stable_sort(group.begin(), group.end(), [](const Listed* a, const Listed* b) { return a->station < b->station; });
        // Once shared, a card stays shared while any part is listed. With order 100 at location 0
        // and order 101 at location 1 on card 100, location 0 finishing leaves card 100 in expo
        // form, its route now holding only order 101.
        card.shared = card.shared || group.size() > 1;

        CardRoute route;
        route.cardId = cardId;
        route.expo = card.shared;
        for (const Listed* entry : group) {
            // The route keeps the location's own order and line ids, because the card's id may
            // belong to another location's order or to none. Taps and finishes need these to reach
            // the right one.
            CardPart part;
            part.station = entry->station;
            part.kdsPedidoId = idOf(entry->pedido->kdsPedidoId);
            for (const ItensPedido& line : entry->pedido->itensPedido.value_or(std::vector<ItensPedido>())) {
                part.kdsItemIds.push_back(idOf(line.kdsItemId));
                part.notReady += ready(line) ? 0 : 1;
            }
            route.parts.push_back(std::move(part));
        }

        const Pedidos& first = *group.front()->pedido;
        if (!card.shared) {
            Pedidos shown = first;
            // An order of a location that does not answer says so over its lines.
            if (!stations[group.front()->station].answering && shown.itensPedido && !shown.itensPedido->empty()) {
                shown.itensPedido->front().estacao = markedLabel(stations[group.front()->station]);
                shown.itensPedido->front().estacaoSemResposta = true;
            }
            // The card's id need not be its order's: each line names the order it belongs to, and
            // its location.
            if (shown.itensPedido) {
                // This has to come before the card's id overwrites the order's, and it reads the
                // id from the untouched original.
                for (ItensPedido& line : *shown.itensPedido) {
                    if (!line.kdsPedidoId)
                        line.kdsPedidoId = first.kdsPedidoId;
                    line.locImpId = locImpIdOf(group.front()->station);
                }
            }
            shown.kdsPedidoId = Number(cardId);
            route.identificacao = shown.identificacao.value_or(QString());
            merged.pedidos->push_back(std::move(shown));
        } else {
            // Fields not set below, such as the sale, come from the part of the lowest-placed
            // location.
            Pedidos shown = first;
            shown.expo = true;
            std::vector<const Pedidos*> parts;
            std::vector<ItensPedido> lines;
            std::int64_t count = 0;
            for (const Listed* entry : group) {
                const Pedidos* pedido = entry->pedido;
                parts.push_back(pedido);
                const std::vector<ItensPedido> own = pedido->itensPedido.value_or(std::vector<ItensPedido>());
                for (std::size_t k = 0; k < own.size(); ++k) {
                    ItensPedido line = own[k];
                    // Each part's first line carries the location's label and opens a new product,
                    // so equal products at two locations don't run together. A part without lines
                    // shows no label.
                    if (k == 0) {
                        line.novoProduto = Number(1);
                        line.estacao = markedLabel(stations[entry->station]);
                        line.estacaoSemResposta = !stations[entry->station].answering;
                    }
                    if (!line.kdsPedidoId)
                        line.kdsPedidoId = pedido->kdsPedidoId;
                    line.locImpId = locImpIdOf(entry->station);
                    lines.push_back(std::move(line));
                }
                // The total adds up the counts the orders state, not the lines copied here; a
                // missing count adds 0.
                count += pedido->qtdItensPedido ? pedido->qtdItensPedido->toInt() : 0;
            }
            // The card's positions run across its parts, as its product lines are cut by them.
            for (std::size_t k = 0; k < lines.size(); ++k)
                lines[k].sequencia = Number(static_cast<std::int64_t>(k) + 1);
            shown.kdsPedidoId = Number(cardId);
            shown.sequencia = combinedMark(parts);
            shown.qtdItensPedido = Number(count);
            shown.itensPedido = std::move(lines);
            route.identificacao = shown.identificacao.value_or(QString());
            merged.pedidos->push_back(std::move(shown));
        }
        routes[cardId] = std::move(route);
    }
    // Oldest first, as each location lists its own: by the card's id, which the back office gives
    // out in the order the orders come.
    std::stable_sort(merged.pedidos->begin(), merged.pedidos->end(),
        [](const Pedidos& a, const Pedidos& b) { return idOf(a.kdsPedidoId) < idOf(b.kdsPedidoId); });

    // The scoreboard counts every location's dishes: one line per product and preparation, as a
    // single location's scoreboard shows them, quantities summed.
    std::vector<ProdutosPlacar> placar;
    // Maps a product's key to its row in placar, so rows stay in the order they were first met.
    std::map<QString, std::size_t> placarRows;
    // Tells no scoreboard from an empty one: the field stays unset unless some location sent a
    // list.
    bool anyPlacar = false;
    for (const StationOrders& station : stations) {
        if (!station.reply || !station.reply->produtosPlacar)
            continue;
        anyPlacar = true;
        for (const ProdutosPlacar& produto : *station.reply->produtosPlacar) {
            const auto [row, added] = placarRows.emplace(placarKey(produto), placar.size());
            if (added) {
                placar.push_back(produto);
                continue;
            }
            ProdutosPlacar& same = placar[row->second];
            const Number a = same.qtd.value_or(Number(0));
            const Number b = produto.qtd.value_or(Number(0));
            // Whole quantities stay whole, 2 and 3 giving 5; one fractional side makes the sum
            // fractional, 2 and 1.5 giving 3.5.
            same.qtd = a.isInteger() && b.isInteger() ? Number(a.toInt() + b.toInt()) : Number(a.toDouble() + b.toDouble());
        }
    }
    if (anyPlacar)
        merged.produtosPlacar = std::move(placar);

    // The tables are replaced only once the result is complete, as the loops above still read the
    // previous ones.
    _routes = std::move(routes);
    _partCards = std::move(partCards);
    _cards = std::move(cards);
    return merged;
}

// Null when the latest merge has no such card. The pointer is into the routes, so it must not be
// kept across the next merge; the same goes for partOf.
const CardRoute* Merger::route(std::int64_t cardId) const
{
    const auto found = _routes.find(cardId);
    return found == _routes.end() ? nullptr : &found->second;
}

// Searches the parts in location order and returns the first one that holds the line.
const CardPart* Merger::partOf(std::int64_t cardId, std::int64_t kdsItemId) const
{
    const CardRoute* card = route(cardId);
    if (!card)
        return nullptr;
    for (const CardPart& part : card->parts) {
        if (std::find(part.kdsItemIds.begin(), part.kdsItemIds.end(), kdsItemId) != part.kdsItemIds.end())
            return &part;
    }
    return nullptr;
}

// An invalid time, as for a location with no known answer, shows as "--:--"; otherwise only hour
// and minute appear.
QString silentLabel(const QString& label, const QDateTime& answeredAt)
{
    const QString since = answeredAt.isValid() ? answeredAt.toString(QStringLiteral("HH:mm")) : QStringLiteral("--:--");
    return label + QStringLiteral(" · ") + QCoreApplication::translate("expo", "sem resposta desde %1").arg(since);
}

QString notReadyWarning(int lines)
{
    if (lines == 1)
        return QCoreApplication::translate("expo", "1 linha ainda em preparo — pressione de novo");
    return QCoreApplication::translate("expo", "%1 linhas ainda em preparo — pressione de novo").arg(lines);
}

} // namespace expo
