#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <chrono>

// What the display says of itself to the service manager (one short line an admin reads in
// `systemctl status`) and whether this run follows a restart the watchdog forced. Fed by the kitchen
// display screen; read by the watchdog's pings. One per run, in the root module.
class ServiceStatus final : public QObject {
    Q_OBJECT

public:
    // How long the screen says that the display restarted itself.
    static constexpr std::chrono::minutes kRestartNoteFor {1};

    explicit ServiceStatus(std::chrono::milliseconds restartNoteFor = kRestartNoteFor, QObject* parent = nullptr);

    // `stations`: the printing locations shown (several on an expo), as the settings name them.
    void setStations(QStringList stations) { _stations = std::move(stations); }
    // A poll was answered; `at` by the server's clock, `orders` the cards it left on screen.
    void pollAnswered(const QDateTime& at, int orders);
    void setQueued(int actions) { _queued = actions; }

    // "estação 1 · última leitura 14:32:05 · 8 pedidos na tela · 0 ações na fila".
    [[nodiscard]] QString line() const;

    // The watchdog killed the last run: the screen says so for kRestartNoteFor from now.
    void noteRestartedByWatchdog();
    [[nodiscard]] bool restartNoted() const { return _restartNote.isActive(); }

signals:
    void restartNotedChanged();

private:
    QStringList _stations;
    QDateTime _lastAnswer;
    int _orders = 0;
    int _queued = 0;
    std::chrono::milliseconds _restartNoteFor;
    QTimer _restartNote;
};
