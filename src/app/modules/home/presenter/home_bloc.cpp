#include "app/modules/home/presenter/home_bloc.h"

#include "app/modules/home/domain/entities/item_status.h"
#include "app/modules/home/domain/usecases/alterar_status_item_pedido.h"
#include "app/modules/home/domain/usecases/finalizar_pedido.h"
#include "app/modules/home/domain/usecases/korvel_kds_pedidos.h"
#include "app/modules/configuracoes/domain/errors/failure.h"
#include "app/shared/components/card_kds_logic.h"
#include "app/shared/localstorage/local_storage_interface.h"
#include "framework/owned_pause.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QPointer>
#include <QScopeGuard>
#include <QTextStream>

#include <algorithm>

namespace {
using Status = ResponseState::Status;

template <class Reply>
ResponseState outcomeOf(const Result<std::shared_ptr<Reply>>& result)
{
    if (result.isSuccess())
        return ResponseState(Status::SUCCESS, std::nullopt, std::any(result.value()));
    return ResponseState(Status::ERROR, std::nullopt, std::any(result.failure()));
}

Pedidos* findPedido(ResponseKorvelKdsPedidos& reply, const Number& kdsPedidoId)
{
    if (!reply.pedidos)
        return nullptr;
    const auto it = std::find_if(reply.pedidos->begin(), reply.pedidos->end(),
        [&](const Pedidos& p) { return p.kdsPedidoId && *p.kdsPedidoId == kdsPedidoId; });
    return it == reply.pedidos->end() ? nullptr : &*it;
}

ItensPedido* findItem(Pedidos& pedido, const Number& kdsItemId)
{
    if (!pedido.itensPedido)
        return nullptr;
    const auto it = std::find_if(pedido.itensPedido->begin(), pedido.itensPedido->end(),
        [&](const ItensPedido& i) { return i.kdsItemId && *i.kdsItemId == kdsItemId; });
    return it == pedido.itensPedido->end() ? nullptr : &*it;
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
    return !result.isSuccess() && !dynamic_cast<const ServerError*>(result.failure().get());
}

} // namespace

HomeBloc::HomeBloc(KorvelKdsPedidos& korvelKdsPedidos, FinalizarPedido& finalizarPedido,
    AlterarStatusItemPedido& alterarStatusItemPedido, ILocalStorage* store, QString queueKey)
    : _pedidosUseCase(korvelKdsPedidos)
    , _finalizarUseCase(finalizarPedido)
    , _alterarStatusUseCase(alterarStatusItemPedido)
    , _pedidos(ResponseState(Status::LOADING, QStringLiteral("logging")))
    , _qtdPedidosAntigo(-1)
    , _finalizarPedido(ResponseState(Status::NON))
    , _alterarStatus(ResponseState(Status::NON))
    , _store(store)
    , _queueKey(std::move(queueKey))
    , _queueSize(0)
    , _outage(nullptr)
{
    (void)loadQueue();
}

QCoro::Task<> HomeBloc::loadQueue()
{
    QPointer<HomeBloc> self(this);
    QString text;
    if (_store)
        text = co_await _store->get(_queueKey);
    if (!self)
        co_return;
    // Anything queued in this run before the store answered goes after what the last run left.
    PendingActions loaded = PendingActions::fromText(text);
    for (const PendingActions::Action& action : _queued.actions()) {
        if (action.kind == PendingActions::Action::Kind::Finish)
            loaded.addFinish(action.kdsPedidoId, action.identificacao, action.queuedAfterPoll);
        else
            loaded.addStatus(action.kdsPedidoId, action.kdsItemId, action.status, action.identificacao, action.queuedAfterPoll);
    }
    _queued = std::move(loaded);
    _queueLoaded = true;
    if (!_queued.empty())
        queueChanged();
}

void HomeBloc::queueChanged()
{
    // One transaction per change, on disk before the next: a power cut keeps what was done.
    if (_store && _queueLoaded)
        (void)_store->putAll({{_queueKey, _queued.toText()}});
    if (!_queueSize.isClosed())
        _queueSize.add(_queued.actions().size());
}

QString HomeBloc::identificacaoOf(std::int64_t kdsPedidoId) const
{
    const auto reply = pedidosValue().dataAs<ResponseKorvelKdsPedidos>();
    if (reply && reply->pedidos) {
        for (const Pedidos& pedido : *reply->pedidos) {
            if (pedido.kdsPedidoId && pedido.kdsPedidoId->toInt() == kdsPedidoId)
                return identificacaoText(pedido);
        }
    }
    return QCoreApplication::translate("HomeBloc", "Pedido %1").arg(kdsPedidoId);
}

void HomeBloc::queueStatus(std::int64_t kdsPedidoId, std::int64_t kdsItemId, std::int64_t status)
{
    _queued.addStatus(kdsPedidoId, kdsItemId, status, identificacaoOf(kdsPedidoId), _accepted.lastSent());
    queueChanged();
    // On screen at once, as if accepted; the mark says it waits.
    statusItemPedido(kdsPedidoId, kdsItemId, status);
}

void HomeBloc::queueFinish(std::int64_t kdsPedidoId)
{
    emit finishedHere(kdsPedidoId, _byKey.erase(kdsPedidoId) > 0);
    _queued.addFinish(kdsPedidoId, identificacaoOf(kdsPedidoId), _accepted.lastSent());
    queueChanged();
    (void)removePedidoId(Number(kdsPedidoId));
}

QCoro::Task<> HomeBloc::sendQueue()
{
    if (_sending)
        co_return;
    _sending = true;
    QPointer<HomeBloc> self(this);
    while (!_unreachable && !_queued.empty() && _queued.actions().front().judged) {
        const PendingActions::Action action = _queued.actions().front();
        std::shared_ptr<const Failure> failure;
        bool lost = false;
        if (action.kind == PendingActions::Action::Kind::Finish) {
            const FinalizarPedidoResult result = co_await _finalizarUseCase.call(action.kdsPedidoId);
            if (!self)
                co_return;
            if (result.isSuccess())
                _accepted.orderRemoved(Number(action.kdsPedidoId));
            else
                failure = result.failure();
            lost = unanswered(result);
        } else {
            const AlterarStatusResult result = co_await _alterarStatusUseCase.call(action.kdsItemId, action.status);
            if (!self)
                co_return;
            if (result.isSuccess())
                _accepted.statusAccepted(Number(action.kdsPedidoId), Number(action.kdsItemId), action.status);
            else
                failure = result.failure();
            lost = unanswered(result);
        }
        if (lost) {
            // Whether the server has it is for the next answered poll to say.
            _unreachable = true;
            _queued.outcomeLost(action.seq, _accepted.lastSent());
        } else {
            _queued.remove(action.seq);
            if (failure)
                emit queuedActionRefused(action.identificacao, failure->message().value_or(QString()));
        }
        queueChanged();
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
        if (_queued.judge(*reply, poll))
            queueChanged();
    } else {
        _unreachable = true;
    }
    if (!_accepted.pollAnswered(poll, reply.get()))
        co_return;
    if (!reply && _queueing && pedidosValue().status() == ResponseState::Status::SUCCESS) {
        // The orders stay as last shown and the cooks go on working on them; the outage says why.
        if (!_outageSince.isValid())
            _outageSince = agora();
        if (!_outage.isClosed())
            _outage.add(result.failure());
        co_return;
    }
    if (reply) {
        _ordersAt = agora();
        // What waits in the queue stays on screen as the cooks left it.
        _queued.layOver(*reply);
    }
    changePedidos(outcomeOf(result));
    if (reply && _outageSince.isValid()) {
        _outageSince = QDateTime();
        if (!_outage.isClosed())
            _outage.add(nullptr);
    }
    if (reply && _queueLoaded)
        (void)sendQueue();
}

void HomeBloc::observeServerClock(const ReplyDate& date)
{
    const auto before = _serverClock.offset();
    const bool wasNoticeable = _serverClock.noticeable();
    if (!_serverClock.observe(date.header, date.arrival))
        return;
    // Said once per change, and once more when the clocks agree again.
    if (_serverClock.noticeable() || wasNoticeable) {
        QTextStream(stdout) << QStringLiteral(" ** RELOGIO DO SERVIDOR: %1 s EM RELACAO A ESTE COMPUTADOR (ANTES %2 s) ** ")
                                   .arg(signedSeconds(_serverClock.offset()), signedSeconds(before))
                            << Qt::endl;
    }
}

QDateTime HomeBloc::agora() const
{
    return _serverClock.now(QDateTime::currentDateTime());
}

QCoro::Task<> HomeBloc::postAlterarStatusItemPedido(std::int64_t kdsItemId, std::int64_t status, std::int64_t kdsPedidoId)
{
    QPointer<HomeBloc> self(this);
    // Behind what already waits, in the order the cook acted.
    if (_queueing && (_unreachable || !_queued.empty())) {
        queueStatus(kdsPedidoId, kdsItemId, status);
        co_return;
    }
    changeAlterarStatus(ResponseState(Status::LOADING));
    const AlterarStatusResult result = co_await _alterarStatusUseCase.call(kdsItemId, status);
    if (!self)
        co_return;
    // The request's item and status are applied, not those the reply echoes.
    if (result.isSuccess()) {
        _accepted.statusAccepted(Number(kdsPedidoId), Number(kdsItemId), status);
        statusItemPedido(kdsPedidoId, kdsItemId, status);
    } else if (_queueing && unanswered(result)) {
        _unreachable = true;
        queueStatus(kdsPedidoId, kdsItemId, status);
    }
    changeAlterarStatus(outcomeOf(result));
}

void HomeBloc::statusItemPedido(std::int64_t kdsPedidoId, std::int64_t kdsItemId, std::int64_t status)
{
    const ResponseState current = pedidosValue();
    const auto reply = current.dataAs<ResponseKorvelKdsPedidos>();
    if (!reply)
        return;
    Pedidos* pedido = findPedido(*reply, Number(kdsPedidoId));
    ItensPedido* item = pedido ? findItem(*pedido, Number(kdsItemId)) : nullptr;
    if (!item)
        return;
    emit lineChangedHere(kdsPedidoId, kdsItemId, static_cast<int>(status));
    item->status = Number(status);
    changePedidos(current);

    // A listener may have changed the list meanwhile: look the order up again.
    pedido = findPedido(*reply, Number(kdsPedidoId));
    if (!pedido || !pedido->itensPedido)
        return;
    const bool allReady = std::all_of(pedido->itensPedido->begin(), pedido->itensPedido->end(),
        [](const ItensPedido& i) { return itemStatusOf(i.status) == ItemStatus::Pronto; });
    if (allReady) {
        _accepted.orderRemoved(Number(kdsPedidoId));
        (void)removePedidoId(Number(kdsPedidoId));
    }
}

QCoro::Task<> HomeBloc::removePedidoId(Number kdsPedidoId)
{
    QPointer<HomeBloc> self(this);
    // Both steps work on this outcome, even if a newer poll arrives during the pause.
    const ResponseState kept = pedidosValue();
    const auto reply = kept.dataAs<ResponseKorvelKdsPedidos>();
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
        std::erase_if(*reply->pedidos,
            [&](const Pedidos& p) { return p.kdsPedidoId && *p.kdsPedidoId == kdsPedidoId; });
        for (Pedidos& pedido : *reply->pedidos) {
            if (isBehind(pedido, kdsPedidoId))
                pedido.sequencia = Number(home_rules::kMarcaEntrada);
        }
    }
    // A poll that answered during the pause showed a newer list (one that already lacks this
    // order, or has it back from the server): showing the kept one again would undo that poll,
    // and the lines changed on it since, for a whole period.
    const ResponseState current = pedidosValue();
    const auto shown = current.dataAs<ResponseKorvelKdsPedidos>();
    if (current.status() == Status::SUCCESS && shown && shown != reply) {
        changePedidos(current);
        co_return;
    }
    changePedidos(kept);
}

QCoro::Task<> HomeBloc::postFinalizarPedido(Number kdsPedidoId)
{
    QPointer<HomeBloc> self(this);
    const std::int64_t id = kdsPedidoId.toInt();
    // One finish per order on the wire: a second bump or tap while it waits would finish it twice.
    if (!_finishing.insert(id).second)
        co_return;
    if (_queueing && (_unreachable || !_queued.empty())) {
        _finishing.erase(id);
        queueFinish(id);
        co_return;
    }
    changeFinalizarPedido(ResponseState(Status::LOADING));
    const FinalizarPedidoResult result = co_await _finalizarUseCase.call(id);
    if (!self)
        co_return;
    _finishing.erase(id);
    if (result.isSuccess()) {
        emit finishedHere(id, _byKey.erase(id) > 0);
        _accepted.orderRemoved(kdsPedidoId);
        (void)removePedidoId(kdsPedidoId);
    } else if (_queueing && unanswered(result)) {
        _unreachable = true;
        queueFinish(id);
    }
    _byKey.erase(id);
    changeFinalizarPedido(outcomeOf(result));
}
