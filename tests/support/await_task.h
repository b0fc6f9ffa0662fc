#pragma once

#include <qcoro/qcorotask.h>

#include <optional>
#include <utility>

namespace testsupport {

// Runs a task to completion on a nested event loop and returns its value. Unlike QCoro::waitFor,
// works for values that have no default constructor.
template <class T>
T awaitTask(QCoro::Task<T> task)
{
    std::optional<T> out;
    QCoro::waitFor([&]() -> QCoro::Task<> { out.emplace(co_await std::move(task)); }());
    return std::move(*out);
}

} // namespace testsupport
