#pragma once

#include <QObject>

#include <memory>

class DBusScreenSaverInhibitor;
class X11ScreenSaverSuspender;

// Keeps the kitchen screen on wherever the display runs: a desktop session's screen saver is asked
// over D-Bus, a bare X server's screen saver and DPMS are suspended. Under the kiosk compositor
// nothing blanks on its own. Without a session bus or an X server there is nobody to ask, and that
// is fine.
class KeepAwake final : public QObject {
public:
    explicit KeepAwake(QObject* parent = nullptr);
    ~KeepAwake() override;

    // Requested at every build of the root display; held until the application ends.
    void request();
    [[nodiscard]] bool requested() const { return _requested; }
    [[nodiscard]] const DBusScreenSaverInhibitor* desktopInhibitor() const { return _desktop; }
    [[nodiscard]] bool x11Suspended() const;

private:
    bool _requested = false;
    DBusScreenSaverInhibitor* _desktop = nullptr;
    std::unique_ptr<X11ScreenSaverSuspender> _x11;
};
