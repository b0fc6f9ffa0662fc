/*
 * Queues the taps that still have to reach the server, at most one status per order line and one
 * finish per order. Each action carries a sequence number and the last poll known when it was
 * queued. judge drops the actions that a later reply shows as done, and layOver makes a reply look
 * as if the queued ones were carried out. Run judge on a reply before layOver, since afterwards
 * the server's own state is no longer visible in it. toText and fromText turn the queue into JSON
 * text and back.
 */
#include "app/modules/home/presenter/actions/pending_actions.h"

#include "app/modules/home/presenter/accepted_changes.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace {

using Action = PendingActions::Action;

// The pointer leads into the reply and holds only until its order list changes; null means the
// order is not listed.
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

bool doneOnServer(const Action& action, const ResponseKorvelKdsPedidos& reply)
{
    const Pedidos* pedido = findPedido(reply, action.kdsPedidoId);
    if (!pedido)
        return true; // finished, here or elsewhere: nothing left to send
    // The order is still listed, so its finish has not taken effect.
    if (action.kind == Action::Kind::Finish)
        return false;
    // An absent item list is read as empty, so a status action then counts as done.
    for (const ItensPedido& item : pedido->itensPedido.value_or(std::vector<ItensPedido>())) {
        // The status must match exactly: an absent or different one keeps the action queued.
        if (item.kdsItemId && item.kdsItemId->toInt() == action.kdsItemId)
            return item.status && item.status->toInt() == action.status;
    }
    return true; // the line is gone from the order
}

} // namespace

// A second tap on a line overwrites the waiting entry and keeps its place in the queue. Status 2
// followed by 3 leaves one entry with 3 and a new seq.
void PendingActions::addStatus(std::int64_t kdsPedidoId, std::int64_t kdsItemId, std::int64_t status,
    const QString& identificacao, std::uint64_t lastPoll)
{
    for (Action& action : _actions) {
        if (action.kind == Action::Kind::Status && action.kdsPedidoId == kdsPedidoId && action.kdsItemId == kdsItemId) {
            // A new action for the server: one sent with the old status no longer ends it.
            action.status = status;
            action.seq = ++_lastSeq;
            // Only replies to polls after this one may judge the new status.
            action.queuedAfterPoll = lastPoll;
            action.judged = false;
            return;
        }
    }
    _actions.push_back({++_lastSeq, Action::Kind::Status, kdsPedidoId, kdsItemId, status, identificacao, lastPoll, false});
}

void PendingActions::addFinish(std::int64_t kdsPedidoId, const QString& identificacao, std::uint64_t lastPoll)
{
    // A repeated finish is ignored and the first keeps its seq, so the outcome of a request
    // already sent for it still matches.
    if (finishQueued(kdsPedidoId))
        return;
    _actions.push_back({++_lastSeq, Action::Kind::Finish, kdsPedidoId, 0, 0, identificacao, lastPoll, false});
}

// The action stays queued and is judged afresh by polls after lastPoll: with lastPoll 8, the reply
// to poll 8 is ignored and the one to 9 counts. An unknown seq changes nothing.
void PendingActions::outcomeLost(std::uint64_t seq, std::uint64_t lastPoll)
{
    for (Action& action : _actions) {
        if (action.seq == seq) {
            action.queuedAfterPoll = lastPoll;
            action.judged = false;
        }
    }
}

bool PendingActions::remove(std::uint64_t seq)
{
    // False when no entry has this seq, for example because addStatus renewed it or judge dropped
    // it.
    return std::erase_if(_actions, [&](const Action& a) { return a.seq == seq; }) > 0;
}

// True when at least one action was dropped; an action that is only marked as judged does not
// count.
bool PendingActions::judge(const ResponseKorvelKdsPedidos& reply, std::uint64_t poll)
{
    const auto dropped = std::erase_if(_actions, [&](Action& a) {
        if (poll <= a.queuedAfterPoll)
            return false; // read before the action could have reached the server
        if (doneOnServer(a, reply))
            return true;
        // This reply is recent enough and shows the action as not done, so it still has to be
        // sent.
        a.judged = true;
        return false;
    });
    return dropped > 0;
}

void PendingActions::layOver(ResponseKorvelKdsPedidos& reply) const
{
    // Queue order matters: a finish after a status takes the order off, and a status that finds no
    // order changes nothing.
    for (const Action& action : _actions) {
        // Having no item tells AcceptedChanges::layOver to take the whole order off, which is how
        // a finish is shown.
        const std::optional<Number> item =
            action.kind == Action::Kind::Status ? std::optional<Number>(Number(action.kdsItemId)) : std::nullopt;
        AcceptedChanges::layOver(reply, Number(action.kdsPedidoId), item, action.status);
    }
}

// A queued finish of the same order does not count here; finishQueued answers that.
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

// The seq, the poll number and the judged mark are not written; fromText gives the entries fresh
// ones.
QString PendingActions::toText() const
{
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Action& action : _actions) {
        nlohmann::ordered_json entry;
        entry["Tipo"] = action.kind == Action::Kind::Finish ? "finalizar" : "status";
        entry["KDSPedidoId"] = action.kdsPedidoId;
        if (action.kind == Action::Kind::Status) {
            entry["KDSItemId"] = action.kdsItemId;
            entry["Status"] = action.status;
        }
        entry["Identificacao"] = action.identificacao.toStdString();
        list.push_back(std::move(entry));
    }
    return QString::fromStdString(list.dump());
}

// Text that is not a JSON array gives an empty queue. Entries keep their order, and adding them
// through addStatus and addFinish merges duplicates.
PendingActions PendingActions::fromText(const QString& text)
{
    PendingActions queue;
    // The false turns parse exceptions off: broken text yields a discarded value, which fails the
    // array test below.
    const auto list = nlohmann::json::parse(text.toStdString(), nullptr, false);
    if (!list.is_array())
        return queue;
    for (const auto& entry : list) {
        // An id written as 12.0 or as a string is not an integer here, so its entry is skipped.
        if (!entry.is_object() || !entry.contains("KDSPedidoId") || !entry["KDSPedidoId"].is_number_integer())
            continue;
        const std::string tipo = entry.value("Tipo", std::string());
        const std::int64_t pedido = entry["KDSPedidoId"].get<std::int64_t>();
        const QString identificacao = QString::fromStdString(
            entry.contains("Identificacao") && entry["Identificacao"].is_string() ? entry["Identificacao"].get<std::string>() : std::string());
        if (tipo == "finalizar") {
            // With 0 as the last poll, a reply to any poll from 1 on may judge the restored
            // action.
            queue.addFinish(pedido, identificacao, 0);
        } else if (tipo == "status" && entry.contains("KDSItemId") && entry["KDSItemId"].is_number_integer() &&
                   entry.contains("Status") && entry["Status"].is_number_integer()) {
            queue.addStatus(pedido, entry["KDSItemId"].get<std::int64_t>(), entry["Status"].get<std::int64_t>(),
                identificacao, 0);
        }
    }
    return queue;
}
