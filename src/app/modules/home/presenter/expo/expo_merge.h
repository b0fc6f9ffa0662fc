#pragma once

#include "app/modules/home/infra/models/response_korvel_kds_pedidos.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

// Expo: several printing locations on one screen. A back-office order whose dishes go to several
// locations is listed by each of them, with the same "PedidoId" and each location's own
// "KDSPedidoId" and lines; the expo screen shows it as one card.
namespace expo {

// The printing locations as typed in the settings ("1,2,5"): spaces and empty entries dropped, a
// repeated location kept once, in the order typed. One location is the single-station display.
[[nodiscard]] QStringList parseStations(const QString& typed);

// The optional names file, beside the settings store.
inline constexpr const char* kStationNamesFile = "locais.json";

// The label over a location's lines: its name from the names file, or "Local 2".
[[nodiscard]] QString stationLabel(const QString& locImpId, const std::map<QString, QString>& names);
// The names file: a JSON object from location id to name ({"1": "Cozinha", "2": "Grill"}). Entries
// that are not text are skipped; a file that is not such an object gives no names.
[[nodiscard]] std::map<QString, QString> parseStationNames(const QByteArray& json);

// One location's latest orders, as the merge reads them.
struct StationOrders final {
    QString label;
    // Its latest answered orders; null before its first answer.
    std::shared_ptr<const ResponseKorvelKdsPedidos> reply;
    // False while its polls fail: its lines carry the "sem resposta" mark with the time of the last
    // answer (`answeredAt`, by the server's clock).
    bool answering = true;
    QDateTime answeredAt;
};

// Where a card's parts live: for each location the order of it ("KDSPedidoId") and its lines.
struct CardPart final {
    std::size_t station = 0;
    std::int64_t kdsPedidoId = 0;
    std::vector<std::int64_t> kdsItemIds;
    // Lines of this part not yet ready.
    int notReady = 0;
};
struct CardRoute final {
    std::int64_t cardId = 0;
    // A card of several locations' parts (or once of several, down to the last).
    bool expo = false;
    QString identificacao;
    std::vector<CardPart> parts;
};

// Merges the locations' orders into the reply the screen shows. Orders that share a "PedidoId" at
// several locations become one card: the first location's header, every location's lines grouped
// under its label, each line keeping its own status and its own order's id, the lines numbered
// afresh for the card. Every other order shows as its location sent it.
//
// A card is the sale, not any one location's order: it keeps the id it was first shown with while
// any of its parts is open, whether the sale is at one location first and reaches another later,
// loses a part or gains one, so the grid, the selection and the keys follow it. Each part stays on
// the card it first joined. A new part joins the oldest open card of its sale that no order of its
// location was ever on; a location that lists the sale again (a second round) starts a card of its
// own, which the other locations' second rounds then join. "PedidoId" 0 or missing never merges.
class Merger final {
public:
    [[nodiscard]] ResponseKorvelKdsPedidos merge(const std::vector<StationOrders>& stations);
    // The locations' ids ("LocImpId"), in the order merge() is given them: each line is tagged with
    // its own.
    void setLocImpIds(std::vector<QString> ids) { _locImpIds = std::move(ids); }

    // The cards of the last merge.
    [[nodiscard]] const CardRoute* route(std::int64_t cardId) const;
    // The part of a card that holds a line.
    [[nodiscard]] const CardPart* partOf(std::int64_t cardId, std::int64_t kdsItemId) const;

private:
    // A location's order: the location's place in the list and the order's "KDSPedidoId".
    using PartKey = std::pair<std::size_t, std::int64_t>;
    struct Card {
        std::optional<std::int64_t> pedidoId;
        // Once of several parts, a card stays a shared one, labelled, until its last part is done.
        bool shared = false;
        // The locations that ever had a part on it.
        std::vector<std::size_t> stations;
    };

    [[nodiscard]] QString locImpIdOf(std::size_t station) const
    {
        return station < _locImpIds.size() ? _locImpIds[station] : QString();
    }

    std::vector<QString> _locImpIds;
    std::map<std::int64_t, CardRoute> _routes;
    std::map<PartKey, std::int64_t> _partCards;
    std::map<std::int64_t, Card> _cards;
};

// The scoreboard's key of a product: the product (its id, or its description when it has none) and
// its preparation notes, as the scoreboard shows each line.
[[nodiscard]] QString placarKey(const ProdutosPlacar& produto);

// A silent location's mark, over its lines and in the stations' strip: "Local 2 · sem resposta
// desde 14:32" (the time of its last answer; "--:--" before any).
[[nodiscard]] QString silentLabel(const QString& label, const QDateTime& answeredAt);

// What a first press on a card with lines not ready says: "2 linhas ainda em preparo — pressione de
// novo".
[[nodiscard]] QString notReadyWarning(int lines);

} // namespace expo
