#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QQueue>
#include <QString>
#include <QTcpServer>

class QTcpSocket;

namespace testsupport {

// One request exactly as it reached the server.
struct RecordedRequest {
    QByteArray raw; // request line, headers and body, byte for byte
    QByteArray method;
    QByteArray target; // path and query as sent
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;

    // The value of the first header with this name (case-insensitive); empty when missing.
    [[nodiscard]] QByteArray header(const QByteArray& name) const;
};

// How the server answers one request.
struct CannedReply {
    int status = 200;
    QByteArray contentType = "application/json";
    QByteArray body;
    bool neverAnswer = false; // read the request and keep the connection open, silent

    static CannedReply json(const QByteArray& body, int status = 200) { return {status, "application/json", body}; }
    static CannedReply silence() { return {200, {}, {}, true}; }
};

// A tiny HTTP/1.1 server on 127.0.0.1 for tests: records every request and answers from a queue
// of canned replies (then with the default reply). One request per connection.
class TestHttpServer final : public QObject {
    Q_OBJECT

public:
    explicit TestHttpServer(QObject* parent = nullptr);
    ~TestHttpServer() override;

    [[nodiscard]] quint16 port() const { return _server.serverPort(); }
    // "http://127.0.0.1:<port>"
    [[nodiscard]] QString origin() const;

    void setDefaultReply(CannedReply reply) { _defaultReply = std::move(reply); }
    void enqueue(CannedReply reply) { _queue.enqueue(std::move(reply)); }

    // Answers every request that was left silent so far.
    void answerSilent(const CannedReply& reply);

    [[nodiscard]] const QList<RecordedRequest>& requests() const { return _requests; }
    [[nodiscard]] int openConnections() const { return int(_buffers.size()); }

signals:
    void requestReceived();

private:
    void onReadyRead(QTcpSocket* socket);
    void answer(QTcpSocket* socket, const CannedReply& reply);

    QTcpServer _server;
    QQueue<CannedReply> _queue;
    CannedReply _defaultReply;
    QList<RecordedRequest> _requests;
    QHash<QTcpSocket*, QByteArray> _buffers;
    QList<QTcpSocket*> _silent;
};

// A port on 127.0.0.1 where nothing listens: connecting is refused at once.
[[nodiscard]] quint16 refusingPort();

// A listening socket that never accepts and whose queue is full, so that a new connection to it
// neither succeeds nor fails: it just hangs, as a server that is switched off behind a firewall.
class HangingListener final {
public:
    HangingListener();
    ~HangingListener();
    HangingListener(const HangingListener&) = delete;
    HangingListener& operator=(const HangingListener&) = delete;

    [[nodiscard]] quint16 port() const { return _port; }

private:
    int _listener = -1;
    int _fillers[4] = {-1, -1, -1, -1};
    quint16 _port = 0;
};

} // namespace testsupport
