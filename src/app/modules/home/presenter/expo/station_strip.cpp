/*
 * Rebuilds the strip from the board's station states on each event of its orders stream: while one
 * location is silent the list names them all, with all answering it is empty, and changed() goes
 * out only when the result differs.
 */
#include "app/modules/home/presenter/expo/station_strip.h"

#include "app/modules/home/presenter/expo/expo_merge.h"
#include "app/modules/home/presenter/board/orders_board.h"

#include <QVariantMap>

#include <algorithm>

StationStrip::StationStrip(OrdersBoard& board, QObject* parent) : QObject(parent), _board(&board)
{
    // Every location's answer or failure is published again as the merged orders.
    _orders = board.pedidosStream().listen([this](const ResponseState&) { refresh(); });
}

void StationStrip::refresh()
{
    const std::vector<OrdersBoard::StationState> states = _board->stationStates();
    const bool shown = std::any_of(states.begin(), states.end(), [](const auto& s) { return !s.answering; });
    QVariantList stations;
    if (shown) {
        for (const OrdersBoard::StationState& state : states) {
            QVariantMap entry;
            entry.insert(QStringLiteral("text"), state.answering ? state.label : expo::silentLabel(state.label, state.answeredAt));
            entry.insert(QStringLiteral("answering"), state.answering);
            stations.append(entry);
        }
    }
    // The whole list is compared, so a poll that changes nothing emits nothing, while a new
    // answeredAt text on a silent location does.
    if (shown == _shown && stations == _stations)
        return;
    _shown = shown;
    _stations = std::move(stations);
    emit changed();
}
