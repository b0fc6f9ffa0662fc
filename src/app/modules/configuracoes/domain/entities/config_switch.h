#pragma once

#include <QString>

#include <optional>

// A configuration switch is on only when it holds "S", as written; anything else, absent
// included, is off.
[[nodiscard]] inline bool switchOn(const std::optional<QString>& value)
{
    return value && *value == QLatin1String("S");
}
