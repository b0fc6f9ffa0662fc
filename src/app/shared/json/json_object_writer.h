#pragma once

#include "app/shared/json/number.h"

#include <nlohmann/json.hpp>

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// Writes the keys of one JSON object in the order they are given. Absent scalars are written as
// null; absent nested members are left out or written as null, as each record asks.
class JsonObjectWriter final {
public:
    JsonObjectWriter() : _object(nlohmann::ordered_json::object()) {}

    void number(const char* key, const std::optional<Number>& value);
    void integer(const char* key, const std::optional<std::int64_t>& value);
    void real(const char* key, const std::optional<double>& value);
    void text(const char* key, const std::optional<QString>& value);

    // Nested record by its toJson(); absent: left out, or null when alwaysWrite.
    template <class T>
    void object(const char* key, const std::optional<T>& value, bool alwaysWrite)
    {
        if (value)
            _object[key] = value->toJson();
        else if (alwaysWrite)
            _object[key] = nullptr;
    }

    // List of records, element by element; left out when absent.
    template <class T>
    void list(const char* key, const std::optional<std::vector<T>>& value)
    {
        if (!value)
            return;
        auto array = nlohmann::ordered_json::array();
        for (const auto& element : *value)
            array.push_back(element.toJson());
        _object[key] = std::move(array);
    }

    [[nodiscard]] nlohmann::ordered_json take() { return std::move(_object); }

private:
    nlohmann::ordered_json _object;
};
