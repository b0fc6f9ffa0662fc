/*
 * Sends one Inhibit call and turns its reply into a state, with a cookie on success or an error
 * text on failure. The state goes from Idle through Waiting to one of two ends and never back, so
 * each object asks once. Both ends emit finished after those details are set.
 */
#include "app/keep_awake/dbus_screen_saver_inhibitor.h"

#include "app/shared/console/console.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

DBusScreenSaverInhibitor::DBusScreenSaverInhibitor(QDBusConnection bus, QObject* parent)
    : QObject(parent), _bus(std::move(bus))
{
}

void DBusScreenSaverInhibitor::inhibit(const QString& application, const QString& reason)
{
    if (_state != State::Idle)
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.ScreenSaver"),
        QStringLiteral("/org/freedesktop/ScreenSaver"), QStringLiteral("org.freedesktop.ScreenSaver"),
        QStringLiteral("Inhibit"));
    call << application << reason;
    _state = State::Waiting;
    // Asynchronous: a slow screen saver must not hold up the first frame.
    auto* watcher = new QDBusPendingCallWatcher(_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* finishedCall) {
        // Deleted later through the event loop, because the watcher is still emitting its signal
        // and is read just below.
        finishedCall->deleteLater();
        const QDBusPendingReply<uint> reply = *finishedCall;
        // Also true when the reply does not carry a uint.
        if (reply.isError()) {
            _state = State::Failed;
            _failure = reply.error().name() + QStringLiteral(": ") + reply.error().message();
            console::warning(kdsUi,
                QStringLiteral("korvel-kds: the desktop's screen saver was not inhibited (%1); the screen may blank")
                    .arg(_failure));
        } else {
            _state = State::Inhibited;
            _cookie = reply.value();
        }
        emit finished();
    });
}
