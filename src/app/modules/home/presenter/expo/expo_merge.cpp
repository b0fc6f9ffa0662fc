#include "app/modules/home/presenter/expo/expo_merge.h"

#include "app/modules/home/domain/entities/item_status.h"
#include "app/modules/home/presenter/home_rules.h"

#include <QCoreApplication>

#include <algorithm>
#include <nlohmann/json.hpp>

namespace expo {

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

QString stationLabel(const QString& locImpId, const std::map<QString, QString>& names)
{
    const auto named = names.find(locImpId);
    if (named != names.end() && !named->second.trimmed().isEmpty())
        return named->second.trimmed();
    return QCoreApplication::translate("expo", "Local %1").arg(locImpId);
}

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

std::int64_t idOf(const std::optional<Number>& number)
{
    return number ? number->toInt() : 0;
}

QString markedLabel(const StationOrders& station)
{
    if (station.answering)
        return station.label;
    const QString since = station.answeredAt.isValid() ? station.answeredAt.toString(QStringLiteral("HH:mm"))
                                                       : QStringLiteral("--:--");
    return station.label + QStringLiteral(" · ")
        + QCoreApplication::translate("expo", "sem resposta desde %1").arg(since);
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
    for (const Pedidos* part : parts) {
        if (!(part->sequencia && *part->sequencia == Number(home_rules::kMarcaSaindo)))
            return part->sequencia;
    }
    return parts.front()->sequencia;
}

struct Group {
    std::optional<std::int64_t> pedidoId;
    std::vector<std::pair<std::size_t, const Pedidos*>> parts;
};

} // namespace

ResponseKorvelKdsPedidos Merger::merge(const std::vector<StationOrders>& stations)
{
    std::vector<Group> groups;
    std::map<std::int64_t, std::size_t> byPedidoId;
    for (std::size_t s = 0; s < stations.size(); ++s) {
        const auto& reply = stations[s].reply;
        if (!reply || !reply->pedidos)
            continue;
        for (const Pedidos& pedido : *reply->pedidos) {
            if (pedido.pedidoId) {
                const std::int64_t key = pedido.pedidoId->toInt();
                const auto found = byPedidoId.find(key);
                // A location that lists one order twice keeps both cards.
                const bool sameStation = found != byPedidoId.end()
                    && std::any_of(groups[found->second].parts.begin(), groups[found->second].parts.end(),
                        [&](const auto& part) { return part.first == s; });
                if (found != byPedidoId.end() && !sameStation) {
                    groups[found->second].parts.emplace_back(s, &pedido);
                    continue;
                }
                byPedidoId.emplace(key, groups.size());
                groups.push_back({key, {{s, &pedido}}});
            } else {
                groups.push_back({std::nullopt, {{s, &pedido}}});
            }
        }
    }

    ResponseKorvelKdsPedidos merged;
    merged.pedidos.emplace();
    std::map<std::int64_t, std::int64_t> cardIds;
    std::map<std::int64_t, CardRoute> routes;
    for (const Group& group : groups) {
        CardRoute route;
        for (const auto& [s, pedido] : group.parts) {
            CardPart part;
            part.station = s;
            part.kdsPedidoId = idOf(pedido->kdsPedidoId);
            for (const ItensPedido& line : pedido->itensPedido.value_or(std::vector<ItensPedido>())) {
                part.kdsItemIds.push_back(idOf(line.kdsItemId));
                part.notReady += ready(line) ? 0 : 1;
            }
            route.parts.push_back(std::move(part));
        }

        const Pedidos& first = *group.parts.front().second;
        const bool failing = std::any_of(group.parts.begin(), group.parts.end(),
            [&](const auto& part) { return !stations[part.first].answering; });
        // A card once shared stays one, under its id and labels, until its last part is done.
        const bool shared = group.parts.size() > 1 || (group.pedidoId && _cardIds.contains(*group.pedidoId));
        route.expo = shared;
        if (!shared) {
            Pedidos card = first;
            // An order of a location that does not answer says so over its lines.
            if (failing && card.itensPedido && !card.itensPedido->empty()) {
                card.itensPedido->front().estacao = markedLabel(stations[group.parts.front().first]);
                card.itensPedido->front().estacaoSemResposta = true;
            }
            route.cardId = idOf(card.kdsPedidoId);
            route.identificacao = card.identificacao.value_or(QString());
            merged.pedidos->push_back(std::move(card));
        } else {
            Pedidos card = first;
            card.expo = true;
            std::int64_t smallest = 0;
            std::vector<const Pedidos*> parts;
            std::vector<ItensPedido> lines;
            std::int64_t count = 0;
            for (const auto& [s, pedido] : group.parts) {
                parts.push_back(pedido);
                const std::int64_t id = idOf(pedido->kdsPedidoId);
                smallest = smallest == 0 ? id : std::min(smallest, id);
                const std::vector<ItensPedido> own = pedido->itensPedido.value_or(std::vector<ItensPedido>());
                for (std::size_t k = 0; k < own.size(); ++k) {
                    ItensPedido line = own[k];
                    if (k == 0) {
                        line.novoProduto = Number(1);
                        line.estacao = markedLabel(stations[s]);
                        line.estacaoSemResposta = !stations[s].answering;
                    }
                    if (!line.kdsPedidoId)
                        line.kdsPedidoId = pedido->kdsPedidoId;
                    lines.push_back(std::move(line));
                }
                count += pedido->qtdItensPedido ? pedido->qtdItensPedido->toInt() : 0;
            }
            // The card's positions run across its parts, as its product lines are cut by them.
            for (std::size_t k = 0; k < lines.size(); ++k)
                lines[k].sequencia = Number(static_cast<std::int64_t>(k) + 1);
            const auto known = _cardIds.find(*group.pedidoId);
            const std::int64_t cardId = known != _cardIds.end() ? known->second : smallest;
            cardIds[*group.pedidoId] = cardId;
            card.kdsPedidoId = Number(cardId);
            card.sequencia = combinedMark(parts);
            card.qtdItensPedido = Number(count);
            card.itensPedido = std::move(lines);
            route.cardId = cardId;
            route.identificacao = card.identificacao.value_or(QString());
            merged.pedidos->push_back(std::move(card));
        }
        routes[route.cardId] = std::move(route);
    }
    // Oldest first, as each location lists its own: by the card's id, which the back office gives
    // out in the order the orders come.
    std::stable_sort(merged.pedidos->begin(), merged.pedidos->end(),
        [](const Pedidos& a, const Pedidos& b) { return idOf(a.kdsPedidoId) < idOf(b.kdsPedidoId); });

    // The scoreboard counts every location's dishes: one line per product, quantities summed.
    std::vector<ProdutosPlacar> placar;
    bool anyPlacar = false;
    for (const StationOrders& station : stations) {
        if (!station.reply || !station.reply->produtosPlacar)
            continue;
        anyPlacar = true;
        for (const ProdutosPlacar& produto : *station.reply->produtosPlacar) {
            const auto same = std::find_if(placar.begin(), placar.end(), [&](const ProdutosPlacar& p) {
                return p.produtoId && produto.produtoId ? *p.produtoId == *produto.produtoId
                                                        : p.descricao == produto.descricao;
            });
            if (same == placar.end()) {
                placar.push_back(produto);
                continue;
            }
            const Number a = same->qtd.value_or(Number(0));
            const Number b = produto.qtd.value_or(Number(0));
            same->qtd = a.isInteger() && b.isInteger() ? Number(a.toInt() + b.toInt()) : Number(a.toDouble() + b.toDouble());
        }
    }
    if (anyPlacar)
        merged.produtosPlacar = std::move(placar);


    _routes = std::move(routes);
    _cardIds = std::move(cardIds);
    return merged;
}

const CardRoute* Merger::route(std::int64_t cardId) const
{
    const auto found = _routes.find(cardId);
    return found == _routes.end() ? nullptr : &found->second;
}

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

QString notReadyWarning(int lines)
{
    if (lines == 1)
        return QCoreApplication::translate("expo", "1 linha ainda em preparo — pressione de novo");
    return QCoreApplication::translate("expo", "%1 linhas ainda em preparo — pressione de novo").arg(lines);
}

} // namespace expo
