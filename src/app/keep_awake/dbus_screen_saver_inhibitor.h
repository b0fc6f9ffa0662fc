#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>

#include <optional>

// Asks a desktop session's screen saver (org.freedesktop.ScreenSaver) not to blank the screen.
// The inhibition lasts as long as the bus connection does, so the connection is kept for the whole
// run; the reply is read, and a refusal or a missing screen saver is reported once.
class DBusScreenSaverInhibitor final : public QObject {
    Q_OBJECT

public:
    enum class State { Idle, Waiting, Inhibited, Failed };
    Q_ENUM(State)

    explicit DBusScreenSaverInhibitor(QDBusConnection bus, QObject* parent = nullptr);

    // Sends Inhibit without waiting for the reply; does nothing when already asked.
    void inhibit(const QString& application, const QString& reason);

    [[nodiscard]] State state() const { return _state; }
    // The screen saver's cookie once it agreed.
    [[nodiscard]] std::optional<uint> cookie() const { return _cookie; }
    // Why it failed: the D-Bus error name and message.
    [[nodiscard]] const QString& failure() const { return _failure; }

signals:
    void finished();

private:
    QDBusConnection _bus;
    State _state = State::Idle;
    std::optional<uint> _cookie;
    QString _failure;
};
