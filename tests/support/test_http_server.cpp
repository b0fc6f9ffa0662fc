/*
 * Provides loopback endpoints that behave in chosen ways: a server that records requests and sends
 * canned replies, a port that refuses connections and a listener that leaves them hanging. In the
 * server, bytes gather in one buffer per socket until a request is complete; it is then recorded,
 * paired with a reply and announced by a signal. Sockets told to stay silent are kept in a list
 * until answerSilent() or a disconnect. The server needs a running event loop, while the hanging
 * listener uses plain system sockets and needs none.
 */
#include "support/test_http_server.h"

#include <QTcpSocket>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>
#include <utility>

namespace testsupport {

// Names compare without regard to case; the first match wins, and an absent header gives an empty
// value.
QByteArray RecordedRequest::header(const QByteArray& name) const
{
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

TestHttpServer::TestHttpServer(QObject* parent) : QObject(parent)
{
    if (!_server.listen(QHostAddress::LocalHost, 0))
        throw std::runtime_error("test server cannot listen");
    connect(&_server, &QTcpServer::newConnection, this, [this] {
        // One signal may stand for several waiting connections, so the queue is drained.
        while (QTcpSocket* socket = _server.nextPendingConnection()) {
            _buffers.insert(socket, {});
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
            connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                _buffers.remove(socket);
                _silent.removeAll(socket);
                socket->deleteLater();
            });
        }
    });
}

TestHttpServer::~TestHttpServer()
{
    // The sockets die with the listening server, after our own members: stop hearing from them.
    for (QTcpSocket* socket : _buffers.keys())
        socket->disconnect(this);
}

QString TestHttpServer::origin() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(port());
}

void TestHttpServer::onReadyRead(QTcpSocket* socket)
{
    auto it = _buffers.find(socket);
    if (it == _buffers.end())
        return;
    QByteArray& buffer = it.value();
    buffer += socket->readAll();
    // TCP may split a request anywhere. Until the blank line has arrived the bytes stay in the
    // buffer, and the next readyRead tries again.
    const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return;

    RecordedRequest request;
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    request.method = requestLine.value(0);
    request.target = requestLine.value(1);
    qsizetype contentLength = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        request.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    }
    // A missing header converts to 0, so such a request is complete as soon as its headers are.
    contentLength = request.header("Content-Length").toLongLong();
    // With the blank line found at 60 and a length of 10, the request needs 60 + 4 + 10 = 74
    // bytes.
    if (buffer.size() < headerEnd + 4 + contentLength)
        return;
    request.body = buffer.mid(headerEnd + 4, contentLength);
    request.raw = buffer.left(headerEnd + 4 + contentLength);
    buffer.clear();
    _requests.append(request);

    // Queued replies are used up in order, one per request; the default serves once the queue is
    // empty.
    const CannedReply reply = _queue.isEmpty() ? _defaultReply : _queue.dequeue();
    if (reply.neverAnswer)
        _silent.append(socket);
    else
        answer(socket, reply);
    // Emitted last, so a listener finds the request recorded and its reply already written or held
    // back.
    emit requestReceived();
}

void TestHttpServer::answer(QTcpSocket* socket, const CannedReply& reply)
{
    QByteArray out = "HTTP/1.1 " + QByteArray::number(reply.status) + " Test\r\n";
    if (!reply.contentType.isEmpty())
        out += "Content-Type: " + reply.contentType + "\r\n";
    // Statuses 1xx and 204 must not carry a Content-Length.
    if (reply.status != 204 && reply.status >= 200)
        out += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
    out += "Connection: close\r\n\r\n";
    if (reply.status != 204)
        out += reply.body;
    socket->write(out);
    // Closes only after the pending bytes are written, so the reply is not cut short.
    socket->disconnectFromHost();
}

void TestHttpServer::answerSilent(const CannedReply& reply)
{
    // The list is emptied before the loop: the disconnect handler removes sockets from _silent,
    // which must not change the list being walked.
    for (QTcpSocket* socket : std::exchange(_silent, {}))
        answer(socket, reply);
}

// The system picks a free port, which is then released, so connecting is refused while nothing
// else binds it.
quint16 refusingPort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        throw std::runtime_error("no free port");
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

namespace {
sockaddr_in loopback(quint16 port)
{
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}
} // namespace

HangingListener::HangingListener()
{
    _listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = loopback(0);
    socklen_t length = sizeof address;
    // Binding to port 0 lets the kernel choose, and getsockname() writes the chosen port back into
    // the address.
    if (_listener < 0 || ::bind(_listener, reinterpret_cast<sockaddr*>(&address), length) != 0
        || ::listen(_listener, 0) != 0 || ::getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("cannot set up a hanging listener");
    _port = ntohs(address.sin_port);
    // Fill the accept queue; with a backlog of 0 the kernel then drops further connection attempts.
    const sockaddr_in target = loopback(_port);
    // The fillers are non-blocking, so a connect that cannot complete returns at once instead of
    // stalling the constructor. They stay open until destruction, because closing them early would
    // stop them holding the queue.
    for (int& filler : _fillers) {
        filler = ::socket(AF_INET, SOCK_STREAM, 0);
        ::fcntl(filler, F_SETFL, O_NONBLOCK);
        (void)::connect(filler, reinterpret_cast<const sockaddr*>(&target), sizeof target);
    }
}

HangingListener::~HangingListener()
{
    for (int filler : _fillers) {
        if (filler >= 0)
            ::close(filler);
    }
    if (_listener >= 0)
        ::close(_listener);
}

} // namespace testsupport
