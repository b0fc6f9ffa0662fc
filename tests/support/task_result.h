#pragma once

#include <qcoro/qcorotask.h>

#include <optional>
#include <utility>

namespace testsupport {

// Runs a task to its end on a local event loop and returns its value; QCoro::waitFor needs a
// default-constructible value, which results and replies are not.
template <class T>
T resultOf(QCoro::Task<T> task)
{
    std::optional<T> out;
    QCoro::waitFor([&]() -> QCoro::Task<> { out.emplace(co_await std::move(task)); }());
    return std::move(*out);
}

} // namespace testsupport
