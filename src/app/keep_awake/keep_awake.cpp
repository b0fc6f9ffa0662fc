/*
 * Keeps the screen on by two independent routes, the session bus and X11. Each is set up by the
 * first request that finds it reachable; later requests try only a route still without its object,
 * so repeated calls do not pile up inhibitions.
 */
#include "app/keep_awake/keep_awake.h"

#include "app/keep_awake/dbus_screen_saver_inhibitor.h"
#include "app/keep_awake/x11_screen_saver_suspender.h"

#include <QDBusConnection>

KeepAwake::KeepAwake(QObject* parent) : QObject(parent) {}

KeepAwake::~KeepAwake() = default;

void KeepAwake::request()
{
    _requested = true;
    if (!_desktop) {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (bus.isConnected()) {
            _desktop = new DBusScreenSaverInhibitor(bus, this);
            _desktop->inhibit(QStringLiteral("Korvel Mobile"), QStringLiteral("Painel da cozinha em uso"));
        }
    }
    if (!_x11) {
        if (void* display = X11ScreenSaverSuspender::applicationDisplay())
            _x11 = std::make_unique<X11ScreenSaverSuspender>(display);
    }
}

bool KeepAwake::x11Suspended() const
{
    return _x11 && _x11->active();
}
