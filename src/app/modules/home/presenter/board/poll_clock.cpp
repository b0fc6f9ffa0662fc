/*
 * Drives polling from one coarse timer and reports each tick through ticked(), polled or not.
 */
#include "app/modules/home/presenter/board/poll_clock.h"

PollClock::PollClock(std::function<bool()> topmost, std::function<void(std::chrono::milliseconds period)> poll,
    QObject* parent)
    : QObject(parent), _topmost(std::move(topmost)), _poll(std::move(poll))
{
    _timer.setTimerType(Qt::CoarseTimer);
    connect(&_timer, &QTimer::timeout, this, &PollClock::onTick);
}

void PollClock::start(int intervalMs)
{
    _timer.start(intervalMs);
    emit intervalChanged();
}

void PollClock::stop()
{
    if (!_timer.isActive())
        return;
    _timer.stop();
    emit intervalChanged();
}

void PollClock::onTick()
{
    // Asked once, so that the poll and the signal agree even if the poll changes which page is on
    // top.
    const bool topmost = _topmost();
    if (topmost)
        _poll(std::chrono::milliseconds(_timer.interval()));
    emit ticked(topmost);
}
