/*
 * Turns the keys of one JSON object into optional typed values. The getters start with find, which
 * folds a missing key and a null into nullptr, and then check the kind before converting. number
 * and integer share toNumber, and a mismatch ends in fail, which throws with the key in the
 * message.
 */
#include "app/shared/json/json_object_reader.h"

#include <QStringDecoder>

#include <limits>

// Only a reference is kept, so the JSON value must outlive the reader.
JsonObjectReader::JsonObjectReader(const nlohmann::json& object) : _object(object)
{
    if (!object.is_object())
        throw JsonDecodeError("expected a JSON object");
}

const nlohmann::json* JsonObjectReader::find(const char* key) const
{
    const auto it = _object.find(key);
    if (it == _object.end() || it->is_null())
        return nullptr;
    return &*it;
}

void JsonObjectReader::fail(const char* key, const char* expected)
{
    throw JsonDecodeError(std::string("\"") + key + "\": expected " + expected);
}

Number JsonObjectReader::toNumber(const nlohmann::json& value, const char* key)
{
    switch (value.type()) {
    case nlohmann::json::value_t::number_integer:
        return Number(value.get<std::int64_t>());
    case nlohmann::json::value_t::number_unsigned: {
        const auto u = value.get<std::uint64_t>();
        // The parser stores non-negative integers as unsigned, so a plain 5 comes this way.
        // 9223372036854775808, one past the signed maximum, is refused instead of wrapping to a
        // negative number.
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            fail(key, "a 64-bit signed integer");
        return Number(static_cast<std::int64_t>(u));
    }
    case nlohmann::json::value_t::number_float:
        return Number(value.get<double>());
    default:
        fail(key, "a number");
    }
}

std::optional<Number> JsonObjectReader::number(const char* key) const
{
    const nlohmann::json* value = find(key);
    if (!value)
        return std::nullopt;
    return toNumber(*value, key);
}

std::optional<std::int64_t> JsonObjectReader::integer(const char* key) const
{
    const nlohmann::json* value = find(key);
    if (!value)
        return std::nullopt;
    // True for signed and unsigned storage alike, but not for 2.0; toNumber then adds the range
    // check.
    if (!value->is_number_integer())
        fail(key, "an integer");
    return toNumber(*value, key).toInt();
}

std::optional<double> JsonObjectReader::real(const char* key) const
{
    const nlohmann::json* value = find(key);
    if (!value)
        return std::nullopt;
    // The mirror of integer: 2.0 and 2e0 pass, a bare 2 throws.
    if (!value->is_number_float())
        fail(key, "a real number");
    return value->get<double>();
}

std::optional<QString> JsonObjectReader::text(const char* key) const
{
    const nlohmann::json* value = find(key);
    if (!value)
        return std::nullopt;
    if (!value->is_string())
        fail(key, "a text");
    const auto& s = value->get_ref<const std::string&>();
    // QString::fromUtf8 drops a byte order mark at the start; a server text keeps every character.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return utf8.decode(QByteArrayView(s.data(), static_cast<qsizetype>(s.size())));
}
