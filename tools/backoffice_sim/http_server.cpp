/*
 * A small HTTP/1.x server on the loopback address. Each accepted socket gets an HttpConnection,
 * which gathers bytes, parses a head, waits for the body and hands the request to the shared
 * handler together with a callback for the answer. That callback may be called at once or much
 * later; until then the connection takes no further request, which keeps answers in order.
 * Pausable listeners can be closed and later opened again on the same ports while the others carry
 * on. Everything relies on the Qt event loop.
 */
#include "http_server.h"

#include <QHostAddress>
#include <QLocale>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace sim {
namespace {

// Checked while the end of the head has not arrived, so a client that never ends it cannot make
// the buffer grow without bound.
constexpr qsizetype maxHeadBytes = 64 * 1024;
constexpr qsizetype maxBodyBytes = 8 * 1024 * 1024;

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 100:
        return "Continue";
    case 200:
        return "OK";
    case 400:
        return "Bad Request";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 413:
        return "Content Too Large";
    case 431:
        return "Request Header Fields Too Large";
    case 500:
        return "Internal Server Error";
    case 501:
        return "Not Implemented";
    case 505:
        return "HTTP Version Not Supported";
    default:
        return "Status";
    }
}

// Bytes above 127 are refused whether char is signed or not: they are either negative, and so
// below the space, or at least 127.
bool isToken(const QByteArray& text)
{
    if (text.isEmpty())
        return false;
    for (const char c : text)
        if (c <= ' ' || c >= 127 || QByteArray("()<>@,;:\\\"/[]?={}").contains(c))
            return false;
    return true;
}

// The token must be passed in lower case, since only the parts of the value are lowered:
// "Keep-Alive, Upgrade" contains "keep-alive".
bool headerHasToken(const QByteArray& value, const QByteArray& token)
{
    for (const QByteArray& part : value.split(','))
        if (part.trimmed().toLower() == token)
            return true;
    return false;
}

} // namespace

// Works because parseHead() stores names in lower case. The first of several equal names wins, and
// an absent header looks the same as an empty one.
QByteArray HttpRequest::header(const QByteArray& lowerCaseName) const
{
    for (const auto& [name, value] : headers)
        if (name == lowerCaseName)
            return value;
    return {};
}

// One accepted connection: reads requests one after the other and writes their answers in order.
class HttpConnection final : public QObject {
    Q_OBJECT

public:
    HttpConnection(QTcpSocket* socket, bool pausable, const Handler& handler, const LogSink& log, HttpServer* parent)
        : QObject(parent), _server(*parent), _socket(socket), _pausable(pausable), _handler(handler), _log(log)
    {
        // Takes the socket over from the QTcpServer that accepted it. Otherwise pause(), which
        // deletes that server, would delete its sockets with it before queued answers were
        // written.
        _socket->setParent(this);
        connect(_socket, &QTcpSocket::readyRead, this, &HttpConnection::read);
        connect(_socket, &QTcpSocket::disconnected, this, &QObject::deleteLater);
        // An error can leave the socket unconnected without a disconnected signal. Asking for
        // deletion twice does no harm, as deleteLater() deletes once.
        connect(_socket, &QTcpSocket::errorOccurred, this, [this] {
            if (_socket->state() == QAbstractSocket::UnconnectedState)
                deleteLater();
        });
    }

    [[nodiscard]] bool pausable() const { return _pausable; }

    // Ends the connection once what is queued has been written; a pending answer is dropped.
    void shut()
    {
        // Set first, so that process() and answer() do nothing more, whatever signals or callbacks
        // still arrive.
        _closing = true;
        _socket->disconnectFromHost();
    }

private:
    void read()
    {
        _buffer += _socket->readAll();
        process();
    }

    void process()
    {
        // While an answer is due, further bytes just stay in the buffer; answer() calls process()
        // again to pick them up.
        if (_busy || _closing)
            return;
        if (!_headDone) {
            // Stray line ends between requests are allowed before a request line.
            while (_buffer.startsWith("\r\n"))
                _buffer.remove(0, 2);
            const qsizetype end = _buffer.indexOf("\r\n\r\n");
            if (end < 0) {
                if (_buffer.size() > maxHeadBytes)
                    fail(431);
                return;
            }
            const QByteArray head = _buffer.left(end);
            // What remains after the blank line is the start of the body and perhaps further
            // requests.
            _buffer.remove(0, end + 4);
            if (!parseHead(head))
                return;
            // Remembered across calls, so that a body arriving in pieces does not have its head
            // parsed again.
            _headDone = true;
            // The interim reply is sent only if part of the body is still missing; a client that
            // has already sent it all is not waiting for permission.
            if (_contentLength > _buffer.size() && headerHasToken(_request.header("expect"), "100-continue"))
                _socket->write("HTTP/1.1 100 Continue\r\n\r\n");
        }
        if (_buffer.size() < _contentLength)
            return;
        _request.body = _buffer.left(_contentLength);
        _buffer.remove(0, _contentLength);
        _headDone = false;
        // Must be set before the handler runs: the handler may answer within the call, and
        // answer() ignores anything that comes while no request is pending.
        _busy = true;
        const quint64 serial = ++_serial;
        // The answer may come after the connection is gone. The guarded pointer is null by then
        // and the callback does nothing; a plain this would dangle.
        QPointer<HttpConnection> self(this);
        _handler(_request, [self, serial](HttpResponse response) {
            if (self)
                self->answer(serial, std::move(response));
        });
    }

    bool parseHead(const QByteArray& head)
    {
        // Splitting at the line feed leaves a carriage return at the end of each line, which
        // trimmed() removes.
        const QList<QByteArray> lines = head.split('\n');
        const QList<QByteArray> start = lines.front().trimmed().split(' ');
        if (start.size() != 3 || !isToken(start[0]) || !start[1].startsWith('/')) {
            fail(400);
            return false;
        }
        _request = HttpRequest{};
        _request.method = start[0];
        _request.target = start[1];
        // The target keeps the query for the log, while the path loses it for routing: "/a?x=1"
        // gives the path "/a".
        const qsizetype query = start[1].indexOf('?');
        _request.path = query < 0 ? start[1] : start[1].left(query);
        _request.version = start[2];
        _request.localPort = _socket->localPort();
        if (_request.version != "HTTP/1.1" && _request.version != "HTTP/1.0") {
            fail(_request.version.startsWith("HTTP/") ? 505 : 400);
            return false;
        }
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i].trimmed();
            const qsizetype colon = line.indexOf(':');
            // Refuses a line without a colon, with an empty name or with a space before the colon,
            // since a space is not a token character.
            if (colon <= 0 || !isToken(line.left(colon))) {
                fail(400);
                return false;
            }
            _request.headers.append({line.left(colon).toLower(), line.mid(colon + 1).trimmed()});
        }
        // Chunked bodies cannot be read here. Going on would take the chunk data for the next
        // request.
        if (!_request.header("transfer-encoding").isEmpty()) {
            fail(501); // bodies come with a Content-Length
            return false;
        }
        _contentLength = 0;
        bool seen = false;
        for (const auto& [name, value] : _request.headers) {
            if (name != "content-length")
                continue;
            bool ok = false;
            const qlonglong length = value.toLongLong(&ok);
            // Repeated lengths are accepted only if they agree: 5 and 5 pass, 5 and 6 give 400,
            // because the end of the body would be in doubt.
            if (!ok || length < 0 || (seen && length != _contentLength)) {
                fail(400);
                return false;
            }
            _contentLength = length;
            seen = true;
        }
        // Refused on the announced length, before waiting for the body.
        if (_contentLength > maxBodyBytes) {
            fail(413);
            return false;
        }
        const QByteArray connection = _request.header("connection");
        // HTTP/1.1 keeps the connection open unless told to close, HTTP/1.0 closes it unless asked
        // to keep it.
        _keepAlive = _request.version == "HTTP/1.1" ? !headerHasToken(connection, "close")
                                                    : headerHasToken(connection, "keep-alive");
        return true;
    }

    void answer(quint64 serial, HttpResponse response)
    {
        // Lets one answer through per request. A second call of the same callback finds either no
        // pending request or a newer serial, so it cannot answer the wrong request.
        if (!_busy || serial != _serial || _closing)
            return;
        _busy = false;
        if (response.dropped) {
            _log(QStringLiteral("%1 %2 %3 -> dropped unanswered (%4 of %5 bytes not sent)")
                     .arg(_request.localPort)
                     .arg(QString::fromLatin1(_request.method), QString::fromLatin1(_request.target))
                     .arg(response.status)
                     .arg(response.body.size())
                     .toStdString());
            shut();
            return;
        }
        write(response, _keepAlive);
        _log(QStringLiteral("%1 %2 %3 -> %4 (%5 bytes)")
                 .arg(_request.localPort)
                 .arg(QString::fromLatin1(_request.method), QString::fromLatin1(_request.target))
                 .arg(response.status)
                 .arg(response.body.size())
                 .toStdString());
        if (!_keepAlive) {
            shut();
            return;
        }
        // The next request may already be buffered (pipelining); take it on a fresh stack.
        QTimer::singleShot(0, this, [this] { process(); });
    }

    // Always closes: after a malformed head it is unknown where the next request would start.
    // Callers must return at once without touching the request further.
    void fail(int status)
    {
        HttpResponse response;
        response.status = status;
        response.contentType = "text/plain; charset=utf-8";
        response.body = reasonPhrase(status) + "\n";
        write(response, false);
        _log(QStringLiteral("%1 malformed request -> %2").arg(_socket->localPort()).arg(status).toStdString());
        shut();
    }

    void write(const HttpResponse& response, bool keepAlive)
    {
        QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reasonPhrase(response.status) +
                         "\r\n";
        out += "Date: " + HttpServer::httpDate(_server.now()) + "\r\n";
        out += "Server: backoffice-sim\r\n";
        out += "Content-Type: " + response.contentType + "\r\n";
        // Counted in bytes of the body, which is how a client on a kept connection finds the end
        // of the answer.
        out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
        for (const auto& [name, value] : response.headers)
            out += name + ": " + value + "\r\n";
        out += keepAlive ? "Connection: keep-alive\r\n" : "Connection: close\r\n";
        out += "\r\n";
        out += response.body;
        _socket->write(out);
    }

    const HttpServer& _server;
    QTcpSocket* _socket;
    bool _pausable;
    // This and the log are references to the server's own members, so a connection must not
    // outlive the server.
    const Handler& _handler;
    const LogSink& _log;
    QByteArray _buffer;
    HttpRequest _request;
    qint64 _contentLength = 0;
    bool _headDone = false;
    bool _busy = false;
    bool _keepAlive = true;
    bool _closing = false;
    quint64 _serial = 0;
};

QByteArray HttpServer::httpDate(const QDateTime& moment)
{
    // The C locale gives English day and month names on any computer, and the time is converted to
    // UTC first because the text says GMT.
    return QLocale::c().toString(moment.toUTC(), QStringLiteral("ddd, dd MMM yyyy hh:mm:ss 'GMT'")).toLatin1();
}

HttpServer::HttpServer(Handler handler, LogSink log, QObject* parent)
    : QObject(parent), _handler(std::move(handler)), _log(std::move(log))
{
}

// Connections are children of the server and go with it; they hold references to our handler.
HttpServer::~HttpServer()
{
    // Done here because the base class would delete its children only after _handler and _log had
    // been destroyed.
    for (HttpConnection* connection : findChildren<HttpConnection*>(Qt::FindDirectChildrenOnly))
        delete connection;
}

bool HttpServer::listen(quint16 port, bool pausable, QString* error)
{
    auto* server = new QTcpServer(this);
    if (!server->listen(QHostAddress::LocalHost, port)) {
        if (error)
            *error = QStringLiteral("cannot listen on 127.0.0.1:%1: %2").arg(port).arg(server->errorString());
        delete server;
        return false;
    }
    accept(server, pausable);
    // Stores the port actually bound, so port 0, which lets the system choose, is reported and
    // later reopened with its real number.
    _listeners.push_back({server, server->serverPort(), pausable});
    return true;
}

void HttpServer::accept(QTcpServer* server, bool pausable)
{
    connect(server, &QTcpServer::newConnection, this, [this, server, pausable] {
        // One signal can stand for several waiting connections, so the queue is emptied. Each
        // connection belongs to the server and deletes itself when its socket disconnects.
        while (QTcpSocket* socket = server->nextPendingConnection())
            new HttpConnection(socket, pausable, _handler, _log, this);
    });
}

std::vector<quint16> HttpServer::ports(bool pausable) const
{
    std::vector<quint16> result;
    for (const Listener& listener : _listeners)
        if (listener.pausable == pausable)
            result.push_back(listener.port);
    return result;
}

void HttpServer::pause()
{
    if (_paused)
        return;
    _paused = true;
    for (Listener& listener : _listeners) {
        if (!listener.pausable)
            continue;
        // Deleting the listener frees the port, so new connections are refused. The entry stays in
        // the list with its port number, which resume() needs.
        delete listener.server;
        listener.server = nullptr;
    }
    for (HttpConnection* connection : findChildren<HttpConnection*>(Qt::FindDirectChildrenOnly))
        if (connection->pausable())
            connection->shut();
}

bool HttpServer::resume(QString* error)
{
    if (!_paused)
        return true;
    for (Listener& listener : _listeners) {
        // Skips listeners that are already open, so a call after a partial failure goes on with
        // the missing ones; _paused stays true until every port is back.
        if (!listener.pausable || listener.server)
            continue;
        auto* server = new QTcpServer(this);
        if (!server->listen(QHostAddress::LocalHost, listener.port)) {
            if (error)
                *error = QStringLiteral("cannot listen again on 127.0.0.1:%1: %2")
                             .arg(listener.port)
                             .arg(server->errorString());
            delete server;
            return false;
        }
        accept(server, true);
        listener.server = server;
    }
    _paused = false;
    return true;
}

int HttpServer::connectionCount() const
{
    // Connections that have asked for deletion still count until the event loop removes them.
    return static_cast<int>(findChildren<HttpConnection*>(Qt::FindDirectChildrenOnly).size());
}

} // namespace sim

#include "http_server.moc"
