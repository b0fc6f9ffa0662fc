#pragma once

#include "app/modules/home/infra/models/response_korvel_kds_pedidos.h"
#include "app/shared/json/number.h"

#include <cstdint>
#include <optional>
#include <set>
#include <vector>

// Keeps an orders poll from undoing what the cooks just did. A poll that went out before the server
// accepted a change may have been answered from the server's state before that change (a slow
// query answers late with what it read early): it would bring a finished order back, or a line
// back to its old status, until the next poll. So each poll gets a sequence number as it goes out,
// each accepted change remembers the last number given out by then, and a reply whose number is not
// above that gets the change laid over it before it is shown. A change is forgotten once no poll
// that went out before it is still waiting.
class AcceptedChanges final {
public:
    using Sequence = std::uint64_t;

    // A poll goes out; its reply is judged by this number.
    [[nodiscard]] Sequence pollSent();
    // The number of the last poll sent (0 before the first).
    [[nodiscard]] Sequence lastSent() const { return _lastSent; }
    // The server accepted a line's new status.
    void statusAccepted(const Number& kdsPedidoId, const Number& kdsItemId, std::int64_t status);
    // The order left the display: finished, or its last line made ready.
    void orderRemoved(const Number& kdsPedidoId);

    // The poll answered. False when the outcome of a later poll is already shown: this one is older
    // and must not replace it. Otherwise the changes accepted since the poll went out are laid over
    // `reply` (when there is one), in the order the server accepted them.
    [[nodiscard]] bool pollAnswered(Sequence poll, ResponseKorvelKdsPedidos* reply);

    // Accepted changes still kept for polls that are out.
    [[nodiscard]] std::size_t kept() const { return _changes.size(); }

    // Lays one change over a reply as the screen shows it: the line at its new status (the order
    // off once every line is ready), or, without a line, the order off.
    static void layOver(ResponseKorvelKdsPedidos& reply, const Number& kdsPedidoId,
        const std::optional<Number>& kdsItemId, std::int64_t status);

private:
    struct Change final {
        Sequence lastPollBefore = 0;
        Number kdsPedidoId;
        std::optional<Number> kdsItemId; // none: the order was removed
        std::int64_t status = 0;
    };

    void record(Change change);
    void forgetUnneeded();

    Sequence _lastSent = 0;
    Sequence _lastShown = 0;
    std::set<Sequence> _out;
    std::vector<Change> _changes;
};
