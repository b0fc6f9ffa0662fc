#include "app/keep_awake/x11_screen_saver_suspender.h"

#include "app/shared/console/console.h"

#include <QGuiApplication>

// Xlib after Qt: its macros (Bool, None, Status...) would clash with Qt's names.
#include <X11/Xlib.h>
#include <X11/extensions/dpms.h>
#include <X11/extensions/scrnsaver.h>

void* X11ScreenSaverSuspender::applicationDisplay()
{
#if QT_CONFIG(xcb)
    // Other platforms (offscreen among them) may still answer the X11 interface, with no display.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
#else
    return nullptr;
#endif
}

X11ScreenSaverSuspender::X11ScreenSaverSuspender(void* display) : _display(display)
{
    auto* dpy = static_cast<Display*>(_display);
    if (!dpy)
        return;
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    if (!XScreenSaverQueryExtension(dpy, &eventBase, &errorBase) || !XScreenSaverQueryVersion(dpy, &major, &minor)
        || major < 1 || (major == 1 && minor < 1)) {
        console::warning(kdsUi, QStringLiteral("korvel-kds: this X server cannot suspend its screen saver; the screen may blank"));
        return;
    }
    // Suspending stops the saver and DPMS timers but wakes neither: a screen already blank is
    // brought back by hand.
    XScreenSaverSuspend(dpy, True);
    XResetScreenSaver(dpy);
    int dpmsEvent = 0;
    int dpmsError = 0;
    if (DPMSQueryExtension(dpy, &dpmsEvent, &dpmsError) && DPMSCapable(dpy)) {
        CARD16 level = DPMSModeOn;
        BOOL enabled = False;
        if (DPMSInfo(dpy, &level, &enabled) && enabled && level != DPMSModeOn)
            DPMSForceLevel(dpy, DPMSModeOn);
    }
    XFlush(dpy);
    _active = true;
}

X11ScreenSaverSuspender::~X11ScreenSaverSuspender()
{
    if (!_active)
        return;
    auto* dpy = static_cast<Display*>(_display);
    XScreenSaverSuspend(dpy, False);
    XFlush(dpy);
}
