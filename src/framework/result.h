/*
 * Stores exactly one of two alternatives, the failure at index 0 or the value at index 1. Check
 * isSuccess() before reading either side, since std::get throws std::bad_variant_access for the
 * one not held.
 */
#pragma once

#include "framework/failure.h"

#include <memory>
#include <utility>
#include <variant>

// Either the decoded reply or a Failure. A plain value: nothing here throws on the happy path.
template <class T>
class Result final {
public:
    static Result success(T value) { return Result(std::in_place_index<1>, std::move(value)); }
    static Result failure(std::shared_ptr<const Failure> failure)
    {
        return Result(std::in_place_index<0>, std::move(failure));
    }

    [[nodiscard]] bool isSuccess() const { return _value.index() == 1; }
    [[nodiscard]] const T& value() const { return std::get<1>(_value); }
    [[nodiscard]] T& value() { return std::get<1>(_value); }
    [[nodiscard]] const std::shared_ptr<const Failure>& failure() const { return std::get<0>(_value); }

private:
    template <std::size_t I, class V>
    Result(std::in_place_index_t<I> tag, V&& v) : _value(tag, std::forward<V>(v)) {}

    // Built and read by index, so both alternatives stay distinct even if T is the same pointer
    // type.
    std::variant<std::shared_ptr<const Failure>, T> _value;
};
