#pragma once

#include "framework/latest_value.h"

#include <QTest>

#include <functional>
#include <utility>

namespace testsupport {

// Counts what a stream publishes from now on: the value it replays to a new listener is not a
// publication. An optional callback runs at each one, in publication order.
template <class T>
class Publications final {
public:
    explicit Publications(LatestValue<T>& stream, std::function<void(const T&)> onEach = {})
        : _skipReplay(stream.hasValue()), _onEach(std::move(onEach))
    {
        _subscription = stream.listen([this](const T& value) {
            if (std::exchange(_skipReplay, false))
                return;
            ++_count;
            if (_onEach)
                _onEach(value);
        });
    }
    Publications(const Publications&) = delete;
    Publications& operator=(const Publications&) = delete;

    [[nodiscard]] int count() const { return _count; }
    void clear() { _count = 0; }
    // Waits until one more publication arrives; false when none comes in time.
    [[nodiscard]] bool wait(int timeoutMs = 5000)
    {
        const int before = _count;
        return QTest::qWaitFor([&] { return _count > before; }, timeoutMs);
    }

private:
    bool _skipReplay;
    int _count = 0;
    std::function<void(const T&)> _onEach;
    Subscription _subscription;
};

} // namespace testsupport
