#include "app/modules/home/presenter/board/history_feed.h"

#include "app/history/history_store.h"
#include "app/modules/home/presenter/board/home_bloc.h"
#include "app/shared/localstorage/local_storage_interface.h"
#include "app/shared/localstorage/store_keys.h"

// One station's board and its recorder. The station is the stored printing location, read again
// at every poll, unless one is fixed (a location of an expo, whose sales it records as one).
struct HistoryFeed::Station {
    Station(HomeBloc& bloc, HistoryStore& store, QString fixed)
        : bloc(bloc), recorder(store, !fixed.isNull()), fixed(std::move(fixed))
    {
    }

    // What the queue still holds for the server at this station.
    [[nodiscard]] OrderWatch::Waiting waiting() const
    {
        OrderWatch::Waiting waiting;
        for (const PendingActions::Action& action : bloc.queuedActions()) {
            if (!action.station.isEmpty() && action.station != name)
                continue;
            waiting.orders.insert(action.kdsPedidoId);
            if (action.kind == PendingActions::Action::Kind::Status)
                waiting.lines.insert({action.kdsPedidoId, action.kdsItemId});
        }
        return waiting;
    }

    HomeBloc& bloc;
    HistoryRecorder recorder;
    QString fixed;
    // Null until the settings have answered: nothing is recorded before.
    QString name;
    Subscription orders;
};

HistoryFeed::HistoryFeed(OrdersBoard& board, HistoryStore* store, ILocalStorage& settings, QObject* parent)
    : QObject(parent), _board(&board), _store(store), _settings(settings)
{
    if (!store)
        return;
    for (const OrdersBoard::Station& station : board.stations())
        wire(*station.bloc, station.locImpId);
}

HistoryFeed::HistoryFeed(HomeBloc& bloc, HistoryStore& store, ILocalStorage& settings, QString station, QObject* parent)
    : QObject(parent), _board(&bloc), _store(&store), _settings(settings)
{
    wire(bloc, std::move(station));
}

HistoryFeed::~HistoryFeed() = default;

std::optional<QDateTime> HistoryFeed::now() const
{
    if (!_board->clockLearnt())
        return std::nullopt;
    return _board->agora();
}

std::optional<QDateTime> HistoryFeed::roughNow() const
{
    return _board->roughNow();
}

void HistoryFeed::wire(HomeBloc& bloc, QString fixed)
{
    auto owned = std::make_unique<Station>(bloc, *_store, std::move(fixed));
    Station* station = owned.get();
    _stations.push_back(std::move(owned));
    HistoryRecorder& recorder = station->recorder;
    connect(&recorder, &HistoryRecorder::written, this, &HistoryFeed::written);
    connect(&recorder, &HistoryRecorder::departed, this, &HistoryFeed::departed);
    connect(&recorder, &HistoryRecorder::missed, this, &HistoryFeed::missed);

    readStation(station);
    station->orders = bloc.pedidosStream().listen([station](const ResponseState& outcome) {
        const auto reply = outcome.reply<ResponseKorvelKdsPedidos>();
        if (!reply)
            return;
        // The list belongs to the location it was asked for, even when the settings changed since.
        if (reply->locImpId && station->fixed.isNull())
            station->name = *reply->locImpId;
        if (station->name.isNull())
            return;
        static const std::vector<Pedidos> none;
        history::ArrivalLags lags;
        for (const auto& [id, lag] : station->bloc.arrivalLags())
            lags.emplace(id, lag.count());
        station->recorder.listSeen(station->name, reply->pedidos ? *reply->pedidos : none, station->bloc.agora(),
            reply->locImpId.has_value(), station->waiting(), lags);
        // Only a reply of this run says what the back office counts now.
        if (reply->locImpId && reply->resumo && reply->resumo->qtdPedidos) {
            const auto listed = static_cast<int>(reply->pedidos ? reply->pedidos->size() : 0);
            station->recorder.counted(station->name, static_cast<int>(reply->resumo->qtdPedidos->toInt()), listed,
                station->bloc.agora());
        }
    });
    connect(&bloc, &HomeBloc::finishedHere, &recorder, [station](std::int64_t kdsPedidoId, bool byKey) {
        station->recorder.finishedHere(station->name, kdsPedidoId, byKey);
    });
    connect(&bloc, &HomeBloc::lineAccepted, &recorder, [station](std::int64_t kdsPedidoId, std::int64_t kdsItemId, int status) {
        station->recorder.lineChanged(station->name, kdsPedidoId, kdsItemId, status, station->bloc.agora());
    });
    connect(&bloc, &HomeBloc::finishAccepted, &recorder, [station](std::int64_t kdsPedidoId, bool byKey) {
        station->recorder.orderLeft(station->name, kdsPedidoId, byKey, station->bloc.agora());
    });
    connect(&bloc, &HomeBloc::polled, &recorder, [this, station] {
        station->recorder.polled();
        readStation(station);
    });

    // Ninety days kept: a display that runs for weeks prunes once a day as well as at start.
    if (!_daily.isActive()) {
        _daily.setInterval(std::chrono::hours(24));
        connect(&_daily, &QTimer::timeout, this, [this] {
            if (_store)
                _store->prune(_board->agora());
        });
        _daily.start();
    }
}

QCoro::Task<> HistoryFeed::readStation(Station* station)
{
    if (!station->fixed.isNull()) {
        station->name = station->fixed;
        co_return;
    }
    QPointer<HistoryFeed> self(this);
    const QString name = co_await _settings.get(QString(store_keys::kLocImpId.name));
    if (!self)
        co_return;
    // An empty location is still one.
    station->name = name.isNull() ? QStringLiteral("") : name;
}
