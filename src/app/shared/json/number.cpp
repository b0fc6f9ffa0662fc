/*
 * Converts and compares a value held as either a 64-bit integer or a double, each method trying
 * the integer first so that it never passes through a double unless asked to.
 */
#include "app/shared/json/number.h"

#include <cmath>
#include <limits>

double Number::toDouble() const
{
    if (const auto* i = std::get_if<std::int64_t>(&_value))
        return static_cast<double>(*i);
    return std::get<double>(_value);
}

std::int64_t Number::toInt() const
{
    if (const auto* i = std::get_if<std::int64_t>(&_value))
        return *i;
    // 2.9 becomes 2 and -2.9 becomes -2. NaN and out-of-range values are handled before the cast,
    // which is undefined for them.
    const double d = std::trunc(std::get<double>(_value));
    if (std::isnan(d))
        return 0;
    // 2^63 is exactly representable; anything at or past it does not fit.
    constexpr double limit = 9223372036854775808.0;
    if (d >= limit)
        return std::numeric_limits<std::int64_t>::max();
    // Strictly below, because -2^63 itself fits.
    if (d < -limit)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(d);
}

QString Number::toText() const
{
    if (const auto* i = std::get_if<std::int64_t>(&_value))
        return QString::number(*i);
    // The JSON dump keeps a real recognisable: 2.0 gives "2.0", not "2".
    return QString::fromStdString(toJson().dump());
}

nlohmann::ordered_json Number::toJson() const
{
    if (const auto* i = std::get_if<std::int64_t>(&_value))
        return *i;
    return std::get<double>(_value);
}

// A NaN on either side gives unordered, so == is false even against itself.
std::partial_ordering operator<=>(const Number& a, const Number& b)
{
    const auto* ai = std::get_if<std::int64_t>(&a._value);
    const auto* bi = std::get_if<std::int64_t>(&b._value);
    if (ai && bi)
        return *ai <=> *bi;
    // long double holds every int64 exactly on this platform, so mixed comparisons stay exact.
    const long double x = ai ? static_cast<long double>(*ai) : static_cast<long double>(std::get<double>(a._value));
    const long double y = bi ? static_cast<long double>(*bi) : static_cast<long double>(std::get<double>(b._value));
    return x <=> y;
}
