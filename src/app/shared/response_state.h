#pragma once

#include <QObject>
#include <QString>

#include <any>
#include <memory>
#include <optional>
#include <utility>

// What a state object publishes about one request: its status, an optional message and, once it
// has ended, the reply (SUCCESS) or the Failure (ERROR) as data.
class ResponseState final {
    Q_GADGET

public:
    enum class Status { NON, LOADING, SUCCESS, ERROR };
    Q_ENUM(Status)

    explicit ResponseState(Status status, std::optional<QString> message = std::nullopt, std::any data = {})
        : _status(status), _message(std::move(message)), _data(std::move(data))
    {
    }

    [[nodiscard]] Status status() const { return _status; }
    [[nodiscard]] const std::optional<QString>& message() const { return _message; }
    [[nodiscard]] const std::any& data() const { return _data; }
    [[nodiscard]] bool hasData() const { return _data.has_value(); }

    // The data when it holds a std::shared_ptr<T>; nullptr otherwise.
    template <class T>
    [[nodiscard]] std::shared_ptr<T> dataAs() const
    {
        if (const auto* held = std::any_cast<std::shared_ptr<T>>(&_data))
            return *held;
        return nullptr;
    }

private:
    Status _status;
    std::optional<QString> _message;
    std::any _data;
};
