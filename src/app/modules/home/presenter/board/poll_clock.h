#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>

// The home screen's polling rhythm: one poll per tick of the configured period, skipped while
// another page covers the display (the settings, say). Stopped, it asks nothing.
class PollClock final : public QObject {
    Q_OBJECT

public:
    // `topmost`: whether the display is the page on top now. `poll`: one poll, `period` apart.
    PollClock(std::function<bool()> topmost, std::function<void(std::chrono::milliseconds period)> poll,
        QObject* parent = nullptr);

    // Ticks every `intervalMs` from now on (a running clock starts its period again).
    void start(int intervalMs);
    void stop();
    // The period while it runs; 0 while stopped.
    [[nodiscard]] int interval() const { return _timer.isActive() ? _timer.interval() : 0; }

signals:
    void intervalChanged();
    // After every tick; `fetched` is false when another page was on top.
    void ticked(bool fetched);

private:
    void onTick();

    std::function<bool()> _topmost;
    std::function<void(std::chrono::milliseconds)> _poll;
    QTimer _timer;
};
