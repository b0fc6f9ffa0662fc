#include "app/history/history_recorder.h"

#include "app/history/history_store.h"
#include "app/modules/home/presenter/board/home_bloc.h"
#include "app/shared/localstorage/local_storage_interface.h"
#include "app/shared/localstorage/store_keys.h"

HistoryRecorder::HistoryRecorder(
    HomeBloc& bloc, HistoryStore& store, ILocalStorage& settings, QString station, QObject* parent)
    : QObject(parent),
      _bloc(bloc),
      _store(store),
      _settings(settings),
      _watch(!station.isNull()),
      _fixedStation(std::move(station))
{
    readStation();
    _orders = _bloc.pedidosStream().listen([this](const ResponseState& outcome) {
        const auto reply = outcome.reply<ResponseKorvelKdsPedidos>();
        static const std::vector<Pedidos> none;
        // The list belongs to the location it was asked for, even when the settings changed since.
        if (reply && reply->locImpId && _fixedStation.isNull())
            _station = *reply->locImpId;
        if (reply && !_station.isNull())
            observe(reply->pedidos ? *reply->pedidos : none, reply->locImpId.has_value());
    });
    connect(&_bloc, &HomeBloc::finishedHere, this,
        [this](std::int64_t kdsPedidoId, bool byKey) { _watch.finishedHere(_station, kdsPedidoId, byKey); });
    connect(&_bloc, &HomeBloc::lineAccepted, this, [this](std::int64_t kdsPedidoId, std::int64_t kdsItemId, int status) {
        _watch.lineAccepted(_station, kdsPedidoId, kdsItemId, status, _bloc.agora());
        writeDepartures();
    });
    connect(&_bloc, &HomeBloc::finishAccepted, this, [this](std::int64_t kdsPedidoId, bool byKey) {
        _watch.finishAccepted(_station, kdsPedidoId, byKey, _bloc.agora());
        writeDepartures();
    });
    connect(&_bloc, &HomeBloc::polled, this, &HistoryRecorder::polled);
    // Ninety days kept: a display that runs for weeks prunes once a day as well as at start.
    _daily.setInterval(std::chrono::hours(24));
    connect(&_daily, &QTimer::timeout, this, [this] { _store.prune(_bloc.agora()); });
    _daily.start();
}

void HistoryRecorder::observe(const std::vector<Pedidos>& pedidos, bool answered)
{
    const QDateTime now = _bloc.agora();
    // Against a list the back office answered, not one kept from the last run for an outage.
    if (answered && _takenUp.insert(_station).second)
        _watch.adoptOpen(_station, _store.openSince(_station, now.addDays(-kTakeUpDays)));
    OrderWatch::Waiting waiting;
    for (const PendingActions::Action& action : _bloc.queuedActions()) {
        if (!action.station.isEmpty() && action.station != _station)
            continue;
        waiting.orders.insert(action.kdsPedidoId);
        if (action.kind == PendingActions::Action::Kind::Status)
            waiting.lines.insert({action.kdsPedidoId, action.kdsItemId});
    }
    _watch.observe(_station, pedidos, now, waiting);
}

void HistoryRecorder::writeDepartures()
{
    if (!_watch.departing())
        return;
    const history::Batch batch = _watch.take();
    _store.writeDurably(batch);
    emit written();
    announce(batch);
}

void HistoryRecorder::announce(const history::Batch& batch)
{
    for (const history::OrderLeft& left : batch.left)
        emit departed(left.kdsPedidoId, history::departureName(left.how));
}

void HistoryRecorder::polled()
{
    const history::Batch batch = _watch.take();
    _store.write(batch);
    emit written();
    announce(batch);
    readStation();
}

QCoro::Task<> HistoryRecorder::readStation()
{
    if (!_fixedStation.isNull()) {
        _station = _fixedStation;
        co_return;
    }
    QPointer<HistoryRecorder> self(this);
    const QString station = co_await _settings.get(QString(store_keys::kLocImpId.name));
    if (!self)
        co_return;
    // Until the store has answered nothing is watched (null); an empty location is still one.
    _station = station.isNull() ? QStringLiteral("") : station;
}
