#pragma once

#include "app/shared/json/json_decode_error.h"
#include "app/shared/json/json_text.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

// Shared steps of the decoder fuzzers. Each target feeds bytes through the same path as the
// application (parse with the shared limits, insist on an object, decode the record) and then
// checks properties that must hold for every input the decoder accepts.
namespace fuzzsupport {

inline std::string_view textOf(const std::uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

// A reply body as the HTTP client and the data sources take it: parsed with the shared limits and
// accepted only as an object. Nothing when the application would fail the request there.
inline std::optional<nlohmann::json> replyObject(const std::uint8_t* data, std::size_t size)
{
    try {
        nlohmann::json document = jsontext::parse(textOf(data, size));
        if (!document.is_object())
            return std::nullopt;
        return document;
    } catch (const JsonDecodeError&) {
        return std::nullopt;
    }
}

[[noreturn]] inline void broken(const char* what, const std::string& detail)
{
    std::fprintf(stderr, "property broken: %s\n%s\n", what, detail.c_str());
    std::abort();
}

// Decodes the object with Record::fromJson; a JsonDecodeError is the documented way to refuse and
// ends the case. An accepted record must survive toJson -> text -> fromJson -> toJson unchanged,
// as the records are written back to JSON (and the order items turned into products that way).
template <class Record>
std::optional<Record> decodeAndRoundTrip(const nlohmann::json& object)
{
    std::optional<Record> record;
    try {
        record = Record::fromJson(object);
    } catch (const JsonDecodeError&) {
        return std::nullopt;
    }
    const std::string first = record->toJson().dump();
    Record again;
    try {
        again = Record::fromJson(jsontext::parse(first));
    } catch (const JsonDecodeError& e) {
        broken("a record's own JSON does not decode again", first + "\n" + e.what());
    }
    const std::string second = again.toJson().dump();
    if (first != second)
        broken("a record changes on a round trip through its JSON", first + "\n" + second);
    return record;
}

} // namespace fuzzsupport
