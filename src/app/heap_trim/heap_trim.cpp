#include "app/heap_trim/heap_trim.h"

#include <QJSEngine>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

HeapTrim::HeapTrim(QJSEngine* engine, QObject* parent, std::chrono::milliseconds interval)
    : QObject(parent), _engine(engine)
{
    _timer.setInterval(interval);
    connect(&_timer, &QTimer::timeout, this, &HeapTrim::trim);
    _timer.start();
}

void HeapTrim::trim()
{
    // First the engine, so the C library also gets back what the collected objects held.
    if (_engine)
        _engine->collectGarbage();
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
