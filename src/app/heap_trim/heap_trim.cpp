/*
 * On glibc, a repeating timer hands free heap memory back to the system; elsewhere it never
 * starts.
 */
#include "app/heap_trim/heap_trim.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

HeapTrim::HeapTrim(QObject* parent)
    : QObject(parent)
{
#if defined(__GLIBC__)
    _timer.setInterval(kIntervalMs);
    connect(&_timer, &QTimer::timeout, this, [] { malloc_trim(0); });
    _timer.start();
#endif
}
