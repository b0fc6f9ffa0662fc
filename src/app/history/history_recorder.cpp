#include "app/history/history_recorder.h"

#include "app/history/history_store.h"
#include "app/modules/home/presenter/home_bloc.h"
#include "app/shared/localstorage/local_storage_interface.h"
#include "app/shared/localstorage/store_keys.h"

HistoryRecorder::HistoryRecorder(
    HomeBloc& bloc, HistoryStore& store, ILocalStorage& settings, QString station, QObject* parent)
    : QObject(parent), _bloc(bloc), _store(store), _settings(settings), _fixedStation(std::move(station))
{
    readStation();
    _orders = _bloc.pedidosStream().listen([this](const ResponseState& outcome) {
        const auto reply = outcome.status() == ResponseState::Status::SUCCESS
            ? outcome.dataAs<ResponseKorvelKdsPedidos>()
            : nullptr;
        static const std::vector<Pedidos> none;
        if (reply && !_station.isNull())
            _watch.observe(_station, reply->pedidos ? *reply->pedidos : none, _bloc.agora());
    });
    connect(&_bloc, &HomeBloc::lineChangedHere, this,
        [this](std::int64_t kdsPedidoId, std::int64_t kdsItemId, int status) {
            _watch.lineChangedHere(_station, kdsPedidoId, kdsItemId, status, _bloc.agora());
        });
    connect(&_bloc, &HomeBloc::finishedHere, this,
        [this](std::int64_t kdsPedidoId, bool byKey) { _watch.finishedHere(_station, kdsPedidoId, byKey); });
    connect(&_bloc, &HomeBloc::polled, this, &HistoryRecorder::polled);
    // Ninety days kept: a display that runs for weeks prunes once a day as well as at start.
    _daily.setInterval(std::chrono::hours(24));
    connect(&_daily, &QTimer::timeout, this, [this] { _store.prune(_bloc.agora()); });
    _daily.start();
}

void HistoryRecorder::polled()
{
    _store.write(_watch.take());
    emit written();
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
