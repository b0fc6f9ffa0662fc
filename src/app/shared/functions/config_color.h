#pragma once

#include "app/shared/functions/argb.h"

#include <QString>

#include <optional>

// The colour drawn where the display configuration lacks a colour or carries one that is not
// hexadecimal: Material grey 500, light enough for black text and plainly "not configured".
inline constexpr Argb kFallbackConfigColor = 0xFF9E9E9Eu;

// A configuration colour: the text is read as the hexadecimal number "0xFF" + text and the colour is
// its low 32 bits, so six digits RRGGBB come out opaque. Nothing when the text has a character that is
// not a hexadecimal digit.
[[nodiscard]] std::optional<Argb> parseConfigColor(const QString& text);

// The configured colour, or kFallbackConfigColor when it is absent or malformed.
[[nodiscard]] Argb configColorOr(const std::optional<QString>& text);
