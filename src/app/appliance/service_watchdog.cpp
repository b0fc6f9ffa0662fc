#include "app/appliance/service_watchdog.h"

#include "app/shared/console/console.h"

#include <QQuickWindow>

#include <systemd/sd-daemon.h>

namespace {
// Without a watchdog, the status line still follows the display.
constexpr std::chrono::milliseconds kStatusOnlyInterval {10000};
constexpr std::chrono::milliseconds kShortestInterval {50};
} // namespace

std::chrono::microseconds ServiceWatchdog::watchdogPeriod(const QByteArray& usec)
{
    bool ok = false;
    const qulonglong value = usec.trimmed().toULongLong(&ok);
    return ok ? std::chrono::microseconds(value) : std::chrono::microseconds(0);
}

ServiceWatchdog::ServiceWatchdog(QQuickWindow& window, std::function<QString()> status, QObject* parent)
    : QObject(parent), _window(&window), _status(std::move(status))
{
    _active = !qEnvironmentVariableIsEmpty("NOTIFY_SOCKET");
    if (!_active)
        return;
    const auto period = watchdogPeriod(qgetenv("WATCHDOG_USEC"));
    if (period.count() > 0) {
        // A third of the period: one late tick still leaves a ping in time.
        _pingInterval = std::max(kShortestInterval, std::chrono::duration_cast<std::chrono::milliseconds>(period / 3));
    }
    // frameSwapped comes from the render thread on a threaded render loop: counted there, the
    // first one handed to the GUI thread.
    connect(&window, &QQuickWindow::frameSwapped, this, [this] { ++_frames; }, Qt::DirectConnection);
    connect(&window, &QQuickWindow::frameSwapped, this, &ServiceWatchdog::firstFrame, Qt::QueuedConnection);
    _timer.setInterval(_pingInterval.count() > 0 ? _pingInterval : kStatusOnlyInterval);
    connect(&_timer, &QTimer::timeout, this, &ServiceWatchdog::beat);
    console::info(kdsUi, _pingInterval.count() > 0
        ? QStringLiteral("systemd: avisos de vida a cada %1 ms").arg(_pingInterval.count())
        : QStringLiteral("systemd: sem watchdog, só o estado"));
}

void ServiceWatchdog::firstFrame()
{
    if (_ready)
        return;
    _ready = true;
    disconnect(_window, &QQuickWindow::frameSwapped, this, &ServiceWatchdog::firstFrame);
    send(QStringLiteral("READY=1\nSTATUS=%1").arg(_status()));
    _framesAtBeat = _frames.load();
    _timer.start();
}

void ServiceWatchdog::beat()
{
    const quint64 frames = _frames.load();
    const bool drew = frames != _framesAtBeat;
    const bool shown = _window && _window->isVisible() && _window->isExposed();
    if (_frameDue && !drew && shown) {
        if (!_stallSaid)
            console::warning(kdsUi, QStringLiteral("systemd: nenhum quadro desenhado desde o último aviso; aviso de vida retido"));
        _stallSaid = true;
    } else {
        _stallSaid = false;
        const QString status = QStringLiteral("STATUS=%1").arg(_status());
        send(_pingInterval.count() > 0 ? QStringLiteral("WATCHDOG=1\n") + status : status);
    }
    _framesAtBeat = frames;
    // Asks for one frame, so the next beat can tell a drawing scene graph from a stopped one.
    _frameDue = shown;
    if (shown)
        _window->update();
}

void ServiceWatchdog::send(const QString& message)
{
    const int sent = sd_notify(0, message.toUtf8().constData());
    if (sent < 0)
        console::debug(kdsUi, QStringLiteral("systemd: aviso não enviado (%1)").arg(sent));
}
