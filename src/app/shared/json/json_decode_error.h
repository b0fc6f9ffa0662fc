#pragma once

#include <stdexcept>
#include <string>

// A reply or document that does not have the shape we expect. The whole decode is abandoned.
class JsonDecodeError final : public std::runtime_error {
public:
    explicit JsonDecodeError(const std::string& what) : std::runtime_error(what) {}
};
