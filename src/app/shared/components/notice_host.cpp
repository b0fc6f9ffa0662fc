/*
 * Runs a first-in, first-out line of notices. show appends to the queue, next moves the front
 * entry into _current and starts the single-shot timer, and a timeout or an early call ends in
 * dismiss, which advances or reports that nothing is showing.
 */
#include "app/shared/components/notice_host.h"

#include <QCoreApplication>
#include <QQmlEngine>

NoticeHost::Notice NoticeHost::successNotice()
{
    return {Kind::Success, QCoreApplication::translate("NoticeHost", "Sucesso ao salvar!"), kSuccessDurationMs, successColor()};
}

NoticeHost::Notice NoticeHost::errorNotice(const QString& message)
{
    return {Kind::Error, message, kErrorDurationMs, errorColor()};
}

NoticeHost::NoticeHost(QObject* parent) : QObject(parent)
{
    _timer.setSingleShot(true);
    connect(&_timer, &QTimer::timeout, this, &NoticeHost::dismiss);
}

NoticeHost* NoticeHost::create(QQmlEngine*, QJSEngine*)
{
    return new NoticeHost;
}

NoticeHost* NoticeHost::of(const QObject* context)
{
    QQmlEngine* engine = context ? qmlEngine(context) : nullptr;
    if (!engine)
        return nullptr;
    // qmlTypeId gives a negative id when the type is not registered, so a missing registration
    // ends as nullptr, just like a missing engine.
    const int typeId = qmlTypeId("Korvel", 1, 0, "NoticeHost");
    return typeId < 0 ? nullptr : engine->singletonInstance<NoticeHost*>(typeId);
}

void NoticeHost::show(Notice notice)
{
    _queue.push_back(std::move(notice));
    emit pendingCountChanged();
    if (!_showing)
        next();
}

void NoticeHost::dismiss()
{
    if (!_showing)
        return;
    _timer.stop();
    _showing = false;
    next();
    // When another notice follows, next has already emitted currentChanged; only an emptied queue
    // still needs the signal.
    if (!_showing)
        emit currentChanged();
}

void NoticeHost::next()
{
    if (_queue.empty())
        return;
    _current = std::move(_queue.front());
    _queue.pop_front();
    // Set before the signals, so a handler that calls show only queues its notice instead of
    // replacing this one.
    _showing = true;
    emit pendingCountChanged();
    _timer.start(_current.durationMs);
    emit currentChanged();
    emit shown(_current.kind, _current.text);
}
