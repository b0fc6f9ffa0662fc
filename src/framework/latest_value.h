#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>

// Ends a listener's subscription when destroyed (or on cancel()).
class Subscription final {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : _cancel(std::move(cancel)) {}
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& other) noexcept : _cancel(std::exchange(other._cancel, {})) {}
    Subscription& operator=(Subscription&& other) noexcept
    {
        if (this != &other) {
            cancel();
            _cancel = std::exchange(other._cancel, {});
        }
        return *this;
    }
    ~Subscription() { cancel(); }

    void cancel()
    {
        if (_cancel)
            std::exchange(_cancel, {})();
    }

private:
    std::function<void()> _cancel;
};

// Keeps the last published value, replays it to every new listener at once and delivers every
// later publication, the same object again included. Listeners are called synchronously, in the
// order they subscribed.
template <class T>
class LatestValue final {
public:
    using Listener = std::function<void(const T&)>;

    LatestValue() : _state(std::make_shared<State>()) {}
    explicit LatestValue(T initial) : LatestValue() { _state->value = std::move(initial); }
    LatestValue(const LatestValue&) = delete;
    LatestValue& operator=(const LatestValue&) = delete;

    [[nodiscard]] Subscription listen(Listener listener)
    {
        if (_state->closed)
            return {};
        const auto id = _state->nextId++;
        _state->listeners.emplace(id, std::move(listener));
        std::weak_ptr<State> weak = _state;
        Subscription subscription([weak, id] {
            if (auto state = weak.lock())
                state->listeners.erase(id);
        });
        if (_state->value) {
            // Copy: the listener may publish or unsubscribe while it runs.
            const T current = *_state->value;
            if (auto it = _state->listeners.find(id); it != _state->listeners.end())
                it->second(current);
        }
        return subscription;
    }

    void add(T value)
    {
        if (_state->closed)
            return;
        _state->value = std::move(value);
        const T published = *_state->value;
        const auto until = _state->nextId;
        // Walk by id so listeners that unsubscribe (or subscribe) during delivery are safe.
        for (auto it = _state->listeners.begin(); it != _state->listeners.end() && it->first < until;) {
            const auto id = it->first;
            auto listener = it->second;
            listener(published);
            it = _state->listeners.upper_bound(id);
        }
    }

    [[nodiscard]] const std::optional<T>& value() const { return _state->value; }
    [[nodiscard]] bool hasValue() const { return _state->value.has_value(); }
    [[nodiscard]] bool isClosed() const { return _state->closed; }

    void close()
    {
        _state->closed = true;
        _state->listeners.clear();
    }

private:
    struct State {
        std::optional<T> value;
        std::map<unsigned long long, Listener> listeners;
        unsigned long long nextId = 0;
        bool closed = false;
    };
    std::shared_ptr<State> _state;
};
