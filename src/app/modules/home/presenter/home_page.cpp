#include "app/modules/home/presenter/home_page.h"

#include "app/app_bloc.h"
#include "app/appliance/service_status.h"
#include "app/modules/configuracoes/domain/entities/painel_pedidos1.h"
#include "app/modules/configuracoes/domain/entities/placar.h"
#include "app/modules/home/infra/models/response_korvel_kds_pedidos.h"
#include "app/shared/components/notice_host.h"
#include "app/shared/console/console.h"
#include "app/history/history_store.h"
#include "app/history/prep_time_learner.h"
#include "app/modules/home/presenter/board/arrival_watch.h"
#include "app/modules/home/presenter/board/history_feed.h"
#include "app/modules/home/presenter/fire/sibling_stations.h"
#include "app/modules/home/presenter/sound/sound_player.h"
#include "app/shared/custom_dio.h"
#include "app/modules/home/presenter/board/orders_board.h"
#include "app/modules/home/presenter/scoreboard/placar_column_state.h"
#include "app/shared/console/console.h"
#include "app/shared/json/number.h"
#include "app/shared/localstorage/local_storage_interface.h"
#include "app/shared/localstorage/store_keys.h"
#include "app/shared/response_state.h"
#include "framework/modular.h"
#include "framework/router.h"

#include <algorithm>

namespace {

// Long enough to be read from across the kitchen.
constexpr int kMissedNoticeMs = 10000;

std::optional<double> asDouble(const std::optional<Number>& number)
{
    return number ? std::optional<double>(number->toDouble()) : std::nullopt;
}

// Cut towards zero. The configuration may carry any number (1e300 included): values past the
// 64-bit range saturate instead of overflowing the conversion.
std::optional<std::int64_t> truncated(const std::optional<double>& number)
{
    return number ? std::optional<std::int64_t>(Number(*number).toInt()) : std::nullopt;
}

} // namespace

HomePageState::HomePageState(QObject* parent)
    : QObject(parent),
      _board(Modular::get<OrdersBoard>()),
      _appBloc(Modular::get<AppBloc>()),
      _storage(Modular::get<ILocalStorage>()),
      _history(Modular::current() ? Modular::current()->find<HistoryFeed>() : nullptr),
      _service(Modular::current() ? Modular::current()->find<ServiceStatus>() : nullptr),
      _pollClock(
          [this] {
              Router* router = Modular::current() ? &Modular::current()->router() : nullptr;
              return router && router->isTopmost(_routePath);
          },
          [this](std::chrono::milliseconds period) {
              _board.poll(_attentionTime, period);
              // Firing with sibling stations: theirs at the same interval, read only.
              if (_firing && _siblings)
                  _siblings->poll(_attentionTime);
          }),
      _outageBanner(_board),
      _stationStates(_board),
      _notices(_board, [this] { return NoticeHost::of(this); }),
      _sound(_board, Modular::get<ISoundPlayer>(),
          [this] { return _appBloc.painelPedidos1().somNovoPedido(); }),
      _player(Modular::get<ISoundPlayer>())
{
    if (Modular* modular = Modular::current())
        _routePath = modular->router().currentPath();
    if (CustomDio* dio = Modular::current() ? Modular::current()->find<CustomDio>() : nullptr)
        _siblings = std::make_unique<SiblingOrders>(*dio, _storage);
    // The keys finish orders on this board, checked against what was published.
    _published.setActions(&_board);
    _published.setUndo(&_board.undoWindow());
    if (_history && _history->store()) {
        connect(_history, &HistoryFeed::written, this, &HomePageState::refreshSpeed);
        connect(_history, &HistoryFeed::departed, &_published, &PublishedOrders::noteDeparture);
        connect(_history, &HistoryFeed::missed, this, &HomePageState::noteMissed);
        _published.setTracksDepartures(true);
        _speed.setStore(_history->store(), ServiceSpeedStrip::wanted(qEnvironmentVariable("KDS_SPEED_STRIP")));
        // Learned by the server's clock, which stamps the history: nothing before it is known.
        _learner = std::make_unique<PrepTimeLearner>(*_history->store(),
            [this] { return _board.clockLearnt() ? _board.agora() : QDateTime(); });
    }
    if (_service) {
        _service->setStations(_appBloc.stations());
        connect(_service, &ServiceStatus::restartNotedChanged, this, &HomePageState::restartedItselfChanged);
    }
}

bool HomePageState::restartedItself() const
{
    return _service && _service->restartNoted();
}

HomePageState::~HomePageState() = default;

UndoWindow* HomePageState::undo()
{
    return &_board.undoWindow();
}

QCoro::Task<> HomePageState::readUndoWindow()
{
    QPointer<HomePageState> self(this);
    const QString stored = co_await _storage.get(store_keys::kSegundosDesfazer.name);
    if (!self)
        co_return;
    QString problem;
    const std::chrono::seconds seconds =
        UndoWindow::secondsFrom(qEnvironmentVariable("KDS_UNDO_SECONDS"), stored, &problem);
    if (!problem.isEmpty() && problem != _undoProblem)
        console::warning(kdsUi, QStringLiteral("Janela para desfazer \"%1\" ignorada: use de 0 a %2 segundos; valendo %3")
                                    .arg(problem)
                                    .arg(UndoWindow::kMaximo.count())
                                    .arg(seconds.count()));
    _undoProblem = problem;
    _board.undoWindow().setWindow(seconds);
}

void HomePageState::componentComplete()
{
    // The first build already shows the configuration on hand; later values are applied after
    // the frame, once the whole configuration (panels and scoreboard) has been published.
    applyLayout();
    // Today's figures from what the history already holds, before the first poll is written.
    refreshSpeed();
    _layoutSubscription = _appBloc.painelPedidos1Stream().listen([this](const PainelPedidos&) { scheduleRebuild(); });
    _placarSubscription = _appBloc.placarStream().listen([this](const Placar&) { scheduleRebuild(); });
    // The only listener of the orders: the cards get their order through their cell and the clock
    // through the tick.
    _pedidosSubscription = _board.pedidosStream().listen([this](const ResponseState& outcome) {
        showOutcome(outcome);
        _tick = _board.agora();
        emit tickChanged();
    });
    _queueSubscription = _board.queueStream().listen([this](std::size_t) {
        std::set<std::int64_t> finishes;
        std::set<std::int64_t> held;
        for (const PendingActions::Action& action : _board.queuedActions()) {
            if (action.kind == PendingActions::Action::Kind::Finish)
                (action.held() ? held : finishes).insert(action.kdsPedidoId);
        }
        _published.setQueuedFinishes(std::move(finishes));
        _published.setHeldFinishes(std::move(held));
        if (_service) {
            // A finish in its undo window is not queued yet.
            const std::vector<PendingActions::Action> actions = _board.queuedActions();
            _service->setQueued(static_cast<int>(std::count_if(
                actions.begin(), actions.end(), [](const PendingActions::Action& a) { return !a.held(); })));
        }
    });
    _startTimer();
}

void HomePageState::refreshSpeed()
{
    // "Today" is the server's service day: until its clock is known the strip waits, rather than
    // show the figures of the day this computer's clock stands in.
    if (_board.clockLearnt())
        _speed.refresh(_board.agora(), _appBloc.painelPedidos1().tempoAtraso);
}

void HomePageState::noteMissed(const QString& station, std::int64_t kdsPedidoId, const QString& identificacao, int shortBy)
{
    const QDateTime now = _board.agora();
    console::warning(kdsArrival, _missed.note(station, kdsPedidoId, identificacao, shortBy, now));
    // On the cooks' screen only when it repeats.
    if (const std::optional<int> count = _missed.warning(now)) {
        if (NoticeHost* host = NoticeHost::of(this)) {
            host->show({NoticeHost::Kind::Error,
                tr("Atenção: %1 pedidos podem ter se perdido nos últimos 30 min; confira com o caixa").arg(*count),
                kMissedNoticeMs, NoticeHost::errorColor()});
        }
    }
}

void HomePageState::scheduleRebuild()
{
    if (_rebuildPending)
        return;
    _rebuildPending = true;
    QMetaObject::invokeMethod(this, [this] {
        _rebuildPending = false;
        applyLayout();
        // The body is rebuilt from the outcome on show, sound check included.
        if (const auto& current = _board.pedidosStream().value())
            showOutcome(*current);
    }, Qt::QueuedConnection);
}

void HomePageState::setRoutePath(const QString& path)
{
    if (path == _routePath)
        return;
    _routePath = path;
    emit routePathChanged();
}

void HomePageState::setScreenHeight(qreal height)
{
    if (height == _screenHeight)
        return;
    _screenHeight = height;
    emit layoutChanged();
}

void HomePageState::openSettings()
{
    if (Modular* modular = Modular::current())
        modular->router().push(QStringLiteral("/configuracoes"));
}

// The welcome text is for a display that has no server yet. Once the settings have saved one in
// this run, a failed poll is a communication error, not a first start.
QCoro::Task<> HomePageState::refreshIp()
{
    QPointer<HomePageState> self(this);
    const QString ip = co_await _storage.get(store_keys::kIp.name);
    if (!self || ip == _ip)
        co_return;
    _ip = ip;
    emit bodyChanged();
}

QCoro::Task<> HomePageState::_startTimer()
{
    QPointer<HomePageState> self(this);
    const QString ip = co_await _storage.get(store_keys::kIp.name);
    if (!self)
        co_return;
    _ip = ip;
    emit bodyChanged();

    const QString stored = co_await _storage.get(store_keys::kTempoPreparoAtencao.name);
    if (!self)
        co_return;
    setAttentionTime(home_rules::attentionTime(stored, truncated(_appBloc.painelPedidos1().tempoPreparoAtencao)));
    co_await readFiring();
    if (!self)
        co_return;

    co_await readUndoWindow();
    if (!self)
        co_return;
    _board.poll(_attentionTime, std::chrono::milliseconds(0));

    _painelSubscription = _appBloc.painelPedidos1Stream().listen([this](const PainelPedidos& painel) { onPainel(painel); });
}

QCoro::Task<> HomePageState::onPainel(PainelPedidos painel)
{
    QPointer<HomePageState> self(this);
    const quint64 generation = ++_painelGeneration;
    _pollClock.stop();

    const QString stored = co_await _storage.get(store_keys::kTempoPreparoAtencao.name);
    // A newer configuration arrived while the store answered: that one sets the timer.
    if (!self || generation != _painelGeneration)
        co_return;
    setAttentionTime(home_rules::attentionTime(stored, truncated(painel.tempoPreparoAtencao)));
    // A save on the settings screen publishes the configuration again: the window follows it.
    (void)readUndoWindow();
    _pollClock.start(home_rules::pollIntervalMs(painel.tempoEntreAtualizacoes));
    // A save on the settings screen publishes the configuration again: its switch is read anew.
    readFiring();
}

QCoro::Task<> HomePageState::readFiring()
{
    QPointer<HomePageState> self(this);
    const QString stored = co_await _storage.get(store_keys::kDispararPorPreparo.name);
    if (!self)
        co_return;
    const QString siblings = co_await _storage.get(store_keys::kEstacoesIrmas.name);
    if (!self)
        co_return;
    const QString forced = qEnvironmentVariable("KDS_FIRE");
    const bool on = forced == QLatin1String("1") || (forced != QLatin1String("0") && stored == QLatin1String("S"));
    // An expo fires across its own stations; siblings are for a single station's display.
    const QStringList own = _appBloc.stations();
    if (_siblings)
        _siblings->setStations(on && own.size() <= 1 ? fire::parseSiblings(siblings, own).ids : QStringList());
    if (on == _firing)
        co_return;
    _firing = on;
    emit firingChanged();
    scheduleRebuild();
}

std::vector<Pedidos> HomePageState::planned(const ResponseKorvelKdsPedidos& reply, bool rang)
{
    static const history::PrepTimeTable typedOnly;
    if (_learner)
        _learner->refreshIfDue();
    const std::vector<Pedidos> none;
    std::vector<Pedidos> out = _fire.plan(reply.pedidos ? *reply.pedidos : none, reply.locImpId.value_or(QString()),
        _siblings ? _siblings->orders() : FirePlanner::Siblings(),
        _learner ? _learner->table() : typedOnly, _appBloc.painelPedidos1().tempoAtraso, _board.agora());
    // A line's time came: the new-order beep once, unless this list rang it already.
    if (_fire.fired() > 0 && !rang && _appBloc.painelPedidos1().somNovoPedido())
        _player.playSound();
    return out;
}

void HomePageState::applyLayout()
{
    const PainelPedidos& painel = _appBloc.painelPedidos1();
    _pedidos.setColumns(home_rules::gridColumns(painel.qtdColunasPanelPedidos));
    _qtdLinhas = painel.qtdLinhasPanelPedidos;
    _margins[0] = home_rules::gridMargin(painel.margemEsquerdaPedido);
    _margins[1] = home_rules::gridMargin(painel.margemSuperiorPedido);
    _margins[2] = home_rules::gridMargin(painel.margemDireitaPedido);
    _margins[3] = home_rules::gridMargin(painel.margemInferiorPedido);
    const Placar* placar = _appBloc.placar();
    _usarPlacar = placar && placar->mostrado();
    emit layoutChanged();
}

void HomePageState::showOutcome(const ResponseState& outcome)
{
    switch (outcome.status()) {
    case ResponseState::Status::ERROR:
        setBody(Body::Error);
        _published.publish(false);
        refreshIp();
        return;
    case ResponseState::Status::SUCCESS:
        break;
    default:
        setBody(Body::Loading);
        _published.publish(false);
        return;
    }

    const auto reply = outcome.reply<ResponseKorvelKdsPedidos>();
    static const std::vector<Pedidos> none;
    const std::vector<Pedidos>& pedidos = reply && reply->pedidos ? *reply->pedidos : none;

    const bool rang = _sound.shown(static_cast<std::int64_t>(pedidos.size()));
    const std::vector<Pedidos> fired = _firing && reply ? planned(*reply, rang) : std::vector<Pedidos>();
    const std::vector<Pedidos>& shown = _firing && reply ? fired : pedidos;

    auto cells = std::make_shared<std::vector<PedidosGridModel::Cell>>();
    cells->reserve(shown.size());
    const auto lateAfter = lateArrivalAfter(qEnvironmentVariable("KDS_LATE_ARRIVAL_MIN"));
    for (const Pedidos& pedido : shown) {
        int lateMinutes = 0;
        if (pedido.kdsPedidoId) {
            if (const auto lag = _board.arrivalLag(pedido.kdsPedidoId->toInt()); lag && *lag > lateAfter)
                lateMinutes = static_cast<int>(std::chrono::duration_cast<std::chrono::minutes>(*lag).count());
        }
        cells->push_back({home_rules::cellKindFor(asDouble(pedido.sequencia)), pedido, lateMinutes});
    }
    _pedidos.update(*cells);
    showPlacar(reply ? reply->produtosPlacar : std::nullopt);
    setBody(Body::Orders);
    // The time of the orders shown is that of the last answered poll (kept ones: as they were kept).
    if (_service)
        _service->pollAnswered(_board.ordersAt(), static_cast<int>(pedidos.size()));
    // Once the grid holds the whole list: the keys and the recall read it in one piece.
    _published.publish(std::move(cells), true);
}

void HomePageState::showPlacar(const std::optional<std::vector<ProdutosPlacar>>& produtos)
{
    // Local changes of the orders republish the same list; only a new list redraws the column.
    if (produtos == _produtosPlacarShown)
        return;
    _produtosPlacarShown = produtos;
    _produtosPlacar = produtos ? QVariant::fromValue(ProdutosPlacarLista {*produtos}) : QVariant();
    emit produtosPlacarChanged();
}

void HomePageState::setBody(Body body)
{
    if (body == _body)
        return;
    _body = body;
    emit bodyChanged();
}

void HomePageState::setAttentionTime(int minutes)
{
    if (minutes == _attentionTime)
        return;
    _attentionTime = minutes;
    emit attentionTimeChanged();
}
