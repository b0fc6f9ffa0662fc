/*
 * Counts orders that may have slipped past the kitchen and words the console line for each report.
 * note() stores one time stamp per order counted, and warning() prunes the old stamps before it
 * decides on a notice.
 */
#include "app/modules/home/presenter/board/missed_orders.h"

QString MissedOrders::note(
    const QString& station, std::int64_t kdsPedidoId, const QString& identificacao, int shortBy, const QDateTime& now)
{
    const int count = kdsPedidoId != 0 ? 1 : std::max(1, shortBy);
    for (int i = 0; i < count; ++i)
        _recent.push_back(now);
    _sinceWarning += count;
    if (kdsPedidoId != 0)
        return QStringLiteral("Pedido possivelmente perdido: %1 (KDSPedidoId %2, estação %3) saiu da lista sem ser "
                              "finalizado aqui e com itens por fazer")
            .arg(identificacao, QString::number(kdsPedidoId), station);
    return QStringLiteral("Pedidos possivelmente perdidos: a resposta da estação %1 conta %2 pedido(s) a mais do que lista")
        .arg(station)
        .arg(shortBy);
}

std::optional<int> MissedOrders::warning(const QDateTime& now)
{
    while (!_recent.empty() && _recent.front().secsTo(now) > std::chrono::duration_cast<std::chrono::seconds>(kWindow).count())
        _recent.pop_front();
    // Both counts must reach three: notes 1 to 3 give a notice of 3, notes 4 and 5 stay quiet, and
    // note 6 gives 6 if all are still in the window.
    if (static_cast<int>(_recent.size()) < kWarnAfter || _sinceWarning < kWarnAfter)
        return std::nullopt;
    _sinceWarning = 0;
    return static_cast<int>(_recent.size());
}
