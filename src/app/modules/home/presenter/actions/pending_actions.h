#pragma once

#include "app/modules/home/infra/models/response_korvel_kds_pedidos.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <string>
#include <vector>

// What the cooks did that the server does not have yet, in the order they did it: taps and finishes
// made while the back office could not be reached, and requests whose answer was lost on the way
// or is slow to come. Each action belongs to the printing location whose orders the cook acted on,
// whatever the display shows later. The next answered poll of that location decides each one: what
// it already shows done is dropped, what another display got to first is reported and dropped, the
// rest is sent, one request at a time. Kept as text in the settings store, so a restart loses
// nothing.
class PendingActions final {
public:
    struct Action final {
        enum class Kind { Status, Finish };
        // Tells an action apart from a later one for the same line or order.
        std::uint64_t seq = 0;
        Kind kind = Kind::Status;
        // The printing location ("LocImpId") of the order acted on.
        QString station;
        std::int64_t kdsPedidoId = 0;
        std::int64_t kdsItemId = 0; // a line's status only
        std::int64_t status = 0;    // a line's status only
        // The line's status when the cook tapped it: the server's state still matches it, or the
        // line was moved on elsewhere and the tap no longer stands. -1: not known (kept by an older
        // version), which lets the tap through as before.
        std::int64_t fromStatus = -1;
        // A key (the bump bar) asked for the finish, not a touch.
        bool byKey = false;
        // The order's identification as its card showed it, for a notice.
        QString identificacao;
        // Only a poll sent after this one shows whether the server has the action: an older one may
        // have been read before the action reached it. Every poll of a new run is later.
        std::uint64_t queuedAfterPoll = 0;
        // A later poll has shown the action not done yet: it may be sent.
        bool judged = false;
        // Sent at least once and the answer never came: the server may have carried it out, so a
        // poll showing it done is its acceptance, not another display's work.
        bool sent = false;
        // A status that went out without an answer: the server may show it.
        std::int64_t sentStatus = -1;
        // On the wire now: no poll judges it and it is not sent again until its answer comes.
        bool inFlight = false;
        // A finish in its undo window: kept (on disk too) but not sent before this time, unless
        // the window is let go earlier; invalid for everything else. A finish read back after a
        // restart has no window left: the cook meant it, and it goes out as any queued finish.
        QDateTime sendAfter;

        [[nodiscard]] bool held() const { return sendAfter.isValid(); }

        friend bool operator==(const Action&, const Action&) = default;
    };

    // What an answered poll made of the actions it could judge.
    struct Judgement final {
        bool changed = false;
        // Done on the server by these very actions (sent, answer lost): their acceptance.
        std::vector<Action> accepted;
        // Another display got there first: the order gone, or the line moved on from where the
        // cook's tap started. Not sent; the cook is told.
        std::vector<Action> doneElsewhere;
    };

    // A line's new status, tapped on `fromStatus`. A status of the same line still waiting is
    // replaced where it stands (the server only ever needs the last one); the tap's starting point
    // stays that of the first. `lastPoll` is the last poll sent by then.
    std::uint64_t addStatus(const QString& station, std::int64_t kdsPedidoId, std::int64_t kdsItemId, std::int64_t status,
        std::int64_t fromStatus, const QString& identificacao, std::uint64_t lastPoll);
    // Both give the action's seq.
    // A finish; the order's line taps queued before it go first. One per order.
    std::uint64_t addFinish(const QString& station, std::int64_t kdsPedidoId, const QString& identificacao, bool byKey,
        std::uint64_t lastPoll);
    // A finish held for its undo window until `sendAfter`; the order's line taps queued before it
    // still go first. Gives its seq; 0 when a finish of the order is already queued.
    std::uint64_t addHeldFinish(const QString& station, std::int64_t kdsPedidoId, const QString& identificacao,
        bool byKey, std::uint64_t lastPoll, const QDateTime& sendAfter);
    // The held finish of the order at the location; null when none.
    [[nodiscard]] const Action* heldFinish(const QString& station, std::int64_t kdsPedidoId) const;
    // Its window ends: it may be sent at once, the order having been on screen when the cook
    // finished it. False when it was not held (or gone).
    bool release(std::uint64_t seq);
    // Appends an action made elsewhere (another store's text, an earlier run), under a new seq.
    void append(Action action);
    // The action was sent and its answer lost: the next poll sent after `lastPoll` judges it again.
    void outcomeLost(std::uint64_t seq, std::uint64_t lastPoll);
    // The action goes on the wire, or its answer came.
    void setInFlight(std::uint64_t seq, bool inFlight);
    [[nodiscard]] const Action* find(std::uint64_t seq) const;

    [[nodiscard]] bool empty() const { return _actions.empty(); }
    [[nodiscard]] const std::vector<Action>& actions() const { return _actions; }
    // Takes the action away once the server has answered it; false when it was gone already.
    bool remove(std::uint64_t seq);

    // Judges the actions of `station` queued before poll `poll` was sent by its reply (the raw
    // server state, before anything is laid over it). Actions on the wire are left to their answer.
    Judgement judge(const ResponseKorvelKdsPedidos& reply, std::uint64_t poll, const QString& station);
    // Shows the actions of `station` on a reply, as the screen showed them when the cook acted.
    void layOver(ResponseKorvelKdsPedidos& reply, const QString& station) const;

    [[nodiscard]] bool lineQueued(std::int64_t kdsPedidoId, std::int64_t kdsItemId) const;
    [[nodiscard]] bool finishQueued(std::int64_t kdsPedidoId) const;
    // What waits to be sent, held finishes left out.
    [[nodiscard]] std::size_t sendable() const;

    // The stored text and back; text that cannot be read gives an empty queue. Entries kept without
    // a location (older versions) take `station`.
    [[nodiscard]] QString toText() const;
    [[nodiscard]] static PendingActions fromText(const QString& text, const QString& station = QString());

private:
    // A new action at the end of the queue, under the next seq.
    Action& append(Action::Kind kind, const QString& station, std::int64_t kdsPedidoId, const QString& identificacao,
        std::uint64_t lastPoll);
    std::vector<Action> _actions;
    std::uint64_t _lastSeq = 0;
};
