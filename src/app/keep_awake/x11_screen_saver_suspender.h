#pragma once

// Holds a bare X server's screen saver and DPMS blanking off while it lives (MIT-SCREEN-SAVER
// suspend, which the server also ends when our connection closes). Only for the xcb platform:
// elsewhere there is no X connection to ask through.
class X11ScreenSaverSuspender final {
public:
    // display: Xlib's Display of the running application, or null.
    explicit X11ScreenSaverSuspender(void* display);
    ~X11ScreenSaverSuspender();
    X11ScreenSaverSuspender(const X11ScreenSaverSuspender&) = delete;
    X11ScreenSaverSuspender& operator=(const X11ScreenSaverSuspender&) = delete;

    // False when the server has no MIT-SCREEN-SAVER 1.1 (nothing was suspended).
    [[nodiscard]] bool active() const { return _active; }

    // The application's X display on the xcb platform; null on any other platform.
    [[nodiscard]] static void* applicationDisplay();

private:
    void* _display;
    bool _active = false;
};
