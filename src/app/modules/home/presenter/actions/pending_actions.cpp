/*
 * Keeps an ordered queue of line status changes and order finishes that the server has not
 * confirmed, and settles them against later polls. The add calls put actions in, setInFlight
 * brackets a request, and remove or outcomeLost follows from how that request ended. judge
 * compares the waiting actions of one location with a raw reply through verdictOf, drops the
 * settled ones and marks the others as judged. Sequence numbers tie these calls together, so a
 * stale number simply matches nothing. toText and fromText carry the queue across a restart.
 */
#include "app/modules/home/presenter/actions/pending_actions.h"

#include "app/modules/home/presenter/actions/accepted_changes.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace {

using Action = PendingActions::Action;

// The pointer aims into the reply, so it is good only while the reply lives unchanged. An absent
// list and an order without an id both count as not found, which verdictOf reads as an order that
// has left.
const Pedidos* findPedido(const ResponseKorvelKdsPedidos& reply, std::int64_t kdsPedidoId)
{
    if (!reply.pedidos)
        return nullptr;
    for (const Pedidos& pedido : *reply.pedidos) {
        if (pedido.kdsPedidoId && pedido.kdsPedidoId->toInt() == kdsPedidoId)
            return &pedido;
    }
    return nullptr;
}

const ItensPedido* findItem(const Pedidos& pedido, std::int64_t kdsItemId)
{
    if (!pedido.itensPedido)
        return nullptr;
    for (const ItensPedido& item : *pedido.itensPedido) {
        if (item.kdsItemId && item.kdsItemId->toInt() == kdsItemId)
            return &item;
    }
    return nullptr;
}

enum class Verdict { Pending, Done, DoneElsewhere };

// Weighs one action against the raw server state. For a tap from status 1 to 3, a line at 3 is
// Done, a line still at 1 is Pending and a line at 2 is DoneElsewhere, unless an unanswered
// request of ours had sent 2, which makes it Pending.
Verdict verdictOf(const Action& action, const ResponseKorvelKdsPedidos& reply)
{
    const Pedidos* pedido = findPedido(reply, action.kdsPedidoId);
    // A listed order is an unfinished one, so the finish still has to go out, even when an earlier
    // request for it lost its answer.
    if (action.kind == Action::Kind::Finish) {
        if (pedido)
            return Verdict::Pending;
        // Finished: by this action when it went out before, otherwise by someone else.
        return action.sent ? Verdict::Done : Verdict::DoneElsewhere;
    }
    const ItensPedido* item = pedido ? findItem(*pedido, action.kdsItemId) : nullptr;
    if (!item) {
        // The order left (made ready or finished) or the line was taken off it. A status of ours
        // that made every line ready is ours.
        return action.sent && action.sentStatus == action.status ? Verdict::Done : Verdict::DoneElsewhere;
    }
    // A line without a status counts as 0 and is compared with the tap's statuses like any other.
    const std::int64_t now = item->status ? item->status->toInt() : 0;
    if (now == action.status)
        return Verdict::Done;
    // The server newer than the tap: only a line still where the tap started (or where our own
    // unanswered request left it) takes the tap.
    if (action.fromStatus < 0 || now == action.fromStatus || (action.sent && now == action.sentStatus))
        return Verdict::Pending;
    return Verdict::DoneElsewhere;
}

} // namespace

// The reference points into _actions, and the next insertion may move the elements, so callers
// fill in the remaining fields at once. Fields not set here keep their defaults: not judged, not
// sent, not in flight, not held.
PendingActions::Action& PendingActions::append(Action::Kind kind, const QString& station, std::int64_t kdsPedidoId,
    const QString& identificacao, std::uint64_t lastPoll)
{
    Action& action = _actions.emplace_back();
    action.seq = ++_lastSeq;
    action.kind = kind;
    action.station = station;
    action.kdsPedidoId = kdsPedidoId;
    action.identificacao = identificacao;
    action.queuedAfterPoll = lastPoll;
    return action;
}

std::uint64_t PendingActions::addStatus(const QString& station, std::int64_t kdsPedidoId, std::int64_t kdsItemId,
    std::int64_t status, std::int64_t fromStatus, const QString& identificacao, std::uint64_t lastPoll)
{
    for (Action& action : _actions) {
        // An entry in flight is passed over because its request already carries the old status;
        // the new tap then gets an entry of its own at the end of the queue.
        if (action.kind == Action::Kind::Status && action.kdsPedidoId == kdsPedidoId && action.kdsItemId == kdsItemId &&
            action.station == station && !action.inFlight) {
            // A new action for the server: one sent with the old status no longer ends it.
            action.status = status;
            // The fresh number makes calls that still hold the old one miss, and the new poll mark
            // makes the entry wait for a later poll. sent, sentStatus and fromStatus stay, so
            // verdictOf can still recognise what an earlier unanswered request left on the line.
            action.seq = ++_lastSeq;
            action.queuedAfterPoll = lastPoll;
            action.judged = false;
            return action.seq;
        }
    }
    Action& action = append(Action::Kind::Status, station, kdsPedidoId, identificacao, lastPoll);
    action.kdsItemId = kdsItemId;
    action.status = status;
    action.fromStatus = fromStatus;
    return action.seq;
}

std::uint64_t PendingActions::addFinish(const QString& station, std::int64_t kdsPedidoId, const QString& identificacao,
    bool byKey, std::uint64_t lastPoll)
{
    // The match ignores the location, so an order id has at most one finish in the whole queue.
    // The queued one is left untouched, keeping its own byKey and any undo window.
    for (const Action& queued : _actions) {
        if (queued.kind == Action::Kind::Finish && queued.kdsPedidoId == kdsPedidoId)
            return queued.seq;
    }
    Action& action = append(Action::Kind::Finish, station, kdsPedidoId, identificacao, lastPoll);
    action.byKey = byKey;
    return action.seq;
}

std::uint64_t PendingActions::addHeldFinish(const QString& station, std::int64_t kdsPedidoId,
    const QString& identificacao, bool byKey, std::uint64_t lastPoll, const QDateTime& sendAfter)
{
    // Numbers start at 1, since _lastSeq is raised before use, so 0 cannot be mistaken for an
    // action.
    if (finishQueued(kdsPedidoId))
        return 0;
    Action& action = append(Action::Kind::Finish, station, kdsPedidoId, identificacao, lastPoll);
    action.byKey = byKey;
    action.sendAfter = sendAfter;
    return action.seq;
}

// The pointer refers to an element of _actions and may go stale as soon as the queue is added to
// or pruned.
const PendingActions::Action* PendingActions::heldFinish(const QString& station, std::int64_t kdsPedidoId) const
{
    const auto it = std::find_if(_actions.begin(), _actions.end(), [&](const Action& a) {
        return a.kind == Action::Kind::Finish && a.held() && a.kdsPedidoId == kdsPedidoId && a.station == station;
    });
    return it == _actions.end() ? nullptr : &*it;
}

bool PendingActions::release(std::uint64_t seq)
{
    for (Action& action : _actions) {
        if (action.seq == seq && action.held()) {
            action.sendAfter = QDateTime();
            // Clears the finish for sending without waiting for judge to find the order on a later
            // poll.
            action.judged = true;
            return true;
        }
    }
    return false;
}

// Actions in flight and those not judged yet are counted too; only an open undo window keeps one
// out.
std::size_t PendingActions::sendable() const
{
    return static_cast<std::size_t>(
        std::count_if(_actions.begin(), _actions.end(), [](const Action& a) { return !a.held(); }));
}

// Takes the action with its flags as they are, except for seq, which could collide with a number
// already used here. A second finish of the same order is dropped without notice.
void PendingActions::append(Action action)
{
    if (action.kind == Action::Kind::Finish && finishQueued(action.kdsPedidoId))
        return;
    action.seq = ++_lastSeq;
    _actions.push_back(std::move(action));
}

void PendingActions::outcomeLost(std::uint64_t seq, std::uint64_t lastPoll)
{
    for (Action& action : _actions) {
        if (action.seq == seq) {
            // Polls up to lastPoll may have been read before the request took effect. With
            // lastPoll 7, judge skips reply 7 and uses reply 8.
            action.queuedAfterPoll = lastPoll;
            action.judged = false;
            action.inFlight = false;
            action.sent = true;
            // The present status is still the one that went out, because addStatus leaves an entry
            // alone while it is marked in flight.
            if (action.kind == Action::Kind::Status)
                action.sentStatus = action.status;
        }
    }
}

// While set, the flag shields the entry from judge and from being replaced in place by addStatus.
void PendingActions::setInFlight(std::uint64_t seq, bool inFlight)
{
    for (Action& action : _actions) {
        if (action.seq == seq)
            action.inFlight = inFlight;
    }
}

const PendingActions::Action* PendingActions::find(std::uint64_t seq) const
{
    const auto it = std::find_if(_actions.begin(), _actions.end(), [&](const Action& a) { return a.seq == seq; });
    return it == _actions.end() ? nullptr : &*it;
}

bool PendingActions::remove(std::uint64_t seq)
{
    return std::erase_if(_actions, [&](const Action& a) { return a.seq == seq; }) > 0;
}

// Held finishes are judged as well: an order that vanishes during its undo window is reported as
// done elsewhere. One that is still listed becomes judged but stays held.
PendingActions::Judgement PendingActions::judge(const ResponseKorvelKdsPedidos& reply, std::uint64_t poll,
    const QString& station)
{
    Judgement judgement;
    const auto dropped = std::erase_if(_actions, [&](Action& a) {
        if (a.station != station || a.inFlight || poll <= a.queuedAfterPoll)
            return false; // another location's, on the wire, or read before it could reach the server
        switch (verdictOf(a, reply)) {
        case Verdict::Pending:
            a.judged = true;
            return false;
        case Verdict::Done:
            // A line that reached the wanted status without a lost request of ours needs no
            // acceptance, so the action is dropped without being listed.
            if (a.sent)
                judgement.accepted.push_back(a);
            return true;
        case Verdict::DoneElsewhere:
            judgement.doneElsewhere.push_back(a);
            return true;
        }
        return false;
    });
    // Counts removals only; an action that merely became judged does not set it.
    judgement.changed = dropped > 0;
    return judgement;
}

// Goes through the queue in order, so a later action lands on top of earlier ones, held finishes
// included. Run judge on the reply first, since it needs the state before this changes it.
void PendingActions::layOver(ResponseKorvelKdsPedidos& reply, const QString& station) const
{
    for (const Action& action : _actions) {
        if (action.station != station)
            continue;
        const std::optional<Number> item =
            action.kind == Action::Kind::Status ? std::optional<Number>(Number(action.kdsItemId)) : std::nullopt;
        AcceptedChanges::layOver(reply, Number(action.kdsPedidoId), item, action.status);
    }
}

bool PendingActions::lineQueued(std::int64_t kdsPedidoId, std::int64_t kdsItemId) const
{
    return std::any_of(_actions.begin(), _actions.end(), [&](const Action& a) {
        return a.kind == Action::Kind::Status && a.kdsPedidoId == kdsPedidoId && a.kdsItemId == kdsItemId;
    });
}

bool PendingActions::finishQueued(std::int64_t kdsPedidoId) const
{
    return std::any_of(_actions.begin(), _actions.end(),
        [&](const Action& a) { return a.kind == Action::Kind::Finish && a.kdsPedidoId == kdsPedidoId; });
}

// seq, judged and queuedAfterPoll are left out because they refer to the numbers and polls of this
// run. Read back, entries start from the defaults and wait to be judged afresh.
QString PendingActions::toText() const
{
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Action& action : _actions) {
        nlohmann::ordered_json entry;
        entry["Tipo"] = action.kind == Action::Kind::Finish ? "finalizar" : "status";
        entry["LocImpId"] = action.station.toStdString();
        entry["KDSPedidoId"] = action.kdsPedidoId;
        if (action.kind == Action::Kind::Status) {
            entry["KDSItemId"] = action.kdsItemId;
            entry["Status"] = action.status;
            entry["StatusAnterior"] = action.fromStatus;
        } else {
            entry["Tecla"] = action.byKey;
            // Said for whoever reads the store; read back, the window is over.
            if (action.held())
                entry["EnviarApos"] = action.sendAfter.toString(Qt::ISODateWithMs).toStdString();
        }
        entry["Identificacao"] = action.identificacao.toStdString();
        // On the wire when written: after a restart its answer is as good as lost.
        if (action.sent || action.inFlight) {
            entry["Enviada"] = true;
            // For an entry in flight, the present status is the one on the wire, so it takes
            // precedence over a sentStatus left by an earlier lost request.
            if (action.kind == Action::Kind::Status)
                entry["StatusEnviado"] = action.inFlight ? action.status : action.sentStatus;
        }
        list.push_back(std::move(entry));
    }
    return QString::fromStdString(list.dump());
}

PendingActions PendingActions::fromText(const QString& text, const QString& station)
{
    PendingActions queue;
    // With exceptions turned off, malformed text parses to a discarded value, which is not an
    // array and so gives the empty queue.
    const auto list = nlohmann::json::parse(text.toStdString(), nullptr, false);
    if (!list.is_array())
        return queue;
    // contains comes first because operator[] on a const object must not be given a missing key. A
    // number stored as 2.0 is not an integer here and gives the fallback.
    const auto integer = [](const nlohmann::json& entry, const char* key, std::int64_t fallback) {
        return entry.contains(key) && entry[key].is_number_integer() ? entry[key].get<std::int64_t>() : fallback;
    };
    const auto textOf = [](const nlohmann::json& entry, const char* key) {
        return entry.contains(key) && entry[key].is_string() ? QString::fromStdString(entry[key].get<std::string>())
                                                             : QString();
    };
    for (const auto& entry : list) {
        if (!entry.is_object() || !entry.contains("KDSPedidoId") || !entry["KDSPedidoId"].is_number_integer())
            continue;
        const std::string tipo = entry.value("Tipo", std::string());
        Action action;
        // An empty stored location is kept as it is; the fallback applies only when the key is
        // missing or not text.
        action.station = entry.contains("LocImpId") && entry["LocImpId"].is_string() ? textOf(entry, "LocImpId") : station;
        action.kdsPedidoId = entry["KDSPedidoId"].get<std::int64_t>();
        action.identificacao = textOf(entry, "Identificacao");
        action.sent = entry.contains("Enviada") && entry["Enviada"].is_boolean() && entry["Enviada"].get<bool>();
        if (tipo == "finalizar") {
            action.kind = Action::Kind::Finish;
            action.byKey = entry.contains("Tecla") && entry["Tecla"].is_boolean() && entry["Tecla"].get<bool>();
        } else if (tipo == "status" && entry.contains("KDSItemId") && entry["KDSItemId"].is_number_integer() &&
                   entry.contains("Status") && entry["Status"].is_number_integer()) {
            action.kind = Action::Kind::Status;
            action.kdsItemId = entry["KDSItemId"].get<std::int64_t>();
            action.status = entry["Status"].get<std::int64_t>();
            action.fromStatus = integer(entry, "StatusAnterior", -1);
            action.sentStatus = integer(entry, "StatusEnviado", -1);
        } else {
            // An unknown type or an incomplete status entry is skipped on its own, and the rest
            // still load.
            continue;
        }
        queue.append(std::move(action));
    }
    return queue;
}
