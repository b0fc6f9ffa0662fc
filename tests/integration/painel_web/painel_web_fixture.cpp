/*
 * Supports the painel web tests from both ends. ScriptedPedidos answers a poll with whatever reply
 * answer() built last, and rawRequest() writes bytes unchanged on a new socket, then splits the
 * reply into status, head and body itself.
 */
#include "painel_web_fixture.h"

#include <QDeadlineTimer>
#include <QHostAddress>
#include <QTest>

void ScriptedPedidos::answer(const std::vector<Order>& orders)
{
    _reply = ResponseKorvelKdsPedidos();
    _reply.codigoRetorno = Number(1);
    _reply.pedidos.emplace();
    std::int64_t id = 500;
    for (const Order& order : orders) {
        Pedidos pedido;
        // Ids restart at 501 on each call and follow position: 15 is 502 in {12, 15} but 501 when
        // sent alone.
        pedido.kdsPedidoId = Number(++id);
        pedido.senhaPainel = Number(order.senha);
        pedido.itensPedido.emplace();
        for (int status : order.lines) {
            ItensPedido item;
            item.status = Number(status);
            pedido.itensPedido->push_back(item);
        }
        _reply.pedidos->push_back(pedido);
    }
}

QCoro::Task<PedidosResult> ScriptedPedidos::call(std::int64_t)
{
    ++calls;
    // Each caller gets its own copy, so a later answer() cannot alter a result already handed out.
    co_return PedidosResult::success(std::make_shared<ResponseKorvelKdsPedidos>(_reply));
}

RawReply rawRequest(quint16 port, const QByteArray& request, int timeoutMs)
{
    RawReply reply;
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(timeoutMs))
        return reply;
    socket.write(request);
    QByteArray data;
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        // Waiting in 50 ms slices lets the deadline be checked again; a quiet but open connection
        // just loops.
        if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(50)) {
            if (socket.state() != QAbstractSocket::ConnectedState)
                break;
        }
        data += socket.readAll();
        const qsizetype end = data.indexOf("\r\n\r\n");
        if (end >= 0) {
            const QByteArray head = data.left(end);
            qsizetype length = 0;
            for (const QByteArray& line : head.split('\n')) {
                if (line.toLower().startsWith("content-length:"))
                    length = line.mid(15).trimmed().toLongLong();
            }
            // The 4 is the blank line's CRLFCRLF: an 80-byte head with 20 bytes of body is
            // complete at 104. Without Content-Length the head alone ends the loop.
            if (data.size() >= end + 4 + length)
                break;
        }
    }
    reply.closed = socket.state() != QAbstractSocket::ConnectedState;
    const qsizetype end = data.indexOf("\r\n\r\n");
    // An incomplete head leaves status at 0, which no expected status matches.
    if (end < 0)
        return reply;
    reply.head = data.left(end);
    reply.body = data.mid(end + 4);
    const QList<QByteArray> statusLine = reply.head.split('\n').front().split(' ');
    if (statusLine.size() >= 2)
        reply.status = statusLine[1].toInt();
    return reply;
}
