#pragma once

#include <QString>

// The kiosk unit leaves this file in the service's state directory ($STATE_DIRECTORY) when systemd
// stopped the last run because its watchdog went silent (ExecStopPost, SERVICE_RESULT=watchdog).
// The next run takes it, once, to tell the kitchen that the display restarted itself.
namespace restart_marker {

inline constexpr const char* kFileName = "watchdog-restart";

// True when the marker was there; it is removed either way, so one restart is told once. An empty
// directory (no state directory: not under the kiosk unit) finds nothing.
[[nodiscard]] bool take(const QString& stateDirectory);

} // namespace restart_marker
