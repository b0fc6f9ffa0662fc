#include "app/frame_incubation.h"

#include <QQmlEngine>

FrameIncubation::FrameIncubation(int sliceMs, QObject* parent) : QObject(parent), _sliceMs(sliceMs)
{
    // A zero timer: the window's pending frame and input are handled before the next slice.
    _next.setSingleShot(true);
    _next.setInterval(0);
    connect(&_next, &QTimer::timeout, this, &FrameIncubation::slice);
}

FrameIncubation::~FrameIncubation()
{
    if (QQmlEngine* engine = this->engine())
        engine->setIncubationController(nullptr);
}

void FrameIncubation::incubatingObjectCountChanged(int count)
{
    if (count > 0 && !_next.isActive())
        _next.start();
}

void FrameIncubation::slice()
{
    incubateFor(_sliceMs);
    if (incubatingObjectCount() > 0)
        _next.start();
}
