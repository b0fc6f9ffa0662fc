#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string_view>

// The one way we turn text from the server or the store into JSON.
//
// Replies and stored configurations are a few levels deep and rarely more than a few hundred
// kilobytes. The parser itself copes with any depth, but printing, copying or comparing a parsed
// document recurses once per level, so a hostile or broken reply nested many thousands of levels
// deep would overflow the stack long after it was accepted. Such texts, and texts too large to be
// a real reply, are refused here, before parsing, as an ordinary decode failure.
namespace jsontext {

inline constexpr std::size_t kMaxBytes = 16 * 1024 * 1024;
inline constexpr int kMaxDepth = 64;

// Throws JsonDecodeError when the text is larger than kMaxBytes, nests arrays and objects deeper
// than kMaxDepth, or is not JSON.
[[nodiscard]] nlohmann::json parse(std::string_view text);

// The deepest nesting of arrays and objects in the text, brackets inside strings aside. Stops
// counting (and returns) once it passes `limit`. Malformed text gives a number the parser then
// rejects anyway.
[[nodiscard]] int nestingDepth(std::string_view text, int limit);

} // namespace jsontext
