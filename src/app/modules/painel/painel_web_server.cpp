/*
 * Serves the board's page and feed over HTTP from a dedicated thread. CappedTcpServer admits or
 * refuses each connection, and BoardHttp answers the requests on those admitted. Shared is the
 * meeting point of the two threads: the page and policy are filled in before the thread starts,
 * the feed is swapped under a mutex, and the counters are atomic. The anchor object lives on the
 * server thread, so work posted to it creates and destroys the server objects there.
 */
#include "app/modules/painel/painel_web_server.h"

#include "app/modules/painel/painel_web_page.h"

#include <QAbstractHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QMetaObject>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <vector>

namespace painel_web {

// Held by shared_ptr from both the owner and the server objects. page and csp carry no lock
// because they are written only before the thread starts; feed needs the mutex for both reading
// and writing. Its initial value is a valid empty board, so a request that comes before the first
// publish() still gets JSON the page can draw.
struct Shared {
    QByteArray page;
    QByteArray csp;
    QMutex mutex;
    QByteArray feed {"{\"preparando\":[],\"pronto\":[],\"destaque\":[],\"desatualizado\":false}"};
    std::atomic<int> refused {0};
    std::atomic<int> answered {0};
};

namespace {

using Status = QHttpServerResponder::StatusCode;

// Counts the live connections and turns away those over the cap before a byte is read; closes a
// connection that stays silent.
class CappedTcpServer final : public QTcpServer {
public:
    CappedTcpServer(std::shared_ptr<Shared> shared, PainelWebServer::Limits limits)
        : _shared(std::move(shared)), _limits(limits)
    {
    }

protected:
    void incomingConnection(qintptr handle) override
    {
        auto* socket = new QTcpSocket(this);
        if (!socket->setSocketDescriptor(handle)) {
            delete socket;
            return;
        }
        // Entries are dropped lazily, when the next connection arrives: a QPointer turns null once
        // its socket is deleted, and a closed socket may still be waiting for deletion. Without
        // this, ended connections would keep counting towards the cap.
        std::erase_if(_live, [](const QPointer<QTcpSocket>& s) { return !s || s->state() == QAbstractSocket::UnconnectedState; });
        // With a cap of 32, the 33rd simultaneous connection is refused. A refused socket never
        // enters _live, so it takes up no place.
        if (static_cast<int>(_live.size()) >= _limits.maxConnections) {
            ++_shared->refused;
            socket->write("HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\nRetry-After: 5\r\nConnection: close\r\n\r\n");
            socket->disconnectFromHost();
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            // A peer that does not complete the close would keep the socket around, so it is cut
            // off after two seconds. With the socket as context, the timer does nothing if the
            // socket has already been deleted.
            QTimer::singleShot(2000, socket, [socket] {
                socket->abort();
                socket->deleteLater();
            });
            return;
        }
        _live.emplace_back(socket);
        // Being a child of the socket, the timer goes with it. Both received and sent bytes
        // restart the countdown, so a slow download is not cut while data is still moving.
        auto* idle = new QTimer(socket);
        idle->setSingleShot(true);
        idle->setInterval(_limits.idle);
        connect(idle, &QTimer::timeout, socket, [socket] { socket->abort(); });
        connect(socket, &QTcpSocket::readyRead, idle, qOverload<>(&QTimer::start));
        connect(socket, &QTcpSocket::bytesWritten, idle, qOverload<>(&QTimer::start));
        idle->start();
        // Overriding incomingConnection() replaces Qt's own socket creation, so the socket has to
        // be queued here or the HTTP server would never see it.
        addPendingConnection(socket);
    }

private:
    std::shared_ptr<Shared> _shared;
    PainelWebServer::Limits _limits;
    std::vector<QPointer<QTcpSocket>> _live;
};

class BoardHttp final : public QAbstractHttpServer {
public:
    BoardHttp(std::shared_ptr<Shared> shared, int maxTarget) : _shared(std::move(shared)), _maxTarget(maxTarget) {}

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override
    {
        answer(request, socket);
        ++_shared->answered;
        return true;
    }
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override { answer(request, socket); }

private:
    void answer(const QHttpServerRequest& request, QTcpSocket* socket)
    {
        QHttpServerResponder responder = makeResponder(request, socket);
        const QUrl url = request.url();
        // Scheme and host are removed so that only path and query count towards the limit. At the
        // default of 1024, a target of 1024 bytes passes and one of 1025 gets 414, whatever the
        // method.
        const QByteArray target = url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority);
        if (target.size() > _maxTarget) {
            plain(responder, "Endereço longo demais\n", Status::UriTooLong);
            return;
        }
        if (request.method() != QHttpServerRequest::Method::Get) {
            responder.write(QByteArray("Somente GET\n"),
                {{"Content-Type", "text/plain; charset=utf-8"}, {"Allow", "GET"}, {"Cache-Control", "no-store"},
                    {"X-Content-Type-Options", "nosniff"}},
                Status::MethodNotAllowed);
            return;
        }
        // The path leaves out the query, so "/?x=1" still gets the page.
        const QString path = url.path();
        if (path == QLatin1String(kPagePath)) {
            responder.write(_shared->page,
                {{"Content-Type", "text/html; charset=utf-8"}, {"Cache-Control", "no-store"},
                    {"Content-Security-Policy", _shared->csp}, {"X-Content-Type-Options", "nosniff"},
                    {"Referrer-Policy", "no-referrer"}, {"X-Frame-Options", "DENY"}},
                Status::Ok);
        } else if (path == QLatin1String(kFeedPath)) {
            QByteArray body;
            {
                // The lock covers only a cheap, implicitly shared copy; the network write happens
                // after it is released, so a slow client never holds up publish().
                QMutexLocker lock(&_shared->mutex);
                body = _shared->feed;
            }
            responder.write(body,
                {{"Content-Type", "application/json; charset=utf-8"}, {"Cache-Control", "no-store"},
                    {"X-Content-Type-Options", "nosniff"}, {"Referrer-Policy", "no-referrer"}},
                Status::Ok);
        } else {
            plain(responder, "Não encontrado\n", Status::NotFound);
        }
    }
    static void plain(QHttpServerResponder& responder, const QByteArray& body, Status status)
    {
        responder.write(body,
            {{"Content-Type", "text/plain; charset=utf-8"}, {"Cache-Control", "no-store"},
                {"X-Content-Type-Options", "nosniff"}},
            status);
    }

    std::shared_ptr<Shared> _shared;
    int _maxTarget;
};

} // namespace
} // namespace painel_web

PainelWebServer::PainelWebServer(QByteArray page, Limits limits, QObject* parent)
    : QObject(parent), _shared(std::make_shared<painel_web::Shared>()), _limits(limits)
{
    _shared->page = std::move(page);
    _shared->csp = painel_web::contentSecurityPolicy();
    _thread.setObjectName(QStringLiteral("painel-web"));
    // Created without a parent because an object that has one cannot be moved to another thread.
    _anchor = new QObject;
    _anchor->moveToThread(&_thread);
    _thread.start();
}

PainelWebServer::~PainelWebServer()
{
    // The server's objects go on their own thread, then the thread.
    QMetaObject::invokeMethod(_anchor, [anchor = _anchor] { qDeleteAll(anchor->children()); }, Qt::BlockingQueuedConnection);
    // The blocking call above has already emptied the anchor, so no socket or timer outlives the
    // event loop. Once wait() returns, nothing runs on that thread and the anchor can be deleted
    // from here.
    _thread.quit();
    _thread.wait();
    delete _anchor;
}

bool PainelWebServer::listen(const QHostAddress& address, quint16 port, QString* error)
{
    if (_started) {
        if (error)
            *error = QStringLiteral("já escuta");
        return false;
    }
    bool ok = false;
    QString reason;
    quint16 bound = 0;
    // The call blocks until the lambda ends, which is what makes capturing locals by reference
    // valid. Called from the server thread itself it would deadlock.
    QMetaObject::invokeMethod(_anchor, [&] {
        auto* http = new painel_web::BoardHttp(_shared, _limits.maxTarget);
        auto* tcp = new painel_web::CappedTcpServer(_shared, _limits);
        http->setParent(_anchor);
        tcp->setParent(http);
        if (!tcp->listen(address, port)) {
            reason = tcp->errorString();
            // Takes tcp along as its child. _started stays false, so listen() can be tried again
            // with another address or port.
            delete http;
            return;
        }
        // Read back from the socket because port 0 lets the system choose one.
        bound = tcp->serverPort();
        http->bind(tcp);
        ok = true;
    }, Qt::BlockingQueuedConnection);
    if (!ok) {
        if (error)
            *error = reason;
        return false;
    }
    _started = true;
    _port = bound;
    return true;
}

void PainelWebServer::publish(QByteArray feed)
{
    QMutexLocker lock(&_shared->mutex);
    _shared->feed = std::move(feed);
}

int PainelWebServer::refused() const
{
    return _shared->refused.load();
}

int PainelWebServer::requestsAnswered() const
{
    return _shared->answered.load();
}
