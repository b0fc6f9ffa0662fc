#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

#include <functional>
#include <string>
#include <vector>

class QTcpServer;

namespace sim {

struct HttpRequest final {
    QByteArray method;
    QByteArray target;  // as sent, query included
    QByteArray path;    // target without the query
    QByteArray version; // "HTTP/1.1" or "HTTP/1.0"
    QList<QPair<QByteArray, QByteArray>> headers; // names in lower case
    QByteArray body;
    quint16 localPort = 0;

    [[nodiscard]] QByteArray header(const QByteArray& lowerCaseName) const;
};

struct HttpResponse final {
    int status = 200;
    QByteArray contentType = "application/json";
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers; // extra headers
    // Not sent at all: the connection is closed in its place, as by a server that went down
    // after doing the work.
    bool dropped = false;
};

// Answers one request; may be called later (a delayed reply) or never (a server that hangs).
// Calling it after the connection has gone does nothing.
using Responder = std::function<void(HttpResponse)>;
using Handler = std::function<void(const HttpRequest&, Responder)>;
using LogSink = std::function<void(const std::string&)>;

class HttpConnection;

// A small HTTP/1.1 server on 127.0.0.1: bodies by Content-Length, persistent connections,
// requests on one connection answered in order, one log line per answered request.
class HttpServer final : public QObject {
    Q_OBJECT

public:
    HttpServer(Handler handler, LogSink log, QObject* parent = nullptr);
    ~HttpServer() override;

    // Listens on the port (0 picks a free one). Pausable listeners stop on pause(); the others
    // keep serving (the control port).
    [[nodiscard]] bool listen(quint16 port, bool pausable, QString* error);
    [[nodiscard]] std::vector<quint16> ports(bool pausable) const;

    // Closes the pausable listeners, so that new connections are refused, and ends the
    // connections they accepted (after writing what is already queued on them).
    void pause();
    // Listens again on the same ports.
    [[nodiscard]] bool resume(QString* error);
    [[nodiscard]] bool paused() const { return _paused; }

    [[nodiscard]] int connectionCount() const;

    // The clock that stamps every answer's Date header; this computer's unless set.
    void setClock(std::function<QDateTime()> clock) { _clock = std::move(clock); }
    [[nodiscard]] QDateTime now() const { return _clock ? _clock() : QDateTime::currentDateTime(); }
    // "Sun, 06 Nov 1994 08:49:37 GMT"
    [[nodiscard]] static QByteArray httpDate(const QDateTime& moment);

private:
    struct Listener final {
        QTcpServer* server = nullptr;
        quint16 port = 0;
        bool pausable = false;
    };

    void accept(QTcpServer* server, bool pausable);

    Handler _handler;
    LogSink _log;
    std::function<QDateTime()> _clock;
    std::vector<Listener> _listeners;
    bool _paused = false;
};

} // namespace sim
