#pragma once

#include <nlohmann/json.hpp>

#include <QString>

#include <compare>
#include <cstdint>
#include <variant>

// A number from the server as it was written: an integer stays a 64-bit integer, a real stays a
// double. Two numbers compare by numeric value, so an id written as 12.0 still matches 12.
class Number final {
public:
    constexpr Number() : _value(std::int64_t {0}) {}
    constexpr Number(std::int64_t value) : _value(value) {} // NOLINT: implicit on purpose
    constexpr Number(int value) : _value(std::int64_t {value}) {} // NOLINT
    constexpr Number(double value) : _value(value) {} // NOLINT

    [[nodiscard]] constexpr bool isInteger() const { return std::holds_alternative<std::int64_t>(_value); }
    [[nodiscard]] constexpr bool isReal() const { return !isInteger(); }

    [[nodiscard]] double toDouble() const;
    // Cut towards zero; reals outside the 64-bit range saturate.
    [[nodiscard]] std::int64_t toInt() const;

    // The ordinary text of the number: "102" for an integer, "20.5" or "2.0" for a real.
    [[nodiscard]] QString toText() const;
    [[nodiscard]] nlohmann::ordered_json toJson() const;

    friend bool operator==(const Number& a, const Number& b) { return (a <=> b) == 0; }
    friend std::partial_ordering operator<=>(const Number& a, const Number& b);

private:
    std::variant<std::int64_t, double> _value;
};
