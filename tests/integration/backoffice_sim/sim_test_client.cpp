/*
 * Sends HTTP requests to a port on loopback and turns each answer into a plain Reply value that no
 * longer depends on the QNetworkReply. The endpoint helpers build a JSON body and pass through
 * post to send, which starts the request, waits for it in collect and then disposes of the reply.
 * A caller of start owns the reply and can pass it to collect later. withoutClock is separate from
 * the network path: it strips time-dependent keys so that two states can be compared.
 */
#include "sim_test_client.h"

#include <QBuffer>
#include <QNetworkProxy>
#include <QNetworkRequest>
#include <QTest>
#include <QUrl>

namespace simtest {

// With exceptions off, a bad body gives a discarded value, on which is_object() is false, so a
// test fails on its own check.
Json Reply::json() const { return Json::parse(body.constBegin(), body.constEnd(), nullptr, false); }

// Loopback requests must not be routed through a proxy configured on the machine.
Client::Client() { _manager.setProxy(QNetworkProxy::NoProxy); }

QNetworkReply* Client::start(const QByteArray& method, quint16 port, const QString& path, const QByteArray& body)
{
    QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(path)));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    if (method == "GET")
        return _manager.get(request);
    return _manager.sendCustomRequest(request, method, body);
}

Reply Client::collect(QNetworkReply* reply)
{
    Reply result;
    // qWaitFor keeps the event loop running, without which the reply could not finish.
    result.finished = QTest::qWaitFor([reply] { return reply->isFinished(); }, 20'000);
    result.error = reply->error();
    // Without an HTTP response the attribute is invalid and converts to 0.
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.contentType = reply->rawHeader("Content-Type");
    result.date = reply->rawHeader("Date");
    result.body = reply->readAll();
    return result;
}

Reply Client::send(const QByteArray& method, quint16 port, const QString& path, const QByteArray& body)
{
    QNetworkReply* reply = start(method, port, path, body);
    Reply result = collect(reply);
    // The result was already copied, so aborting here leaves finished false in it.
    if (!result.finished)
        reply->abort();
    reply->deleteLater();
    return result;
}

Reply Client::post(quint16 port, const QString& path, const Json& body)
{
    return post(port, path, QByteArray::fromStdString(body.dump()));
}

Reply Client::post(quint16 port, const QString& path, const QByteArray& body) { return send("POST", port, path, body); }

Reply Client::orders(quint16 port, const QString& locImpId, int attention)
{
    return post(port, datasnap + QStringLiteral("/korvelkdspedidos"),
                Json{{"LocImpId", locImpId.toStdString()}, {"TempoPreparoAtencao", attention}});
}

Reply Client::itemStatus(quint16 port, std::int64_t kdsItemId, int status)
{
    return post(port, datasnap + QStringLiteral("/KorvelKDSAlterarStatusPreparoItemPedido"),
                Json{{"KDSItemId", kdsItemId}, {"Status", status}});
}

Reply Client::finish(quint16 port, std::int64_t kdsPedidoId, const QString& locImpId)
{
    return post(port, datasnap + QStringLiteral("/KorvelKDSFinalizarPreparoPedido"),
                Json{{"KDSPedidoId", kdsPedidoId}, {"LocImpId", locImpId.toStdString()}});
}

Reply Client::configuration(quint16 port, const QString& name)
{
    return post(port, datasnap + QStringLiteral("/KorvelKDSRetornarConfiguracao"),
                Json{{"DescricaoConfiguracao", name.toStdString()}});
}

bool isClockKey(const std::string& key)
{
    // The prefixes cover keys such as DataLancto and HorarioPreparoFinal; DadosAlterados does not
    // match and stays in the comparison.
    return key.starts_with("Data") || key.starts_with("Horario") || key == "StrHorarioLancto" ||
           key == "TempoLancto" || key == "UltimaAlteracaoDados";
}

Json withoutClock(const Json& json)
{
    if (json.is_array()) {
        Json copy = Json::array();
        for (const Json& element : json)
            copy.push_back(withoutClock(element));
        return copy;
    }
    if (!json.is_object())
        return json;
    Json copy = Json::object();
    for (const auto& [key, value] : json.items())
        if (!isClockKey(key))
            copy[key] = withoutClock(value);
    return copy;
}

} // namespace simtest
