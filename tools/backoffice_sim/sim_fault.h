#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sim {

// A way for the back office to misbehave, for testing how the display copes.
enum class FaultKind {
    None,             // answer normally
    Delay,            // wait `delayMs` before answering
    Refuse,           // stop listening, so connections are refused
    Http500,          // answer with status 500
    NotJson,          // answer 200 with a body that is not JSON
    WrongContentType, // answer normally but as text/plain
    Hang,             // read the request and never answer
    RefuseChanges,    // answer the orders and configuration, refuse every item change and finish
    DropChanges,      // apply every item change and finish, then close the connection unanswered, so
                      // the client cannot know the outcome; orders and configuration answered
    SlowOrders,       // a slow orders query: read the orders when the request arrives, answer `delayMs`
                      // later; every other request at once
    SlowFinish,       // a slow finish: each finish waits `delayMs`, then is carried out and answered;
                      // until then the orders still list the order; every other request at once
};

struct Fault final {
    FaultKind kind = FaultKind::None;
    int delayMs = 0;
    // Only requests that name this printing location ("LocImpId": orders and finishes) misbehave;
    // empty: every request. One location down while the others answer.
    std::string locImpId;

    friend bool operator==(const Fault&, const Fault&) = default;
};

// Reads "none", "delay=MS", "refuse", "http500", "not-json", "wrong-content-type", "hang",
// "refuse-changes", "drop-changes", "slow-orders=MS" or "slow-finish=MS", each but "refuse" optionally followed by
// "@LocImpId" for one printing location only.
[[nodiscard]] std::optional<Fault> parseFault(std::string_view text);
// The text that parseFault reads back to the same fault.
[[nodiscard]] std::string faultText(const Fault& fault);

inline constexpr std::string_view faultModesHelp =
    "none, delay=MS, refuse, http500, not-json, wrong-content-type, hang, refuse-changes, drop-changes, "
    "slow-orders=MS, slow-finish=MS (each but refuse optionally MODE@LocImpId, for one printing location)";

} // namespace sim
