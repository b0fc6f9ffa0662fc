#pragma once

#include "app/modules/home/infra/models/response_korvel_kds_pedidos.h"

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

// What the cooks did that the server does not have yet, in the order they did it: taps and finishes
// made while the back office could not be reached, and requests whose answer was lost on the way.
// The next answered poll decides each one: what it already shows done is dropped, the rest is sent
// again, one request at a time. Kept as text in the settings store, so a restart loses nothing.
class PendingActions final {
public:
    struct Action final {
        enum class Kind { Status, Finish };
        // Tells an action apart from a later one for the same line or order.
        std::uint64_t seq = 0;
        Kind kind = Kind::Status;
        std::int64_t kdsPedidoId = 0;
        std::int64_t kdsItemId = 0; // a line's status only
        std::int64_t status = 0;    // a line's status only
        // The order's identification as its card showed it, for a refusal notice.
        QString identificacao;
        // Only a poll sent after this one shows whether the server has the action: an older one may
        // have been read before the action reached it. Every poll of a new run is later.
        std::uint64_t queuedAfterPoll = 0;
        // A later poll has shown the action not done yet: it may be sent.
        bool judged = false;

        friend bool operator==(const Action&, const Action&) = default;
    };

    // A line's new status. A status of the same line still waiting is replaced where it stands:
    // the server only ever needs the last one.
    // `lastPoll` is the last poll sent by then.
    void addStatus(std::int64_t kdsPedidoId, std::int64_t kdsItemId, std::int64_t status, const QString& identificacao,
        std::uint64_t lastPoll);
    // A finish; the order's line taps queued before it go first.
    void addFinish(std::int64_t kdsPedidoId, const QString& identificacao, std::uint64_t lastPoll);
    // The action was sent and its answer lost: the next poll sent after `lastPoll` judges it again.
    void outcomeLost(std::uint64_t seq, std::uint64_t lastPoll);

    [[nodiscard]] bool empty() const { return _actions.empty(); }
    [[nodiscard]] const std::vector<Action>& actions() const { return _actions; }
    // Takes the action away once the server has answered it; false when it was gone already.
    bool remove(std::uint64_t seq);

    // Judges the actions queued before poll `poll` was sent by its reply: what it already shows
    // done (the order gone, or the line at its status) is dropped, the rest may be sent. True when
    // anything was dropped.
    bool judge(const ResponseKorvelKdsPedidos& reply, std::uint64_t poll);
    // Shows the actions on a reply, as the screen showed them when the cook acted.
    void layOver(ResponseKorvelKdsPedidos& reply) const;

    [[nodiscard]] bool lineQueued(std::int64_t kdsPedidoId, std::int64_t kdsItemId) const;
    [[nodiscard]] bool finishQueued(std::int64_t kdsPedidoId) const;

    // The stored text and back; text that cannot be read gives an empty queue.
    [[nodiscard]] QString toText() const;
    [[nodiscard]] static PendingActions fromText(const QString& text);

private:
    std::vector<Action> _actions;
    std::uint64_t _lastSeq = 0;
};
