/*
 * Slides an item in from a horizontal distance to x 0, after a delay. componentComplete places the
 * item at the full distance and starts the clock; each tick goes through advance() and offsetAt()
 * to setOffset(), which moves x.
 */
#include "app/modules/home/presenter/grid/entry_slide.h"

#include <QEasingCurve>

#include <algorithm>

class EntrySlide::Clock final : public QAbstractAnimation {
public:
    explicit Clock(EntrySlide& slide) : _slide(slide) {}
    int duration() const override { return std::max(0, _slide._delay) + std::max(0, _slide._duration); }

protected:
    void updateCurrentTime(int elapsed) override { _slide.advance(elapsed); }
    // sliding() reads the clock's state, so each change of that state has to be announced here.
    void updateState(State newState, State oldState) override
    {
        QAbstractAnimation::updateState(newState, oldState);
        emit _slide.slidingChanged();
    }

private:
    EntrySlide& _slide;
};

EntrySlide::EntrySlide(QQuickItem* parent) : QQuickItem(parent), _clock(std::make_unique<Clock>(*this)) {}

// The clock goes with the item, unregistered from the animation timer without telling anyone.
EntrySlide::~EntrySlide() = default;

void EntrySlide::setDelay(int delay)
{
    if (delay == _delay)
        return;
    _delay = delay;
    emit delayChanged();
}

void EntrySlide::setDistance(qreal distance)
{
    if (distance == _distance)
        return;
    // Compared before _distance changes: an item resting at the old distance moves to the new one.
    // A running slide takes it up at its next tick.
    const bool waiting = _offset == _distance;
    _distance = distance;
    emit distanceChanged();
    if (waiting && _clock->state() != QAbstractAnimation::Running)
        setOffset(distance);
}

void EntrySlide::setDuration(int duration)
{
    if (duration == _duration)
        return;
    _duration = duration;
    emit durationChanged();
}

bool EntrySlide::sliding() const
{
    return _clock && _clock->state() == QAbstractAnimation::Running;
}

qreal EntrySlide::offsetAt(int elapsed, int delay, int duration, qreal distance)
{
    if (elapsed < delay)
        return distance;
    if (duration <= 0 || elapsed >= delay + duration)
        return 0;
    // The standard ease: cubic Bézier (0.25, 0.1) (0.25, 1.0).
    static const QEasingCurve ease = [] {
        QEasingCurve curve(QEasingCurve::BezierSpline);
        curve.addCubicBezierSegment(QPointF(0.25, 0.1), QPointF(0.25, 1.0), QPointF(1.0, 1.0));
        return curve;
    }();
    // With delay 100, duration 200 and distance 40, the offset is 40 until 100 ms, about 8 at 200
    // ms, where the ease is already near 0.8, and 0 from 300 ms.
    return distance * (1 - ease.valueForProgress(qreal(elapsed - delay) / duration));
}

void EntrySlide::componentComplete()
{
    QQuickItem::componentComplete();
    setOffset(_distance);
    _clock->start();
}

void EntrySlide::advance(int elapsed)
{
    setOffset(offsetAt(elapsed, std::max(0, _delay), _duration, _distance));
}

void EntrySlide::setOffset(qreal offset)
{
    // x is checked too, so that an item moved by something else is put back even when the offset
    // is unchanged.
    if (offset == _offset && x() == offset)
        return;
    _offset = offset;
    setX(offset);
    emit offsetChanged();
}
