/*
 * Collects notify datagrams on a background thread and lets the test thread query them. The
 * constructor binds a socket at a path in a temporary directory and starts read(), which stamps
 * each message with its arrival time and the frame counter and appends it to a list guarded by a
 * mutex. The queries work on a copy of that list taken by messages(), so they never hold the lock
 * while searching.
 */
#include "support/notify_socket.h"

#include <QFile>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace testsupport {

NotifySocket::NotifySocket(const std::atomic<quint64>* frames) : _frames(frames)
{
    _path = _dir.filePath(QStringLiteral("notify"));
    _fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(_path);
    // The strict comparison leaves room for the terminating zero, which the zeroed address already
    // supplies.
    if (_fd >= 0 && size_t(path.size()) < sizeof(address.sun_path)) {
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
        _bound = ::bind(_fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    }
    // Short waits, so the reader sees the end of the test soon.
    timeval wait {0, 50'000};
    ::setsockopt(_fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof(wait));
    _reader = std::thread([this] { read(); });
}

NotifySocket::~NotifySocket()
{
    // The flag comes first, then the join: the reader sees it after at most one short wait, and
    // the descriptor is closed once nothing reads from it any more.
    _stop = true;
    _reader.join();
    if (_fd >= 0)
        ::close(_fd);
}

QByteArray NotifySocket::path() const
{
    return QFile::encodeName(_path);
}

std::vector<NotifySocket::Message> NotifySocket::messages() const
{
    std::lock_guard lock(_mutex);
    return _messages;
}

int NotifySocket::count(const QByteArray& line) const
{
    int n = 0;
    for (const Message& message : messages())
        n += message.text.split('\n').contains(line) ? 1 : 0;
    return n;
}

QByteArray NotifySocket::last(const QByteArray& key) const
{
    const auto all = messages();
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        // An empty value counts as missing, so the search goes on to older messages.
        if (const QByteArray value = notifyField(it->text, key); !value.isEmpty())
            return value;
    }
    return {};
}

void NotifySocket::read()
{
    char buffer[4096];
    while (!_stop) {
        const ssize_t size = _fd >= 0 ? ::recv(_fd, buffer, sizeof(buffer), 0) : -1;
        if (size <= 0) {
            // Without a socket nothing blocks, so this pause keeps the loop from spinning.
            if (_fd < 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            continue;
        }
        std::lock_guard lock(_mutex);
        _messages.push_back({Clock::now(), QByteArray(buffer, int(size)), _frames ? _frames->load() : 0});
    }
}

QByteArray notifyField(const QByteArray& message, const QByteArray& key)
{
    for (const QByteArray& line : message.split('\n')) {
        if (line.startsWith(key + '='))
            return line.mid(key.size() + 1);
    }
    return {};
}

} // namespace testsupport
