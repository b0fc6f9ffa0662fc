#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace testsupport {

// A datagram socket standing in for systemd's notify socket (NOTIFY_SOCKET): every message, with
// when it came and how many frames a window had drawn by then (a counter the test keeps).
class NotifySocket final {
public:
    using Clock = std::chrono::steady_clock;
    struct Message {
        Clock::time_point at;
        QByteArray text;
        quint64 framesBefore = 0;
    };

    explicit NotifySocket(const std::atomic<quint64>* frames = nullptr);
    ~NotifySocket();
    NotifySocket(const NotifySocket&) = delete;
    NotifySocket& operator=(const NotifySocket&) = delete;

    [[nodiscard]] bool bound() const { return _bound; }
    [[nodiscard]] QByteArray path() const;
    [[nodiscard]] std::vector<Message> messages() const;
    // Messages holding this line ("READY=1", "WATCHDOG=1").
    [[nodiscard]] int count(const QByteArray& line) const;
    // The value of KEY= in the last message that has one; empty when none has.
    [[nodiscard]] QByteArray last(const QByteArray& key) const;

private:
    void read();

    const std::atomic<quint64>* _frames;
    QTemporaryDir _dir;
    QString _path;
    int _fd = -1;
    bool _bound = false;
    std::atomic<bool> _stop {false};
    mutable std::mutex _mutex;
    std::vector<Message> _messages;
    std::thread _reader;
};

// The value of KEY= in one message; empty when it has none.
[[nodiscard]] QByteArray notifyField(const QByteArray& message, const QByteArray& key);

} // namespace testsupport
