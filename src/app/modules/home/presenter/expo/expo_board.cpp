/*
 * Shows several locations' orders as one board. Each location's outcome lands in its Unit,
 * remerge() has _merger build one list from all units and publishes it, and refreshOutage()
 * follows from that result. Taps go the other way: they carry a merged card's id, which _merger
 * resolves into parts, each a station index into _units and that location's own order id. Finishes
 * go out at once or wait in the undo window, and _finalizar is published again whenever cards must
 * reread their busy state or warning.
 */
#include "app/modules/home/presenter/expo/expo_board.h"

#include "app/modules/configuracoes/domain/errors/failure.h"
#include "app/modules/home/presenter/board/home_bloc.h"
#include "app/shared/components/card_kds_logic.h"

#include <QCoreApplication>
#include <QPointer>

#include <algorithm>

namespace {
using Status = ResponseState::Status;
} // namespace

ExpoBoard::ExpoBoard(std::vector<Location> locations)
    : _pedidos(ResponseState(Status::LOADING, QStringLiteral("logging")))
    , _qtdPedidosAntigo(-1)
    , _finalizar(ResponseState(Status::NON))
    , _queueSize(0)
    , _outage(nullptr)
{
    _units.reserve(locations.size());
    for (Location& location : locations) {
        Unit unit;
        unit.location = std::move(location);
        unit.pollTimer = std::make_unique<QTimer>();
        unit.pollTimer->setSingleShot(true);
        _units.push_back(std::move(unit));
    }
    // The ids are given in the order of _units, the same order in which remerge() passes the
    // stations.
    std::vector<QString> ids;
    for (const Unit& unit : _units)
        ids.push_back(unit.location.locImpId);
    _merger.setLocImpIds(std::move(ids));
    // A second loop, so that the units are all in place before a listener is attached: the
    // listeners call remerge(), which goes through the whole vector. They capture the index and
    // look the unit up when they run.
    for (std::size_t i = 0; i < _units.size(); ++i) {
        Unit& unit = _units[i];
        HomeBloc& bloc = *unit.location.bloc;
        // The delayed poll reads the attention time and period when it fires, so it uses those of
        // the latest tick.
        connect(unit.pollTimer.get(), &QTimer::timeout, this, [this, i] {
            _units[i].location.bloc->poll(_attention, _period);
        });
        unit.pedidos = bloc.pedidosStream().listen([this, i](const ResponseState& outcome) { onLocationOrders(i, outcome); });
        // The end of an outage makes a location answering again if it has given orders before;
        // without orders there is nothing to vouch for yet.
        unit.outage = bloc.outageStream().listen([this, i](const std::shared_ptr<const Failure>& failure) {
            Unit& u = _units[i];
            if (failure) {
                u.failure = failure;
                u.answering = false;
            } else if (u.orders) {
                u.answering = true;
            }
            remerge();
        });
        // A single location's card follows its finish as on a single-location display.
        unit.finalizar = bloc.finalizarPedidoStream().listen([this](const ResponseState&) { republishFinalizar(); });
        // The locations share one queue.
        unit.queue = bloc.queueStream().listen([this](std::size_t total) {
            // Each location reports the same total, so the comparison lets a change through once
            // instead of once per location.
            if (!_queueSize.isClosed() && _queueSize.value() != total)
                _queueSize.add(total);
        });
        // The board takes over what follows when a last line takes an order off: lastLineTookOff()
        // forgets the order at once or opens an undo window for it.
        bloc.setLastLineToBoard(true);
        connect(&bloc, &HomeBloc::lastLineTookOff, this,
            [this, i](std::int64_t kdsPedidoId, std::int64_t kdsItemId, std::int64_t fromStatus) {
                lastLineTookOff(i, kdsPedidoId, kdsItemId, fromStatus);
            });
        // The location's label goes in front of the message, as the order's identification alone
        // does not say who refused.
        connect(&bloc, &OrdersBoard::queuedActionRefused, this,
            [this, i](const QString& identificacao, const QString& message) {
                emit queuedActionRefused(identificacao, _units[i].location.label + QStringLiteral(": ") + message);
            });
    }
}

ExpoBoard::~ExpoBoard()
{
    // The locations' streams go before the listeners that point back here.
    for (Unit& unit : _units) {
        unit.pedidos.cancel();
        unit.outage.cancel();
        unit.finalizar.cancel();
        unit.queue.cancel();
    }
}

void ExpoBoard::changeQtdPedidoAntigo(std::int64_t count)
{
    if (!_qtdPedidosAntigo.isClosed())
        _qtdPedidosAntigo.add(count);
}

// Spreads the locations' polls over the period, so that they do not reach the server together.
// With three locations and 15000 ms, the first polls at once, the second after 5000 ms and the
// third after 10000 ms.
void ExpoBoard::poll(std::int64_t tempoPreparoAtencao, std::chrono::milliseconds period)
{
    _attention = tempoPreparoAtencao;
    _period = period;
    const auto count = static_cast<std::int64_t>(_units.size());
    for (std::size_t i = 0; i < _units.size(); ++i) {
        Unit& unit = _units[i];
        const auto delay = period * static_cast<std::int64_t>(i) / std::max<std::int64_t>(count, 1);
        if (delay.count() <= 0) {
            unit.location.bloc->poll(tempoPreparoAtencao, period);
        } else if (!unit.pollTimer->isActive()) {
            // A timer still running from the last tick is left alone; restarting it would push
            // that poll back.
            unit.pollTimer->start(delay);
        }
    }
}

// Takes in one location's outcome. An error marks the location as silent but keeps its last
// orders, so they stay on the merged cards.
void ExpoBoard::onLocationOrders(std::size_t index, const ResponseState& outcome)
{
    Unit& unit = _units[index];
    HomeBloc& bloc = *unit.location.bloc;
    if (outcome.status() == Status::SUCCESS) {
        if (auto reply = outcome.reply<ResponseKorvelKdsPedidos>()) {
            unit.orders = std::move(reply);
            // Kept on screen through an outage, the orders are not an answer.
            unit.answering = !bloc.outageSince().isValid();
            // The time of the last real answer is kept through an outage, for the station strip
            // and ordersAt().
            if (unit.answering)
                unit.answeredAt = bloc.ordersAt();
        }
    } else if (outcome.status() == Status::ERROR) {
        unit.failure = outcome.failure();
        unit.answering = false;
    }
    remerge();
}

void ExpoBoard::remerge()
{
    const bool anyOrders = std::any_of(_units.begin(), _units.end(), [](const Unit& u) { return u.orders != nullptr; });
    // With no orders and no failure either, the stream is left as it is, so the screen goes on
    // loading.
    if (!anyOrders) {
        // Nothing to show yet: the first location's failure, as a single display shows its own.
        const auto failed = std::find_if(_units.begin(), _units.end(), [](const Unit& u) { return u.failure != nullptr; });
        if (failed != _units.end() && !_pedidos.isClosed())
            _pedidos.add(ResponseState(Status::ERROR, std::nullopt, std::any(failed->failure)));
        refreshOutage();
        return;
    }
    // A location without orders is passed along with a null reply, which keeps the station numbers
    // in step with _units.
    std::vector<expo::StationOrders> stations;
    stations.reserve(_units.size());
    for (const Unit& unit : _units)
        stations.push_back({unit.location.label, unit.orders, unit.answering, unit.answeredAt});
    auto merged = std::make_shared<ResponseKorvelKdsPedidos>(_merger.merge(stations));
    if (!_pedidos.isClosed())
        _pedidos.add(ResponseState(Status::SUCCESS, std::nullopt, std::any(merged)));
    // Comes after the list is published, as refreshOutage() reads the status of _pedidos.
    refreshOutage();
}

void ExpoBoard::refreshOutage()
{
    // The banner is for a kitchen cut off from every location; one location down is marked on its
    // own lines.
    const bool shown = _pedidos.value()->status() == Status::SUCCESS;
    // A location that has not answered but has not failed either, as just after a start, keeps
    // this false.
    const bool allDown = !_units.empty()
        && std::all_of(_units.begin(), _units.end(), [](const Unit& u) { return !u.answering && u.failure; });
    if (shown && allDown) {
        // Set before the failure is published, because the banner reads outageSince() as soon as
        // it hears of one. Later failures of the same outage keep the first time.
        if (!_outageSince.isValid())
            _outageSince = agora();
        if (!_outage.isClosed())
            _outage.add(_units.front().failure);
    } else if (_outageSince.isValid()) {
        // Cleared before the null goes out, so that a listener asking for outageSince() already
        // finds the outage over.
        _outageSince = QDateTime();
        if (!_outage.isClosed())
            _outage.add(nullptr);
    }
}

// The newest answer among the locations; invalid until one has answered.
QDateTime ExpoBoard::ordersAt() const
{
    QDateTime newest;
    for (const Unit& unit : _units) {
        if (unit.answeredAt.isValid() && (!newest.isValid() || unit.answeredAt > newest))
            newest = unit.answeredAt;
    }
    return newest;
}

QDateTime ExpoBoard::agora() const
{
    // The server's clock as the locations last saw it: they all ask the same server.
    for (const Unit& unit : _units) {
        // Preference goes to a location that has learnt the clock, then to one that is answering
        // with orders, then to the first. Without locations this computer's clock stands in.
        if (unit.location.bloc->clockLearnt())
            return unit.location.bloc->agora();
    }
    for (const Unit& unit : _units) {
        if (unit.answering && unit.orders)
            return unit.location.bloc->agora();
    }
    return _units.empty() ? QDateTime::currentDateTime() : _units.front().location.bloc->agora();
}

// One location is enough, since agora() asks the first that has learnt the clock.
bool ExpoBoard::clockLearnt() const
{
    return std::any_of(_units.begin(), _units.end(), [](const Unit& unit) { return unit.location.bloc->clockLearnt(); });
}

std::optional<QDateTime> ExpoBoard::roughNow() const
{
    // A location that learnt the clock knows best; else the first that has heard the server.
    if (clockLearnt())
        return agora();
    for (const Unit& unit : _units) {
        if (std::optional<QDateTime> now = unit.location.bloc->roughNow())
            return now;
    }
    return std::nullopt;
}

LatestValue<QString>& ExpoBoard::queueWriteProblemStream()
{
    return _units.front().location.bloc->queueWriteProblemStream();
}

std::vector<OrdersBoard::Station> ExpoBoard::stations()
{
    std::vector<Station> stations;
    for (Unit& unit : _units)
        stations.push_back({unit.location.bloc.get(), unit.location.locImpId});
    return stations;
}

std::vector<OrdersBoard::StationState> ExpoBoard::stationStates() const
{
    std::vector<StationState> states;
    // A location that has not failed yet counts as answering, so the strip does not name it as
    // silent while its first reply is awaited.
    for (const Unit& unit : _units)
        states.push_back({unit.location.label, unit.answering || !unit.failure, unit.answeredAt});
    return states;
}

std::vector<PendingActions::Action> ExpoBoard::queuedActions() const
{
    // One queue for every location.
    return _units.empty() ? std::vector<PendingActions::Action>() : _units.front().location.bloc->queuedActions();
}

// Finds the location behind a line of a merged card and writes that location's own order id to
// kdsPedidoId. When the merger knows no such part, the result is null and kdsPedidoId is left
// untouched.
const ExpoBoard::Unit* ExpoBoard::unitOfPart(std::int64_t cardId, std::int64_t kdsItemId, std::int64_t* kdsPedidoId) const
{
    const expo::CardPart* part = _merger.partOf(cardId, kdsItemId);
    if (!part)
        return nullptr;
    *kdsPedidoId = part->kdsPedidoId;
    return &_units[part->station];
}

QCoro::Task<> ExpoBoard::postAlterarStatusItemPedido(std::int64_t kdsItemId, std::int64_t status, std::int64_t kdsPedidoId)
{
    std::int64_t own = 0;
    const Unit* unit = unitOfPart(kdsPedidoId, kdsItemId, &own);
    if (!unit)
        co_return;
    // The tap goes to the line's own location, under its own order.
    HomeBloc* bloc = unit->location.bloc.get();
    QPointer<ExpoBoard> self(this);
    co_await bloc->postAlterarStatusItemPedido(kdsItemId, status, own);
}

bool ExpoBoard::lineQueued(std::int64_t kdsPedidoId, std::int64_t kdsItemId) const
{
    std::int64_t own = 0;
    const Unit* unit = unitOfPart(kdsPedidoId, kdsItemId, &own);
    return unit && unit->location.bloc->lineQueued(own, kdsItemId);
}

// The shortest lag among the card's parts: 40 s at one location and 25 s at another give 25 s.
// Parts without a known lag are passed over.
std::optional<std::chrono::seconds> ExpoBoard::arrivalLag(std::int64_t kdsPedidoId) const
{
    const expo::CardRoute* card = _merger.route(kdsPedidoId);
    if (!card)
        return std::nullopt;
    std::optional<std::chrono::seconds> shortest;
    for (const expo::CardPart& part : card->parts) {
        const auto lag = _units[part.station].location.bloc->arrivalLag(part.kdsPedidoId);
        if (lag && (!shortest || *lag < *shortest))
            shortest = lag;
    }
    return shortest;
}

// One part waiting in the queue is enough for the whole card to count as queued.
bool ExpoBoard::finishQueued(std::int64_t kdsPedidoId) const
{
    const expo::CardRoute* card = _merger.route(kdsPedidoId);
    if (!card)
        return false;
    return std::any_of(card->parts.begin(), card->parts.end(),
        [&](const expo::CardPart& part) { return _units[part.station].location.bloc->finishQueued(part.kdsPedidoId); });
}

bool ExpoBoard::finishing(std::int64_t kdsPedidoId) const
{
    // The board's own mark covers a card of several parts until its last answer is in, even when
    // some locations are done; the parts are asked for the rest.
    if (_finishing.contains(kdsPedidoId))
        return true;
    const expo::CardRoute* card = _merger.route(kdsPedidoId);
    if (!card)
        return false;
    return std::any_of(card->parts.begin(), card->parts.end(),
        [&](const expo::CardPart& part) { return _units[part.station].location.bloc->finishing(part.kdsPedidoId); });
}

QString ExpoBoard::finishWarning(std::int64_t kdsPedidoId) const
{
    const auto found = _warnings.find(kdsPedidoId);
    return found == _warnings.end() ? QString() : found->second.text;
}

// Sets a card's warning, or clears it when the text is empty, and has the cards reread it through
// republishFinalizar(). Clearing a warning that is not there publishes nothing.
void ExpoBoard::setWarning(std::int64_t cardId, const QString& text)
{
    if (text.isEmpty()) {
        const auto found = _warnings.find(cardId);
        if (found == _warnings.end())
            return;
        // Cleared from its own timer's timeout too: the timer goes once that has returned.
        if (found->second.expiry)
            found->second.expiry.release()->deleteLater();
        _warnings.erase(found);
    } else {
        // A second warning for the same card replaces the text and starts the existing timer
        // again, so the new text gets its full time.
        Warning& warning = _warnings[cardId];
        warning.text = text;
        if (!warning.expiry) {
            warning.expiry = std::make_unique<QTimer>();
            warning.expiry->setSingleShot(true);
            // The timer carries the card's id rather than a reference to the entry, and clears the
            // warning by the same path as everything else.
            connect(warning.expiry.get(), &QTimer::timeout, this, [this, cardId] { setWarning(cardId, QString()); });
        }
        warning.expiry->start(kConfirmacao);
    }
    republishFinalizar();
}

// Adds the current value once more: its content is the same, but listeners hear it and can reread
// what depends on finishWarning() or the busy state.
void ExpoBoard::republishFinalizar()
{
    if (!_finalizar.isClosed())
        _finalizar.add(*_finalizar.value());
}

QCoro::Task<> ExpoBoard::postFinalizarPedido(Number kdsPedidoId)
{
    QPointer<ExpoBoard> self(this);
    const std::int64_t cardId = kdsPedidoId.toInt();
    // The key mark is taken before the early returns, so that it cannot stick to the card and
    // label a later touch as a key press.
    const bool byKey = _byKey.erase(cardId) > 0;
    const expo::CardRoute* card = _merger.route(cardId);
    // A second tap while the locations are still answering ends here, as does one on a card that
    // is gone.
    if (!card || _finishing.contains(cardId))
        co_return;
    if (_undo.active() && !card->expo) {
        (void)holdCard(*card, byKey);
        co_return;
    }
    // A card that is not an expo card has one part and skips the warning: the finish goes to its
    // location under that location's order id.
    if (!card->expo) {
        const expo::CardPart& part = card->parts.front();
        HomeBloc* bloc = _units[part.station].location.bloc.get();
        if (byKey)
            bloc->finishByKey(part.kdsPedidoId);
        co_await bloc->postFinalizarPedido(Number(part.kdsPedidoId));
        co_return;
    }

    // Copied, because a merge during the waits below renews the routes that card points into.
    const std::vector<expo::CardPart> parts = card->parts;
    int notReady = 0;
    for (const expo::CardPart& part : parts)
        notReady += part.notReady;
    // The first finish of a card with open lines, say 2 at one location and 1 at another, warns of
    // 3 and stops. A second one while that warning stands counts as the confirmation and goes on.
    if (notReady > 0 && !_warnings.contains(cardId)) {
        setWarning(cardId, expo::notReadyWarning(notReady));
        co_return;
    }
    setWarning(cardId, QString());
    if (_undo.active()) {
        (void)holdCard(*card, byKey);
        co_return;
    }

    // One request per location, all out at once; the card is busy until every one has answered.
    _finishing.insert(cardId);
    if (!_finalizar.isClosed())
        _finalizar.add(ResponseState(Status::LOADING));
    // Each request's own answer: another card's finish at the same location may answer in between.
    std::vector<QCoro::Task<ResponseState>> requests;
    // A QCoro::Task starts when it is created, so this loop sends the requests and the next one
    // merely collects the answers, in the order of the parts.
    for (const expo::CardPart& part : parts) {
        HomeBloc* bloc = _units[part.station].location.bloc.get();
        if (byKey)
            bloc->finishByKey(part.kdsPedidoId);
        requests.push_back(bloc->finalizar(Number(part.kdsPedidoId)));
    }
    QStringList refusals;
    std::shared_ptr<const Failure> failure;
    for (std::size_t k = 0; k < requests.size(); ++k) {
        const ResponseState outcome = co_await std::move(requests[k]);
        // The board may be gone after each wait, so self is checked before a member is touched.
        if (!self)
            co_return;
        const Unit& unit = _units[parts[k].station];
        // An answer lost on the way waits in the location's queue: not a refusal.
        if (outcome.status() != Status::ERROR || unit.location.bloc->finishQueued(parts[k].kdsPedidoId))
            continue;
        const auto refused = outcome.failure();
        // The published error carries the last refusal's failure; the card's warning lists them
        // all.
        failure = refused;
        const QString message = refused ? refused->message().value_or(QString()) : QString();
        refusals.append(unit.location.label + (message.trimmed().isEmpty() ? QString() : QStringLiteral(": ") + message));
    }
    // The busy mark goes before anything is published, so that cards rereading finishing() find
    // themselves free again.
    _finishing.erase(cardId);
    if (!refusals.isEmpty()) {
        // The refusing locations' part stays on the card, which says why.
        setWarning(cardId, refusals.join(QStringLiteral(" · ")));
        if (!_finalizar.isClosed())
            _finalizar.add(ResponseState(Status::ERROR, std::nullopt, std::any(failure)));
        co_return;
    }
    if (!_finalizar.isClosed())
        _finalizar.add(ResponseState(Status::SUCCESS));
}

// Holds a card's finish in the undo window instead of sending it, one hold per location, under a
// single entry. False when no location took the hold; then no entry is opened.
bool ExpoBoard::holdCard(expo::CardRoute route, bool byKey)
{
    // A copy: each part's hold merges the locations again, and the routes with it.
    QString identificacao = route.identificacao;
    // The header's text, as on a single display.
    if (const auto shown = _pedidos.value()->reply<ResponseKorvelKdsPedidos>(); shown && shown->pedidos) {
        for (const Pedidos& pedido : *shown->pedidos) {
            if (pedido.kdsPedidoId && pedido.kdsPedidoId->toInt() == route.cardId)
                identificacao = identificacaoText(pedido);
        }
    }
    // Lists the parts that were really held, so that release and undo leave the others alone.
    std::vector<std::pair<HomeBloc*, std::int64_t>> held;
    for (const expo::CardPart& part : route.parts) {
        HomeBloc* bloc = _units[part.station].location.bloc.get();
        if (bloc->holdFinish(part.kdsPedidoId, byKey, _undo.window()))
            held.emplace_back(bloc, part.kdsPedidoId);
    }
    if (held.empty())
        return false;
    QPointer<ExpoBoard> self(this);
    UndoWindow::Entry entry;
    entry.cardId = route.cardId;
    entry.identificacao = identificacao;
    // The three callbacks check self before they use the plain HomeBloc pointers, because the
    // units that keep those blocs go with the board.
    entry.release = [self, held] {
        if (!self)
            return;
        for (const auto& [bloc, kdsPedidoId] : held)
            bloc->releaseHeld(kdsPedidoId);
    };
    // Taken back whole: no location's part goes.
    entry.undo = [self, held] {
        if (!self)
            return;
        for (const auto& [bloc, kdsPedidoId] : held)
            (void)bloc->undoHeld(kdsPedidoId);
    };
    // The entry stays alive while at least one location still holds its part.
    entry.alive = [self, held] {
        return self && std::any_of(held.begin(), held.end(), [](const auto& part) { return part.first->holding(part.second); });
    };
    _undo.open(std::move(entry));
    return true;
}

void ExpoBoard::lastLineTookOff(std::size_t station, std::int64_t kdsPedidoId, std::int64_t kdsItemId,
    std::int64_t fromStatus)
{
    // A QPointer, as the undo entry below may outlive the location.
    QPointer<HomeBloc> bloc(_units[station].location.bloc.get());
    // Without an undo window there is nothing to wait for, and the order is forgotten at once.
    if (!_undo.active()) {
        bloc->forgetCard(kdsPedidoId);
        return;
    }
    // The card that showed the line: taken off with it only when no other location's part is left.
    const auto shown = _pedidos.value()->reply<ResponseKorvelKdsPedidos>();
    static const std::vector<Pedidos> none;
    const std::vector<Pedidos>& cards = shown && shown->pedidos ? *shown->pedidos : none;
    // Searched by the line's id: kdsPedidoId is the location's own order id, while the list holds
    // merged cards.
    const Pedidos* card = nullptr;
    for (const Pedidos& pedido : cards) {
        for (const ItensPedido& item : pedido.itensPedido.value_or(std::vector<ItensPedido>())) {
            if (item.kdsItemId && item.kdsItemId->toInt() == kdsItemId && pedido.kdsPedidoId)
                card = &pedido;
        }
        if (card)
            break;
    }
    const expo::CardRoute* route = card ? _merger.route(card->kdsPedidoId->toInt()) : nullptr;
    // With parts from other locations the card stays on screen, so there is no departure to undo
    // and just this location's order is forgotten.
    if (!route || route->parts.size() != 1) {
        bloc->forgetCard(kdsPedidoId);
        return;
    }
    // The order is forgotten when the window releases the entry; an undo hands the line back to
    // its location with the status it had before the tap.
    UndoWindow::Entry entry;
    entry.cardId = route->cardId;
    entry.identificacao = identificacaoText(*card);
    entry.release = [bloc, kdsPedidoId] {
        if (bloc)
            bloc->forgetCard(kdsPedidoId);
    };
    entry.undo = [bloc, kdsPedidoId, kdsItemId, fromStatus] {
        if (bloc)
            bloc->undoLastLine(kdsPedidoId, kdsItemId, fromStatus);
    };
    _undo.open(std::move(entry));
}
