#include "app/shared/http_client.h"

#include "app/shared/json/json_decode_error.h"
#include "app/shared/json/json_text.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

#include <qcoro/qcoronetworkreply.h>

HttpClient::HttpClient(HttpOptions options, QObject* parent) : QObject(parent), _options(std::move(options))
{
    // Redirects count as a failed request, like any other non-2xx status.
    _network.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

QUrl HttpClient::resolve(const QString& path) const
{
    if (path.startsWith(QLatin1String("http:")) || path.startsWith(QLatin1String("https:")))
        return QUrl(path);
    QString url = _options.baseUrl + path;
    // A base URL ending in "/" and a path starting with one must not make an empty segment.
    const qsizetype scheme = url.indexOf(QLatin1String("://"));
    if (scheme >= 0) {
        QString rest = url.mid(scheme + 3);
        rest.replace(QLatin1String("//"), QLatin1String("/"));
        url = url.left(scheme + 3) + rest;
    }
    return QUrl(url);
}

HttpClient::~HttpClient()
{
    // Without this the replies would go with the network manager unfinished and the coroutines
    // awaiting them would never resume. Callers touch nothing of a dead owner after a suspension.
    const QList<QNetworkReply*> running = _network.findChildren<QNetworkReply*>();
    for (QNetworkReply* reply : running) {
        if (!reply->isFinished())
            reply->abort();
    }
}

bool HttpClient::isJsonContentType(const QByteArray& contentType)
{
    const QByteArray mime = contentType.split(';').first().trimmed().toLower();
    return mime == "application/json" || mime == "text/json" || mime.endsWith("+json");
}

QCoro::Task<HttpResponse> HttpClient::post(QString path, QByteArray body)
{
    QNetworkRequest request(resolve(path));
    request.setHeader(QNetworkRequest::ContentTypeHeader, _options.contentType);
    const auto connectTimeout = _options.connectTimeout;
    const auto replyTimeout = _replyTimeout;

    QPointer<QNetworkReply> reply = _network.post(request, body);

    // Connecting gets its own limit; once the request is out, the reply gets another. The connect
    // limit runs from here, not from the socket's first connect attempt: the server's name is looked
    // up before that, and a name server that never answers must not hold a poll or a save for the
    // resolver's own time. A connection kept alive from an earlier request sends at once.
    QTimer connectTimer;
    connectTimer.setSingleShot(true);
    QTimer replyTimer;
    replyTimer.setSingleShot(true);
    const char* abortedBecause = nullptr;
    connectTimer.start(connectTimeout);
    QObject::connect(reply, &QNetworkReply::requestSent, &replyTimer, [&connectTimer, &replyTimer, replyTimeout] {
        connectTimer.stop();
        if (!replyTimer.isActive())
            replyTimer.start(replyTimeout);
    });
    QObject::connect(&connectTimer, &QTimer::timeout, reply, [&abortedBecause, reply] {
        abortedBecause = "connection not established in time";
        reply->abort();
    });
    QObject::connect(&replyTimer, &QTimer::timeout, reply, [&abortedBecause, reply] {
        abortedBecause = "no reply in time";
        reply->abort();
    });
    // No reply of ours comes near this size; stop reading instead of filling the memory. (The timer
    // is only the connection's lifetime: it goes with this frame, as the captured flag does.)
    QObject::connect(reply, &QNetworkReply::downloadProgress, &replyTimer,
        [&abortedBecause, reply](qint64 received, qint64) {
        if (received > qint64(jsontext::kMaxBytes) && !abortedBecause) {
            abortedBecause = "reply too large";
            reply->abort();
        }
        });

    co_await reply.data();

    if (!reply)
        throw HttpError("request dropped");
    reply->deleteLater();
    connectTimer.stop();
    replyTimer.stop();
    if (abortedBecause)
        throw HttpError(abortedBecause);

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        throw HttpError(reply->errorString().toStdString());

    HttpResponse response;
    response.statusCode = status.toInt();
    response.contentType = reply->rawHeader("Content-Type");
    response.body = reply->readAll();
    if (response.statusCode < 200 || response.statusCode > 299)
        throw HttpError("HTTP status " + std::to_string(response.statusCode), response.statusCode);
    if (reply->error() != QNetworkReply::NoError)
        throw HttpError(reply->errorString().toStdString(), response.statusCode);

    if (isJsonContentType(response.contentType) && !response.body.isEmpty()) {
        try {
            response.data = jsontext::parse(std::string_view(response.body.constData(), response.body.size()));
        } catch (const JsonDecodeError& e) {
            throw HttpError(std::string("reply is not JSON: ") + e.what(), response.statusCode);
        }
    }
    co_return response;
}
