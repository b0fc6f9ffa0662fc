#include "app/modules/home/presenter/board/home_bloc.h"

#include "app/modules/configuracoes/domain/errors/failure.h"
#include "app/modules/home/domain/entities/item_status.h"
#include "app/modules/home/domain/usecases/alterar_status_item_pedido.h"
#include "app/modules/home/domain/usecases/finalizar_pedido.h"
#include "app/modules/home/domain/usecases/korvel_kds_pedidos.h"
#include "app/modules/home/presenter/actions/station_requests.h"
#include "app/shared/components/card_kds_logic.h"
#include "app/shared/console/console.h"
#include "app/shared/localstorage/local_storage_interface.h"
#include "app/shared/localstorage/store_keys.h"
#include "framework/owned_pause.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QPointer>
#include <QScopeGuard>

#include <qcoro/qcorosignal.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>

namespace {
using Status = ResponseState::Status;

// The last orders shown for a location, kept for a restart while the server is away.
const QString kUltimosPedidos = QStringLiteral("ultimosPedidos.");

template <class Reply>
ResponseState outcomeOf(const Result<std::shared_ptr<Reply>>& result)
{
    if (result.isSuccess())
        return ResponseState(Status::SUCCESS, std::nullopt, std::any(result.value()));
    return ResponseState(Status::ERROR, std::nullopt, std::any(result.failure()));
}

// The first record of the list whose id (an order's or an item's) equals `id` by value.
template <class Record, class Owner, class Id>
Record* findById(std::optional<std::vector<Record>>& list, Id Owner::*idField, const Number& id)
{
    if (!list)
        return nullptr;
    const auto it = std::find_if(list->begin(), list->end(), [&](const Record& r) { return r.*idField && *(r.*idField) == id; });
    return it == list->end() ? nullptr : &*it;
}

Pedidos* findPedido(ResponseKorvelKdsPedidos& reply, const Number& kdsPedidoId)
{
    return findById(reply.pedidos, &Pedidos::kdsPedidoId, kdsPedidoId);
}

ItensPedido* findItem(Pedidos& pedido, const Number& kdsItemId)
{
    return findById(pedido.itensPedido, &ItensPedido::kdsItemId, kdsItemId);
}

void sayRestored(const QDateTime& at)
{
    console::info(kdsPoll, QStringLiteral(" ** PEDIDOS DE %1 MOSTRADOS SEM O SERVIDOR ** ").arg(at.toString(Qt::ISODate)));
}

QString signedSeconds(std::chrono::milliseconds offset)
{
    const auto seconds = std::chrono::round<std::chrono::seconds>(offset).count();
    return (seconds >= 0 ? QStringLiteral("+") : QString()) + QString::number(seconds);
}

// An order without an id is never behind another. An order shrinking away itself (finished a
// moment after this one) keeps its own mark: held or slid in, its card would come back.
bool isBehind(const Pedidos& pedido, const Number& kdsPedidoId)
{
    const bool leaving = pedido.sequencia && *pedido.sequencia == Number(home_rules::kMarcaSaindo);
    return !leaving && pedido.kdsPedidoId && *pedido.kdsPedidoId > kdsPedidoId;
}

// The request never got a usable answer: the server may not have it, or may have it and the answer
// was lost. Refusals are answers.
template <class Reply>
bool unanswered(const Result<std::shared_ptr<Reply>>& result)
{
    return !result.isSuccess() && !result.failure()->refused();
}

// What a cook's request came to: accepted, refused (with the server's word), or lost on the way.
struct Answer {
    bool accepted = false;
    std::shared_ptr<const Failure> failure;
    bool lost = false;
};

template <class Reply>
Answer answerOf(const Result<std::shared_ptr<Reply>>& result)
{
    return {result.isSuccess(), result.isSuccess() ? nullptr : result.failure(), unanswered(result)};
}

} // namespace

// A cook's request on its way, between the action that waits for it (up to the reply wait) and
// the coroutine that waits for its answer (as long as the answer takes).
class ActionExchange final : public QObject {
    Q_OBJECT

public:
    // The request's outcome, once it came, and what it was.
    std::optional<ResponseState> outcome;
    bool accepted = false;
    std::shared_ptr<const Failure> failure;
    bool lost = false;
    // The action stopped waiting: the card went on as queued under this seq (0: not queued).
    bool givenUp = false;
    std::uint64_t seq = 0;

    template <class Reply>
    void answered(const Result<std::shared_ptr<Reply>>& result)
    {
        outcome = outcomeOf(result);
        const Answer answer = answerOf(result);
        accepted = answer.accepted;
        failure = answer.failure;
        lost = answer.lost;
    }

signals:
    void settled();
};

HomeBloc::HomeBloc(KorvelKdsPedidos& korvelKdsPedidos, FinalizarPedido& finalizarPedido,
    AlterarStatusItemPedido& alterarStatusItemPedido, ILocalStorage* store, QString queueKey)
    : HomeBloc(korvelKdsPedidos, finalizarPedido, alterarStatusItemPedido, store,
          std::make_shared<ActionQueue>(store, std::move(queueKey)), QString())
{
    (void)_queue->load();
}

HomeBloc::HomeBloc(KorvelKdsPedidos& korvelKdsPedidos, FinalizarPedido& finalizarPedido,
    AlterarStatusItemPedido& alterarStatusItemPedido, ILocalStorage* store, std::shared_ptr<ActionQueue> queue,
    QString station)
    : _pedidosUseCase(korvelKdsPedidos)
    , _finalizarUseCase(finalizarPedido)
    , _alterarStatusUseCase(alterarStatusItemPedido)
    , _pedidos(ResponseState(Status::LOADING, QStringLiteral("logging")))
    , _qtdPedidosAntigo(-1)
    , _finalizarPedido(ResponseState(Status::NON))
    , _alterarStatus(ResponseState(Status::NON))
    , _store(store)
    , _queue(std::move(queue))
    , _fixedStation(std::move(station))
    , _outage(nullptr)
{
    // What the last run left goes out once the server answers.
    connect(_queue.get(), &ActionQueue::loadedNow, this, [this] {
        if (!_unreachable && pedidosValue().status() == Status::SUCCESS)
            (void)sendQueue();
    });
}

HomeBloc::~HomeBloc() = default;

void HomeBloc::setStationRequests(std::shared_ptr<StationRequests> requests, QStringList others)
{
    _stationRequests = std::move(requests);
    _otherStations = std::move(others);
}

bool HomeBloc::owns(const PendingActions::Action& action) const
{
    if (action.station == station())
        return true;
    // Another location's: this one sends it when no orders state beside it serves that location.
    return _fixedStation.isNull() ? !_otherStations.contains(action.station)
                                  : _stationRequests && !_otherStations.contains(action.station);
}

bool HomeBloc::ownQueued() const
{
    const auto& actions = _queue->pending().actions();
    // A finish in its undo window holds nothing up.
    return std::any_of(
        actions.begin(), actions.end(), [this](const PendingActions::Action& a) { return owns(a) && !a.held(); });
}

QString HomeBloc::identificacaoOf(std::int64_t kdsPedidoId) const
{
    const auto reply = pedidosValue().reply<ResponseKorvelKdsPedidos>();
    if (reply && reply->pedidos) {
        for (const Pedidos& pedido : *reply->pedidos) {
            if (pedido.kdsPedidoId && pedido.kdsPedidoId->toInt() == kdsPedidoId)
                return identificacaoText(pedido);
        }
    }
    return QCoreApplication::translate("HomeBloc", "Pedido %1").arg(kdsPedidoId);
}

std::int64_t HomeBloc::shownStatus(std::int64_t kdsPedidoId, std::int64_t kdsItemId) const
{
    const auto reply = pedidosValue().reply<ResponseKorvelKdsPedidos>();
    Pedidos* pedido = reply ? findPedido(*reply, Number(kdsPedidoId)) : nullptr;
    ItensPedido* item = pedido ? findItem(*pedido, Number(kdsItemId)) : nullptr;
    return item ? (item->status ? item->status->toInt() : 0) : -1;
}

std::uint64_t HomeBloc::queueStatus(std::int64_t kdsPedidoId, std::int64_t kdsItemId, std::int64_t status, bool sent,
    bool inFlight)
{
    PendingActions& pending = _queue->pending();
    const std::uint64_t seq = pending.addStatus(station(), kdsPedidoId, kdsItemId, status,
        shownStatus(kdsPedidoId, kdsItemId), identificacaoOf(kdsPedidoId), _accepted.lastSent());
    if (sent)
        pending.outcomeLost(seq, _accepted.lastSent());
    pending.setInFlight(seq, inFlight);
    _queue->changed();
    // On screen at once, as if accepted; the mark says it waits.
    applyTap(kdsPedidoId, kdsItemId, status);
    return seq;
}

std::uint64_t HomeBloc::queueFinish(std::int64_t kdsPedidoId, bool byKey, bool sent, bool inFlight)
{
    emit finishedHere(kdsPedidoId, byKey);
    PendingActions& pending = _queue->pending();
    const std::uint64_t seq =
        pending.addFinish(station(), kdsPedidoId, identificacaoOf(kdsPedidoId), byKey, _accepted.lastSent());
    if (sent)
        pending.outcomeLost(seq, _accepted.lastSent());
    pending.setInFlight(seq, inFlight);
    _queue->changed();
    (void)removePedidoId(Number(kdsPedidoId));
    return seq;
}

void HomeBloc::settle(std::uint64_t seq, bool accepted, const std::shared_ptr<const Failure>& failure, bool lost)
{
    PendingActions& pending = _queue->pending();
    const PendingActions::Action* found = pending.find(seq);
    if (!found)
        return;
    const PendingActions::Action action = *found;
    const bool own = action.station == station();
    if (lost) {
        // Whether the server has it is for the next answered poll of its location to say.
        pending.outcomeLost(seq, _accepted.lastSent());
        if (own)
            _unreachable = true;
    } else {
        pending.remove(seq);
    }
    _queue->changed();
    if (accepted) {
        if (action.kind == PendingActions::Action::Kind::Finish) {
            if (own)
                _accepted.orderRemoved(Number(action.kdsPedidoId));
            emit finishAccepted(action.kdsPedidoId, action.byKey);
        } else {
            if (own)
                _accepted.statusAccepted(Number(action.kdsPedidoId), Number(action.kdsItemId), action.status);
            emit lineAccepted(action.kdsPedidoId, action.kdsItemId, static_cast<int>(action.status));
        }
    } else if (!lost) {
        emit queuedActionRefused(action.identificacao, failure ? failure->message().value_or(QString()) : QString());
    }
}

void HomeBloc::reportJudgement(const PendingActions::Judgement& judgement)
{
    if (judgement.changed)
        _queue->changed();
    for (const PendingActions::Action& action : judgement.accepted) {
        if (action.kind == PendingActions::Action::Kind::Finish)
            emit finishAccepted(action.kdsPedidoId, action.byKey);
        else
            emit lineAccepted(action.kdsPedidoId, action.kdsItemId, static_cast<int>(action.status));
    }
    // Another display's work stands; the cook reads that the tap was not sent.
    for (const PendingActions::Action& action : judgement.doneElsewhere) {
        emit queuedActionRefused(action.identificacao, action.kind == PendingActions::Action::Kind::Finish
                ? QCoreApplication::translate("HomeBloc", "já finalizado em outra tela; o toque daqui não foi enviado")
                : QCoreApplication::translate("HomeBloc", "item já alterado em outra tela; o toque daqui não foi enviado"));
    }
}

QCoro::Task<> HomeBloc::sendQueue()
{
    if (_sending || !_queue->loaded())
        co_return;
    _sending = true;
    QPointer<HomeBloc> self(this);
    // Locations that did not answer in this round: their actions wait for the next one.
    QStringList silent;
    while (!_unreachable) {
        const PendingActions::Action* next = nullptr;
        for (const PendingActions::Action& action : _queue->pending().actions()) {
            // A finish in its undo window waits for its time; the actions after it go.
            if (owns(action) && !action.held() && !silent.contains(action.station)) {
                next = &action;
                break;
            }
        }
        // In the order the cook acted: one still on the wire holds the ones after it.
        if (!next || next->inFlight)
            break;
        const PendingActions::Action action = *next;
        const bool own = action.station == station();
        if (!action.judged) {
            if (own || !_stationRequests) {
                if (own)
                    break; // the next answered poll decides
                silent.append(action.station);
                continue;
            }
            // Another location's action: that location's own orders decide, as its display's would.
            const PedidosResult orders = co_await _stationRequests->pedidos(action.station).call(_attention);
            if (!self)
                co_return;
            if (!orders.isSuccess()) {
                silent.append(action.station);
                continue;
            }
            reportJudgement(_queue->pending().judge(*orders.value(), std::numeric_limits<std::uint64_t>::max(),
                action.station));
            continue;
        }
        _queue->pending().setInFlight(action.seq, true);
        Answer answer;
        if (action.kind == PendingActions::Action::Kind::Finish) {
            FinalizarPedido& finalizar = own ? _finalizarUseCase : _stationRequests->finalizar(action.station);
            answer = answerOf(co_await finalizar.call(action.kdsPedidoId));
        } else {
            AlterarStatusItemPedido& alterar = own ? _alterarStatusUseCase : _stationRequests->alterarStatus(action.station);
            answer = answerOf(co_await alterar.call(action.kdsItemId, action.status));
        }
        if (!self)
            co_return;
        _queue->pending().setInFlight(action.seq, false);
        settle(action.seq, answer.accepted, answer.failure, answer.lost);
        if (answer.lost && !own)
            silent.append(action.station);
    }
    _sending = false;
}

void HomeBloc::changePedidos(ResponseState state)
{
    if (_pedidos.isClosed())
        return;
    _pedidos.add(std::move(state));
}

void HomeBloc::changeFinalizarPedido(ResponseState state)
{
    if (_finalizarPedido.isClosed())
        return;
    _finalizarPedido.add(std::move(state));
}

void HomeBloc::changeAlterarStatus(ResponseState state)
{
    if (_alterarStatus.isClosed())
        return;
    _alterarStatus.add(std::move(state));
}

void HomeBloc::changeQtdPedidoAntigo(std::int64_t count)
{
    if (_qtdPedidosAntigo.isClosed())
        return;
    _qtdPedidosAntigo.add(count);
}

// The home module may be released while a request is out: every coroutine below checks that this
// object still exists after each suspension.

QCoro::Task<> HomeBloc::getPedidosKds(std::int64_t tempoPreparoAtencao)
{
    QPointer<HomeBloc> self(this);
    ++_pedidosPending;
    _attention = tempoPreparoAtencao;
    const AcceptedChanges::Sequence poll = _accepted.pollSent();
    const PedidosResult result = co_await _pedidosUseCase.call(tempoPreparoAtencao);
    if (!self)
        co_return;
    --_pedidosPending;
    // Whatever this poll turns out to be, once it has been handled.
    const auto handled = qScopeGuard([this, self] {
        if (self)
            emit polled();
    });
    const auto reply = result.isSuccess() ? result.value() : nullptr;
    if (reply) {
        observeServerClock(reply->date);
        _unreachable = false;
        // What the reply shows belongs to the location its request asked for.
        _shownStation = reply->locImpId.value_or(_fixedStation);
        reportJudgement(_queue->pending().judge(*reply, poll, station()));
    } else {
        _unreachable = true;
    }
    if (!_accepted.pollAnswered(poll, reply.get()))
        co_return;
    if (!reply && _queueing && pedidosValue().status() != ResponseState::Status::SUCCESS && !_restoreTried) {
        // Started while the server is away: the orders it showed last, as it left them.
        _restoreTried = true;
        (void)co_await restoreShown();
        if (!self)
            co_return;
    }
    if (!reply)
        _arrivals.failed();
    if (!reply && _queueing && pedidosValue().status() == ResponseState::Status::SUCCESS) {
        // The orders stay as last shown and the cooks go on working on them; the outage says why.
        if (!_outageSince.isValid())
            _outageSince = agora();
        if (!_outage.isClosed())
            _outage.add(result.failure());
        co_return;
    }
    if (reply) {
        _restoreTried = true;
        _ordersAt = agora();
        measureArrivals(*reply);
        keepShown(*reply, station());
        // What waits in the queue stays on screen as the cooks left it.
        _queue->pending().layOver(*reply, station());
    }
    changePedidos(outcomeOf(result));
    if (reply && _outageSince.isValid()) {
        _outageSince = QDateTime();
        if (!_outage.isClosed())
            _outage.add(nullptr);
    }
    if (reply)
        (void)sendQueue();
}

void HomeBloc::keepShown(const ResponseKorvelKdsPedidos& reply, const QString& station)
{
    if (!_store || !_queueing)
        return;
    nlohmann::ordered_json kept;
    kept["LocImpId"] = station.toStdString();
    kept["Hora"] = _ordersAt.toString(Qt::ISODateWithMs).toStdString();
    kept["RelogioServidorMs"] = static_cast<std::int64_t>(_serverClock.offset().count());
    kept["Resposta"] = reply.toJson();
    // In the background: one poll's orders lost to a power cut only make the restart older.
    (void)_store->put(kUltimosPedidos + station, QString::fromStdString(kept.dump()));
}

QCoro::Task<bool> HomeBloc::restoreShown()
{
    if (!_store)
        co_return false;
    QPointer<HomeBloc> self(this);
    ILocalStorage& store = *_store;
    // The failed poll did not say whom it asked for: the location the settings name now.
    QString asked = _fixedStation;
    if (asked.isNull()) {
        asked = co_await store.get(QString(store_keys::kLocImpId.name));
        if (!self)
            co_return false;
    }
    const QString text = co_await store.get(kUltimosPedidos + asked);
    if (!self || text.isEmpty())
        co_return false;
    const auto kept = nlohmann::json::parse(text.toStdString(), nullptr, false);
    if (!kept.is_object() || !kept.contains("Resposta") || !kept["Resposta"].is_object()) {
        console::warning(kdsPoll, QStringLiteral("Pedidos guardados de %1 ilegíveis; não mostrados").arg(asked));
        co_return false;
    }
    std::shared_ptr<ResponseKorvelKdsPedidos> reply;
    try {
        reply = std::make_shared<ResponseKorvelKdsPedidos>(ResponseKorvelKdsPedidos::fromJson(kept["Resposta"]));
    } catch (const std::exception& error) {
        // Kept by an earlier version, or damaged on disk: the display starts without them.
        console::warning(kdsPoll, QStringLiteral("Pedidos guardados de %1 ilegíveis (%2); não mostrados")
                                      .arg(asked, QString::fromUtf8(error.what())));
        co_return false;
    }
    const QDateTime at = QDateTime::fromString(
        QString::fromStdString(kept.value("Hora", std::string())), Qt::ISODateWithMs);
    if (!at.isValid())
        co_return false;
    // Orders of another service are no picture of this kitchen.
    if (at.secsTo(QDateTime::currentDateTime().addMSecs(kept.value("RelogioServidorMs", std::int64_t(0)))) >
        std::chrono::duration_cast<std::chrono::seconds>(kValidadePedidosGuardados).count())
        co_return false;
    // Waiting times go on by the server's clock as it was last seen.
    if (kept.contains("RelogioServidorMs") && kept["RelogioServidorMs"].is_number_integer())
        _serverClock.assume(std::chrono::milliseconds(kept["RelogioServidorMs"].get<std::int64_t>()));
    _ordersAt = at;
    _shownStation = asked;
    _queue->pending().layOver(*reply, station());
    sayRestored(at);
    // Shown as kept through an outage from the first publication on.
    _outageSince = agora();
    changePedidos(ResponseState(Status::SUCCESS, std::nullopt, std::any(reply)));
    co_return true;
}

void HomeBloc::measureArrivals(const ResponseKorvelKdsPedidos& reply)
{
    // The reply's own Date, when it has one, is the server's time of this listing; the clock in use
    // follows a jump only a few replies later.
    QDateTime seenAt = agora();
    if (const auto date = ServerClock::parseHttpDate(reply.date.header); date && ServerClock::plausible(*date))
        seenAt = date->toLocalTime();
    static const std::vector<Pedidos> none;
    const auto measured = _arrivals.answered(reply.pedidos ? *reply.pedidos : none, seenAt, ArrivalWatch::Clock::now(),
        ArrivalWatch::gapAfter(_pollPeriod));
    const std::chrono::minutes lateAfter = lateArrivalAfter(qEnvironmentVariable("KDS_LATE_ARRIVAL_MIN"));
    for (const ArrivalWatch::Arrival& arrival : measured) {
        if (arrival.lag <= lateAfter)
            continue;
        const Pedidos* pedido = nullptr;
        for (const Pedidos& p : *reply.pedidos) {
            if (p.kdsPedidoId && p.kdsPedidoId->toInt() == arrival.kdsPedidoId)
                pedido = &p;
        }
        console::info(kdsArrival, QStringLiteral("Pedido chegou atrasado: %1 (KDSPedidoId %2, estação %3) lançado %4, listado %5: +%6 min")
                                      .arg(pedido ? identificacaoText(*pedido).replace(QLatin1Char('\n'), QLatin1Char(' ')) : QString(),
                                          QString::number(arrival.kdsPedidoId), station(),
                                          arrival.launchedAt.toString(QStringLiteral("dd/MM HH:mm:ss")),
                                          arrival.seenAt.toString(QStringLiteral("dd/MM HH:mm:ss")))
                                      .arg(std::chrono::duration_cast<std::chrono::minutes>(arrival.lag).count()));
    }
}

void HomeBloc::observeServerClock(const ReplyDate& date)
{
    const auto before = _serverClock.offset();
    const bool wasNoticeable = _serverClock.noticeable();
    if (!_serverClock.observe(date.header, date.arrival))
        return;
    // Said once per change, and once more when the clocks agree again.
    if (_serverClock.noticeable() || wasNoticeable) {
        console::info(kdsPoll, QStringLiteral(" ** RELOGIO DO SERVIDOR: %1 s EM RELACAO A ESTE COMPUTADOR (ANTES %2 s) ** ")
                                   .arg(signedSeconds(_serverClock.offset()), signedSeconds(before)));
    }
}

QDateTime HomeBloc::agora() const
{
    return _serverClock.now(QDateTime::currentDateTime());
}

std::optional<QDateTime> HomeBloc::roughNow() const
{
    const std::optional<std::chrono::milliseconds> offset = _serverClock.guess();
    if (!offset)
        return std::nullopt;
    return QDateTime::currentDateTime().addMSecs(offset->count());
}

QCoro::Task<> HomeBloc::awaitStatus(std::int64_t kdsItemId, std::int64_t status, std::shared_ptr<ActionExchange> exchange)
{
    QPointer<HomeBloc> self(this);
    const AlterarStatusResult result = co_await _alterarStatusUseCase.call(kdsItemId, status);
    if (!self)
        co_return;
    exchange->answered(result);
    if (exchange->givenUp)
        settle(exchange->seq, exchange->accepted, exchange->failure, exchange->lost);
    emit exchange->settled();
    if (exchange->givenUp)
        (void)sendQueue();
}

QCoro::Task<> HomeBloc::postAlterarStatusItemPedido(std::int64_t kdsItemId, std::int64_t status, std::int64_t kdsPedidoId)
{
    QPointer<HomeBloc> self(this);
    // Behind what already waits, in the order the cook acted.
    if (_queueing && (_unreachable || ownQueued())) {
        (void)queueStatus(kdsPedidoId, kdsItemId, status, false, false);
        co_return;
    }
    changeAlterarStatus(ResponseState(Status::LOADING));
    auto exchange = std::make_shared<ActionExchange>();
    (void)awaitStatus(kdsItemId, status, exchange);
    if (!exchange->outcome)
        co_await qCoro(exchange.get(), &ActionExchange::settled, _replyWait);
    if (!self)
        co_return;
    if (!exchange->outcome) {
        // A slow answer: the tap stands on screen as queued and the request goes on; its answer
        // decides, never a second send.
        exchange->givenUp = true;
        if (_queueing)
            exchange->seq = queueStatus(kdsPedidoId, kdsItemId, status, true, true);
        changeAlterarStatus(ResponseState(Status::NON));
        co_return;
    }
    // The request's item and status are applied, not those the reply echoes.
    if (exchange->accepted) {
        _accepted.statusAccepted(Number(kdsPedidoId), Number(kdsItemId), status);
        emit lineAccepted(kdsPedidoId, kdsItemId, static_cast<int>(status));
        applyTap(kdsPedidoId, kdsItemId, status);
    } else if (_queueing && exchange->lost) {
        _unreachable = true;
        (void)queueStatus(kdsPedidoId, kdsItemId, status, true, false);
    }
    changeAlterarStatus(*exchange->outcome);
}

bool HomeBloc::statusItemPedido(std::int64_t kdsPedidoId, std::int64_t kdsItemId, std::int64_t status)
{
    const ResponseState current = pedidosValue();
    const auto reply = current.reply<ResponseKorvelKdsPedidos>();
    if (!reply)
        return false;
    Pedidos* pedido = findPedido(*reply, Number(kdsPedidoId));
    ItensPedido* item = pedido ? findItem(*pedido, Number(kdsItemId)) : nullptr;
    if (!item)
        return false;
    emit lineChangedHere(kdsPedidoId, kdsItemId, static_cast<int>(status));
    item->status = Number(status);
    changePedidos(current);

    // A listener may have changed the list meanwhile: look the order up again.
    pedido = findPedido(*reply, Number(kdsPedidoId));
    if (!pedido || !pedido->itensPedido)
        return false;
    const bool allReady = std::all_of(pedido->itensPedido->begin(), pedido->itensPedido->end(),
        [](const ItensPedido& i) { return itemStatusOf(i.status) == ItemStatus::Pronto; });
    if (allReady) {
        _accepted.orderRemoved(Number(kdsPedidoId));
        (void)removePedidoId(Number(kdsPedidoId));
    }
    return allReady;
}

void HomeBloc::applyTap(std::int64_t kdsPedidoId, std::int64_t kdsItemId, std::int64_t status)
{
    if (!_undo.active() && !_lastLineToBoard) {
        statusItemPedido(kdsPedidoId, kdsItemId, status);
        return;
    }
    const std::int64_t from = shownStatus(kdsPedidoId, kdsItemId);
    const QString identificacao = identificacaoOf(kdsPedidoId);
    const bool heldBefore = _keptCards.contains(kdsPedidoId);
    if (!heldBefore)
        keepCard(kdsPedidoId);
    if (!statusItemPedido(kdsPedidoId, kdsItemId, status) || from < 0 || heldBefore) {
        if (!heldBefore)
            _keptCards.erase(kdsPedidoId);
        return;
    }
    // The tap that took the order off: "Desfazer" brings the card back and sends the line's
    // status from before the tap. The tap itself is not held; it went (or waits) as any tap.
    if (!_undo.active()) {
        emit lastLineTookOff(kdsPedidoId, kdsItemId, from);
        return;
    }
    QPointer<HomeBloc> self(this);
    UndoWindow::Entry entry;
    entry.cardId = kdsPedidoId;
    entry.identificacao = identificacao;
    entry.release = [this, self, kdsPedidoId] {
        if (self)
            _keptCards.erase(kdsPedidoId);
    };
    entry.undo = [this, self, kdsPedidoId, kdsItemId, from] {
        if (self)
            undoLastLine(kdsPedidoId, kdsItemId, from);
    };
    _undo.open(std::move(entry));
}

void HomeBloc::keepCard(std::int64_t kdsPedidoId)
{
    const auto reply = pedidosValue().reply<ResponseKorvelKdsPedidos>();
    if (!reply || !reply->pedidos)
        return;
    const auto& pedidos = *reply->pedidos;
    for (std::size_t index = 0; index < pedidos.size(); ++index) {
        if (pedidos[index].kdsPedidoId && pedidos[index].kdsPedidoId->toInt() == kdsPedidoId) {
            _keptCards[kdsPedidoId] = {pedidos[index], index};
            return;
        }
    }
}

void HomeBloc::restoreCard(std::int64_t kdsPedidoId, std::optional<std::pair<std::int64_t, std::int64_t>> line)
{
    const auto kept = _keptCards.find(kdsPedidoId);
    if (kept == _keptCards.end())
        return;
    KeptCard card = std::move(kept->second);
    _keptCards.erase(kept);
    const ResponseState current = pedidosValue();
    const auto reply = current.reply<ResponseKorvelKdsPedidos>();
    if (!reply)
        return;
    if (line) {
        if (ItensPedido* item = findItem(card.pedido, Number(line->first)))
            item->status = Number(line->second);
    }
    // It comes back as a card of its own (it slides in); a display mark it wore is no order's.
    if (card.pedido.sequencia && *card.pedido.sequencia < Number(0))
        card.pedido.sequencia = Number(home_rules::kMarcaEntrada);
    if (!reply->pedidos)
        reply->pedidos.emplace();
    if (Pedidos* shown = findPedido(*reply, Number(kdsPedidoId))) {
        // Still shrinking away: it stops, and the removal passes it over.
        *shown = std::move(card.pedido);
    } else {
        const std::size_t at = std::min(card.index, reply->pedidos->size());
        reply->pedidos->insert(reply->pedidos->begin() + static_cast<std::ptrdiff_t>(at), std::move(card.pedido));
    }
    changePedidos(current);
}

bool HomeBloc::holdFinish(std::int64_t kdsPedidoId, bool byKey, std::chrono::milliseconds window)
{
    const QString identificacao = identificacaoOf(kdsPedidoId);
    const std::uint64_t seq = _queue->pending().addHeldFinish(station(), kdsPedidoId, identificacao, byKey,
        _accepted.lastSent(), QDateTime::currentDateTime().addMSecs(window.count()));
    if (seq == 0)
        return false;
    keepCard(kdsPedidoId);
    emit finishedHere(kdsPedidoId, byKey);
    // On disk before anything else: a power cut in the window still sends it.
    _queue->changed();
    (void)removePedidoId(Number(kdsPedidoId));
    return true;
}

bool HomeBloc::holding(std::int64_t kdsPedidoId) const
{
    return _queue->pending().heldFinish(station(), kdsPedidoId) != nullptr;
}

void HomeBloc::releaseHeld(std::int64_t kdsPedidoId)
{
    _keptCards.erase(kdsPedidoId);
    const PendingActions::Action* held = _queue->pending().heldFinish(station(), kdsPedidoId);
    if (!held)
        return; // done elsewhere meanwhile: a poll dropped it
    _queue->pending().release(held->seq);
    _queue->changed();
    (void)sendQueue();
}

bool HomeBloc::undoHeld(std::int64_t kdsPedidoId)
{
    const PendingActions::Action* held = _queue->pending().heldFinish(station(), kdsPedidoId);
    if (!held)
        return false;
    _queue->pending().remove(held->seq);
    _queue->changed();
    restoreCard(kdsPedidoId, std::nullopt);
    return true;
}

void HomeBloc::undoLastLine(std::int64_t kdsPedidoId, std::int64_t kdsItemId, std::int64_t status)
{
    restoreCard(kdsPedidoId, std::pair(kdsItemId, status));
    (void)postAlterarStatusItemPedido(kdsItemId, status, kdsPedidoId);
}

QCoro::Task<> HomeBloc::removePedidoId(Number kdsPedidoId)
{
    QPointer<HomeBloc> self(this);
    // Both steps work on this outcome, even if a newer poll arrives during the pause.
    const ResponseState kept = pedidosValue();
    const auto reply = kept.reply<ResponseKorvelKdsPedidos>();
    if (!reply)
        co_return;

    if (reply->pedidos) {
        for (Pedidos& pedido : *reply->pedidos) {
            if (pedido.kdsPedidoId && *pedido.kdsPedidoId == kdsPedidoId)
                pedido.sequencia = Number(home_rules::kMarcaSaindo);
        }
        for (Pedidos& pedido : *reply->pedidos) {
            if (isBehind(pedido, kdsPedidoId))
                pedido.sequencia = Number(home_rules::kMarcaParada);
        }
    }
    changePedidos(kept);

    co_await OwnedPause(this, kPausaRemocao);
    if (!self)
        co_return;

    if (reply->pedidos) {
        // Unless it was taken back meanwhile (it wears no exit mark any more).
        std::erase_if(*reply->pedidos, [&](const Pedidos& p) {
            return p.kdsPedidoId && *p.kdsPedidoId == kdsPedidoId && p.sequencia &&
                *p.sequencia == Number(home_rules::kMarcaSaindo);
        });
        for (Pedidos& pedido : *reply->pedidos) {
            if (isBehind(pedido, kdsPedidoId))
                pedido.sequencia = Number(home_rules::kMarcaEntrada);
        }
    }
    // A poll that answered during the pause showed a newer list (one that already lacks this
    // order, or has it back from the server): showing the kept one again would undo that poll,
    // and the lines changed on it since, for a whole period.
    const ResponseState current = pedidosValue();
    const auto shown = current.reply<ResponseKorvelKdsPedidos>();
    if (current.status() == Status::SUCCESS && shown && shown != reply) {
        changePedidos(current);
        co_return;
    }
    changePedidos(kept);
}

QCoro::Task<> HomeBloc::awaitFinish(std::int64_t kdsPedidoId, std::shared_ptr<ActionExchange> exchange)
{
    QPointer<HomeBloc> self(this);
    const FinalizarPedidoResult result = co_await _finalizarUseCase.call(kdsPedidoId);
    if (!self)
        co_return;
    exchange->answered(result);
    if (exchange->givenUp) {
        if (exchange->seq != 0) {
            settle(exchange->seq, exchange->accepted, exchange->failure, exchange->lost);
        } else if (exchange->accepted) {
            // Not queued (the plain mode): the late acceptance still takes the order off.
            _accepted.orderRemoved(Number(kdsPedidoId));
            emit finishAccepted(kdsPedidoId, false);
            (void)removePedidoId(Number(kdsPedidoId));
        }
    }
    emit exchange->settled();
    if (exchange->givenUp)
        (void)sendQueue();
}

QCoro::Task<> HomeBloc::postFinalizarPedido(Number kdsPedidoId)
{
    (void)co_await finalizar(kdsPedidoId);
}

QCoro::Task<ResponseState> HomeBloc::finalizar(Number kdsPedidoId)
{
    QPointer<HomeBloc> self(this);
    const std::int64_t id = kdsPedidoId.toInt();
    // One finish per order on the wire: a second bump or tap while it waits would finish it twice.
    if (!_finishing.insert(id).second)
        co_return ResponseState(Status::NON);
    const bool byKey = _byKey.erase(id) > 0;
    if (_undo.active()) {
        // Off the screen now; sent once its window is over, unless taken back.
        _finishing.erase(id);
        if (holdFinish(id, byKey, _undo.window())) {
            QPointer<HomeBloc> self(this);
            UndoWindow::Entry entry;
            entry.cardId = id;
            entry.identificacao = _queue->pending().heldFinish(station(), id)->identificacao;
            entry.release = [this, self, id] {
                if (self)
                    releaseHeld(id);
            };
            entry.undo = [this, self, id] {
                if (self)
                    (void)undoHeld(id);
            };
            entry.alive = [this, self, id] { return self && holding(id); };
            _undo.open(std::move(entry));
        }
        co_return ResponseState(Status::NON);
    }
    if (_queueing && (_unreachable || ownQueued())) {
        _finishing.erase(id);
        (void)queueFinish(id, byKey, false, false);
        co_return ResponseState(Status::NON);
    }
    changeFinalizarPedido(ResponseState(Status::LOADING));
    auto exchange = std::make_shared<ActionExchange>();
    (void)awaitFinish(id, exchange);
    if (!exchange->outcome)
        co_await qCoro(exchange.get(), &ActionExchange::settled, _replyWait);
    if (!self)
        co_return exchange->outcome.value_or(ResponseState(Status::NON));
    _finishing.erase(id);
    if (!exchange->outcome) {
        // A slow answer while the request stands: the card goes on as queued and the request's own
        // answer decides. Judged lost and sent again, the order could be finished twice.
        exchange->givenUp = true;
        if (_queueing) {
            exchange->seq = queueFinish(id, byKey, true, true);
            changeFinalizarPedido(ResponseState(Status::NON));
            co_return ResponseState(Status::NON);
        }
        ResponseState lost(Status::ERROR, std::nullopt,
            std::any(std::shared_ptr<const Failure>(std::make_shared<ExceptionError>(Failure::Kind::Timeout,
                QStringLiteral("no answer within the reply wait")))));
        changeFinalizarPedido(lost);
        co_return lost;
    }
    if (exchange->accepted) {
        emit finishedHere(id, byKey);
        emit finishAccepted(id, byKey);
        _accepted.orderRemoved(kdsPedidoId);
        (void)removePedidoId(kdsPedidoId);
    } else if (_queueing && exchange->lost) {
        _unreachable = true;
        (void)queueFinish(id, byKey, true, false);
    }
    const ResponseState outcome = *exchange->outcome;
    changeFinalizarPedido(outcome);
    co_return outcome;
}

#include "home_bloc.moc"
