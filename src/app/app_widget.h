#pragma once

#include <QObject>
#include <QQmlApplicationEngine>

#include <memory>

class FrameIncubation;
class Modular;
class KeepAwake;
class ServiceWatchdog;

// The root display: window settings, theme, the routed stack of pages.
class AppWidget final : public QObject {
    Q_OBJECT

public:
    explicit AppWidget(Modular& modular, QObject* parent = nullptr);
    ~AppWidget() override;

    // Builds the window and shows the initial route "/". False when the QML could not be loaded.
    bool build();
    [[nodiscard]] QQmlApplicationEngine& engine() { return _engine; }
    [[nodiscard]] QObject* window() const;

    static constexpr const char* kTitle = "Korvel Mobile";

private:
    // KDS_WINDOW_REPORT set: one console line with the platform and the window's size once the
    // first frame is on screen.
    void reportWindowWhenShown();
    // Under systemd: readiness, watchdog pings and the status line; the note of a restart the
    // watchdog forced.
    void watchOverService();

    Modular& _modular;
    QQmlApplicationEngine _engine;
    // Declared after the engine, so it leaves the engine before the engine goes.
    std::unique_ptr<FrameIncubation> _incubation;
    KeepAwake* _keepAwake;
    // Readiness and watchdog pings to systemd (the kiosk unit); idle elsewhere.
    std::unique_ptr<ServiceWatchdog> _watchdog;
};
