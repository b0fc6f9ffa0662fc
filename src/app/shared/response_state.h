#pragma once

#include "app/shared/console/console.h"
#include "framework/failure.h"

#include <QObject>
#include <QString>

#include <any>
#include <memory>
#include <optional>
#include <typeinfo>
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

    // The data as the std::shared_ptr<T> it holds; nullptr when there is none. Data of another
    // type is a mistake of the caller, never "no data": it is said on the console (and stops a
    // debug build) rather than passing for an empty reply.
    template <class T>
    [[nodiscard]] std::shared_ptr<T> dataAs() const
    {
        if (!_data.has_value())
            return nullptr;
        if (const auto* held = std::any_cast<std::shared_ptr<T>>(&_data))
            return *held;
        mismatch(typeid(std::shared_ptr<T>).name());
        return nullptr;
    }
    // The reply of a SUCCESS; nullptr for any other status.
    template <class T>
    [[nodiscard]] std::shared_ptr<T> reply() const
    {
        return _status == Status::SUCCESS ? dataAs<T>() : nullptr;
    }
    // The Failure of an ERROR; nullptr for any other status.
    [[nodiscard]] std::shared_ptr<const Failure> failure() const
    {
        return _status == Status::ERROR ? dataAs<const Failure>() : nullptr;
    }

private:
    void mismatch(const char* asked) const
    {
        console::warning(kdsUi, QStringLiteral("ResponseState: data of type %1 read as %2")
                                    .arg(QString::fromLatin1(_data.type().name()), QString::fromLatin1(asked)));
        Q_ASSERT_X(false, "ResponseState::dataAs", "data read as another type");
    }

    Status _status;
    std::optional<QString> _message;
    std::any _data;
};
