#pragma once

#include "app/shared/json/json_decode_error.h"
#include "app/shared/json/json_object_reader.h"
#include "app/shared/json/json_object_writer.h"
#include "app/shared/json/number.h"

#include <nlohmann/json.hpp>

#include <QString>
#include <QStringView>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

// A record's JSON keys, described once. A record lists its fields in one table, in the order the
// server writes them; decoding and encoding both walk that table, so a key cannot be read under one
// name and written under another, and toJson writes the keys in table order.
//
// How a field's value is read and written follows its member's type:
//   std::optional<Number>               any JSON number, kept integer or real as written
//   std::optional<std::int64_t>         a number written without fraction or exponent
//   std::optional<double>               a number written with a fraction or an exponent
//   std::optional<QString>              a JSON string
//   std::optional<Record>               a nested object (Record::fromJson, Record::toJson)
//   std::optional<std::vector<Record>>  a list of objects, each a Record
// A missing key and a JSON null both read as absent. When writing, an absent scalar or nested
// object is written as null, an absent list is left out.
namespace jsonfields {

namespace detail {
template <class T>
struct ListOf : std::false_type {};
template <class E>
struct ListOf<std::vector<E>> : std::true_type {
    using Element = E;
};

template <class T>
[[nodiscard]] std::optional<T> read(const JsonObjectReader& in, const char* key)
{
    if constexpr (std::is_same_v<T, Number>)
        return in.number(key);
    else if constexpr (std::is_same_v<T, std::int64_t>)
        return in.integer(key);
    else if constexpr (std::is_same_v<T, double>)
        return in.real(key);
    else if constexpr (std::is_same_v<T, QString>)
        return in.text(key);
    else if constexpr (ListOf<T>::value)
        return in.list<typename ListOf<T>::Element>(key);
    else
        return in.object<T>(key);
}

template <class T>
void write(JsonObjectWriter& out, const char* key, const std::optional<T>& value, bool nullWhenAbsent)
{
    if constexpr (std::is_same_v<T, Number>)
        out.number(key, value);
    else if constexpr (std::is_same_v<T, std::int64_t>)
        out.integer(key, value);
    else if constexpr (std::is_same_v<T, double>)
        out.real(key, value);
    else if constexpr (std::is_same_v<T, QString>)
        out.text(key, value);
    else if constexpr (ListOf<T>::value)
        out.list(key, value);
    else
        out.object(key, value, nullWhenAbsent);
}

// The value decoding gives a missing key, in the member's type.
template <class T, class D>
[[nodiscard]] T fallbackValue(const D& fallback)
{
    if constexpr (std::is_same_v<T, QString>)
        return QStringView(fallback).toString();
    else
        return T(fallback);
}
} // namespace detail

// Nothing: the key has no default and stays absent when missing.
struct NoDefault final {};

// How a field departs from what its member's type says.
enum class Rule {
    AsTyped,
    // A real member that takes any JSON number, integers too (the display configuration's sizes).
    AnyNumber,
    // A nested object left out of toJson when absent, instead of written as null.
    OmittedWhenAbsent,
};

// One key and the member that holds it. `fallback` is decoding's value for a missing key.
template <class Record, class T, class Default = NoDefault>
struct Field final {
    const char* key;
    std::optional<T> Record::*member;
    Rule rule = Rule::AsTyped;
    Default fallback {};

    void read(const JsonObjectReader& in, Record& record) const
    {
        std::optional<T> value;
        if constexpr (std::is_same_v<T, double>) {
            if (rule == Rule::AnyNumber) {
                if (const auto number = in.number(key))
                    value = number->toDouble();
            } else {
                value = detail::read<T>(in, key);
            }
        } else {
            value = detail::read<T>(in, key);
        }
        if constexpr (!std::is_same_v<Default, NoDefault>) {
            if (!value)
                value = detail::fallbackValue<T>(fallback);
        }
        record.*member = std::move(value);
    }

    void write(JsonObjectWriter& out, const Record& record) const
    {
        detail::write(out, key, record.*member, rule != Rule::OmittedWhenAbsent);
    }
};

// A key that must be present, held by a plain member.
template <class Record, class T>
struct RequiredField final {
    const char* key;
    T Record::*member;

    void read(const JsonObjectReader& in, Record& record) const
    {
        std::optional<T> value = detail::read<T>(in, key);
        if (!value)
            throw JsonDecodeError(std::string("\"") + key + "\": required");
        record.*member = std::move(*value);
    }

    void write(JsonObjectWriter& out, const Record& record) const
    {
        detail::write(out, key, std::optional<T>(record.*member), true);
    }
};

// A text key that is checked like any other and then dropped: the record keeps nothing of it and
// toJson does not write it.
struct CheckedText final {
    const char* key;

    template <class Record>
    void read(const JsonObjectReader& in, Record&) const
    {
        (void)in.text(key);
    }

    template <class Record>
    void write(JsonObjectWriter&, const Record&) const
    {
    }
};

template <class Record, class T>
[[nodiscard]] constexpr Field<Record, T> field(const char* key, std::optional<T> Record::*member)
{
    return {key, member};
}

template <class Record, class T, class Default>
[[nodiscard]] constexpr Field<Record, T, Default> field(
    const char* key, std::optional<T> Record::*member, Default fallback)
{
    return {key, member, Rule::AsTyped, fallback};
}

// Any JSON number, read into a real member.
template <class Record>
[[nodiscard]] constexpr Field<Record, double> anyNumber(const char* key, std::optional<double> Record::*member)
{
    return {key, member, Rule::AnyNumber};
}

template <class Record>
[[nodiscard]] constexpr Field<Record, double, double> anyNumber(
    const char* key, std::optional<double> Record::*member, double fallback)
{
    return {key, member, Rule::AnyNumber, fallback};
}

template <class Record, class T>
[[nodiscard]] constexpr Field<Record, T> omittedWhenAbsent(const char* key, std::optional<T> Record::*member)
{
    return {key, member, Rule::OmittedWhenAbsent};
}

template <class Record, class T>
[[nodiscard]] constexpr RequiredField<Record, T> required(const char* key, T Record::*member)
{
    return {key, member};
}

[[nodiscard]] constexpr CheckedText checkedText(const char* key)
{
    return {key};
}

// Builds a record from a JSON object, field by field in table order. Throws JsonDecodeError when
// the value is not an object or a field holds a value of the wrong kind.
template <class Record, class... Fields>
[[nodiscard]] Record decode(const nlohmann::json& json, const std::tuple<Fields...>& fields)
{
    const JsonObjectReader in(json);
    Record record;
    std::apply([&](const auto&... f) { (f.read(in, record), ...); }, fields);
    return record;
}

// The record's JSON object, its keys in table order.
template <class Record, class... Fields>
[[nodiscard]] nlohmann::ordered_json encode(const Record& record, const std::tuple<Fields...>& fields)
{
    JsonObjectWriter out;
    std::apply([&](const auto&... f) { (f.write(out, record), ...); }, fields);
    return out.take();
}

} // namespace jsonfields
