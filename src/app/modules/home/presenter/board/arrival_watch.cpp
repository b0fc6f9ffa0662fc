#include "app/modules/home/presenter/board/arrival_watch.h"

#include "app/shared/components/waiting_stage.h"

namespace {
// A reply that never answers ends at the client's time-out.
constexpr std::chrono::milliseconds kReplyTimeout {10000};
// Orders older than this are forgotten: no order stays open on a kitchen screen that long.
constexpr qint64 kForgetAfterSeconds = 24 * 3600;
} // namespace

std::chrono::milliseconds ArrivalWatch::gapAfter(std::chrono::milliseconds period)
{
    return 2 * std::max(period, std::chrono::milliseconds(1000)) + kReplyTimeout;
}

std::vector<ArrivalWatch::Arrival> ArrivalWatch::answered(
    const std::vector<Pedidos>& pedidos, const QDateTime& serverNow, Clock::time_point monotonic, std::chrono::milliseconds gap)
{
    // The gap is measured on this computer's steady clock: the server's may jump.
    if (!_since.isValid() || !_lastAnswer || monotonic - *_lastAnswer > gap)
        _since = serverNow;
    _lastAnswer = monotonic;

    std::vector<Arrival> measured;
    for (const Pedidos& pedido : pedidos) {
        if (!pedido.kdsPedidoId)
            continue;
        const std::int64_t id = pedido.kdsPedidoId->toInt();
        if (!_known.try_emplace(id, serverNow).second)
            continue;
        if (!pedido.itensPedido || pedido.itensPedido->empty())
            continue;
        const ItensPedido& first = pedido.itensPedido->front();
        const QDateTime launched = launchMoment(first.dataLancto.value_or(QString()), first.horarioLancto.value_or(QString()));
        // Launched before polling ran without a gap: when it was first listed is unknown.
        if (!launched.isValid() || launched < _since)
            continue;
        // A launch stamped after the reply (the back office's clocks apart by a moment) came at once.
        const auto lag = std::chrono::seconds(std::max<qint64>(0, launched.secsTo(serverNow)));
        _lags[id] = lag;
        measured.push_back({id, launched, serverNow, lag});
    }
    for (auto it = _known.begin(); it != _known.end();) {
        if (it->second.secsTo(serverNow) > kForgetAfterSeconds) {
            _lags.erase(it->first);
            it = _known.erase(it);
        } else {
            ++it;
        }
    }
    return measured;
}

std::optional<std::chrono::seconds> ArrivalWatch::lag(std::int64_t kdsPedidoId) const
{
    const auto found = _lags.find(kdsPedidoId);
    return found == _lags.end() ? std::nullopt : std::optional(found->second);
}

std::chrono::minutes lateArrivalAfter(const QString& setting)
{
    bool ok = false;
    const int minutes = setting.trimmed().toInt(&ok);
    return std::chrono::minutes(ok && minutes >= 1 ? minutes : 2);
}
