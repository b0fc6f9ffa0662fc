#pragma once

#include <QString>

#include <optional>

// Common base of the ways a request can fail. Carried as a value inside Result, never thrown.
class Failure {
public:
    virtual ~Failure() = default;

    [[nodiscard]] const std::optional<QString>& message() const { return _message; }

protected:
    explicit Failure(std::optional<QString> message) : _message(std::move(message)) {}

private:
    std::optional<QString> _message;
};
