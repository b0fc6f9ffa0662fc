#pragma once

#include "app/shared/json/json_decode_error.h"
#include "app/shared/json/number.h"

#include <nlohmann/json.hpp>

#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Reads the keys of one JSON object with strict kind checks. A missing key and a JSON null both
// read as absent; a value of any other kind than asked for throws JsonDecodeError.
class JsonObjectReader final {
public:
    // Throws unless the value is a JSON object.
    explicit JsonObjectReader(const nlohmann::json& object);

    // Any JSON number, kept as written (integer or real).
    [[nodiscard]] std::optional<Number> number(const char* key) const;
    // A JSON number written without fraction or exponent.
    [[nodiscard]] std::optional<std::int64_t> integer(const char* key) const;
    // A JSON number written with a fraction or an exponent.
    [[nodiscard]] std::optional<double> real(const char* key) const;
    // A JSON string.
    [[nodiscard]] std::optional<QString> text(const char* key) const;

    // A nested object decoded by T::fromJson.
    template <class T>
    [[nodiscard]] std::optional<T> object(const char* key) const
    {
        const nlohmann::json* value = find(key);
        if (!value)
            return std::nullopt;
        if (!value->is_object())
            fail(key, "an object");
        return T::fromJson(*value);
    }

    // An array whose elements are all objects, each decoded by T::fromJson, in array order.
    template <class T>
    [[nodiscard]] std::optional<std::vector<T>> list(const char* key) const
    {
        const nlohmann::json* value = find(key);
        if (!value)
            return std::nullopt;
        if (!value->is_array())
            fail(key, "a list");
        std::vector<T> out;
        out.reserve(value->size());
        for (const auto& element : *value) {
            if (!element.is_object())
                fail(key, "a list of objects");
            out.push_back(T::fromJson(element));
        }
        return out;
    }

    // The number a JSON value holds; throws when it is not a number (key names it in the error).
    [[nodiscard]] static Number toNumber(const nlohmann::json& value, const char* key);

private:
    // nullptr when the key is missing or holds null.
    [[nodiscard]] const nlohmann::json* find(const char* key) const;
    [[noreturn]] static void fail(const char* key, const char* expected);

    const nlohmann::json& _object;
};
