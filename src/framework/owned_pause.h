#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <coroutine>
#include <memory>

// A pause inside a coroutine that belongs to an object: the coroutine resumes when the time is up,
// or at once when the owner goes first. A plain timer pause would leave the suspended coroutine
// (and all it holds) behind for good when its owner is destroyed during the pause. After the
// pause the coroutine checks its owner as it does after any wait.
//
//     QPointer<Bloc> self(this);
//     co_await OwnedPause(this, 800ms);
//     if (!self)
//         co_return;
class OwnedPause final {
public:
    OwnedPause(QObject* owner, std::chrono::milliseconds pause) : _owner(owner), _pause(pause) {}

    [[nodiscard]] bool await_ready() const noexcept { return _owner.isNull(); }

    void await_suspend(std::coroutine_handle<> waiting)
    {
        // The timer is the owner's child, so it goes with the owner; whichever comes first, the
        // timeout or the timer going, resumes the coroutine, and only once.
        auto* timer = new QTimer(_owner.data());
        timer->setSingleShot(true);
        // A coarse timer may end a pause up to 5 % early (the loading logo's second at 950 ms).
        timer->setTimerType(Qt::PreciseTimer);
        auto resumed = std::make_shared<bool>(false);
        auto resume = [waiting, resumed] {
            if (*resumed)
                return;
            *resumed = true;
            waiting.resume();
        };
        QObject::connect(timer, &QObject::destroyed, resume);
        QObject::connect(timer, &QTimer::timeout, timer, [timer, resume] {
            timer->deleteLater();
            resume();
        });
        timer->start(_pause);
    }

    void await_resume() const noexcept {}

private:
    QPointer<QObject> _owner;
    std::chrono::milliseconds _pause;
};
