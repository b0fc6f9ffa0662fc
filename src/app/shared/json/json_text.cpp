/*
 * Turns text into JSON behind two checks, size first and then nesting depth, and reports every
 * refusal, the parser's included, as a JsonDecodeError.
 */
#include "app/shared/json/json_text.h"

#include "app/shared/json/json_decode_error.h"

#include <string>

namespace jsontext {

// One pass without recursion or allocation. {"a":[1]} gives 2; with limit 64 the 65th open level
// returns 65 at once.
int nestingDepth(std::string_view text, int limit)
{
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            // The character after a backslash is skipped, so the quote in "a\"[" does not end the
            // string and its bracket is not counted.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        switch (c) {
        case '"':
            inString = true;
            break;
        case '[':
        case '{':
            if (++depth > deepest) {
                deepest = depth;
                if (deepest > limit)
                    return deepest;
            }
            break;
        case ']':
        case '}':
            // Unbalanced closers are the parser's to reject; never let them hide later openers.
            if (depth > 0)
                --depth;
            break;
        default:
            break;
        }
    }
    return deepest;
}

nlohmann::json parse(std::string_view text)
{
    if (text.size() > kMaxBytes)
        throw JsonDecodeError("JSON text too large: " + std::to_string(text.size()) + " bytes");
    // The count stops just past the limit, so the message names the limit and not the real depth.
    if (nestingDepth(text, kMaxDepth) > kMaxDepth)
        throw JsonDecodeError("JSON nested deeper than " + std::to_string(kMaxDepth) + " levels");
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        throw JsonDecodeError(e.what());
    }
}

} // namespace jsontext
