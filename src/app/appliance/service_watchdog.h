#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <functional>

class QQuickWindow;

// Tells systemd that the display is alive, through libsystemd's notify socket (NOTIFY_SOCKET; without
// one it does nothing): READY=1 once the window's first frame is drawn, then WATCHDOG=1 with a
// STATUS= line every third of the watchdog's period (WATCHDOG_USEC). The pings come from a timer on
// the GUI thread, so a blocked GUI thread sends none; and a ping is held back when the scene graph
// drew nothing since the last one although a frame was asked for then, so a render that stopped
// is not taken for a live screen either. systemd then restarts the kiosk.
//
// Under the kiosk the display is cage's child, not the unit's main process: the unit allows
// notifications from every process (NotifyAccess=all), and WATCHDOG_PID, which names cage, is not
// taken to mean that the watchdog is someone else's.
class ServiceWatchdog final : public QObject {
    Q_OBJECT

public:
    // `status`: the STATUS= line, asked at every ping.
    ServiceWatchdog(QQuickWindow& window, std::function<QString()> status, QObject* parent = nullptr);

    // A notify socket was given.
    [[nodiscard]] bool active() const { return _active; }
    // Time between pings; zero while systemd watches nothing (only READY=1 and the status then).
    [[nodiscard]] std::chrono::milliseconds pingInterval() const { return _pingInterval; }

    // The watchdog period systemd gives in WATCHDOG_USEC; zero when absent or unreadable.
    [[nodiscard]] static std::chrono::microseconds watchdogPeriod(const QByteArray& usec);

private:
    void firstFrame();
    void beat();
    void send(const QString& message);

    QPointer<QQuickWindow> _window;
    std::function<QString()> _status;
    bool _active = false;
    bool _ready = false;
    std::chrono::milliseconds _pingInterval {0};
    // Frames the scene graph has swapped (counted on the render thread).
    std::atomic<quint64> _frames {0};
    quint64 _framesAtBeat = 0;
    // A frame was asked for at the last beat, so one should have come since.
    bool _frameDue = false;
    bool _stallSaid = false;
    QTimer _timer;
};
