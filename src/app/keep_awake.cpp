#include "app/keep_awake.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>

void KeepAwake::request()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    QDBusMessage inhibit = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.ScreenSaver"),
        QStringLiteral("/org/freedesktop/ScreenSaver"), QStringLiteral("org.freedesktop.ScreenSaver"),
        QStringLiteral("Inhibit"));
    inhibit << QStringLiteral("Korvel Mobile") << QStringLiteral("Painel da cozinha em uso");
    // Asynchronous: a bus without a screensaver must not hold up the first frame.
    bus.asyncCall(inhibit);
    _requested = true;
}
