#include "app/shared/http_client.h"

#include "app/shared/json/json_decode_error.h"
#include "app/shared/json/json_text.h"

#include <QDateTime>
#include <QIODevice>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

#include <qcoro/qcoronetworkreply.h>

#include <cstring>

HttpClient::HttpClient(HttpOptions options, QObject* parent) : QObject(parent), _options(std::move(options))
{
    // Redirects count as a failed request, like any other non-2xx status.
    _network.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    _changes.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

namespace {

// A request body that can be read once only. Qt sends a request again by itself when its
// connection closes before the reply; it has to read the body again for that, cannot, and fails
// the request instead.
class BodyReadOnce final : public QIODevice {
public:
    explicit BodyReadOnce(QByteArray body, QObject* parent) : QIODevice(parent), _body(std::move(body))
    {
        open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return true; }
    bool reset() override { return false; }
    qint64 bytesAvailable() const override { return _body.size() - _read + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        const qint64 count = qMin(maxSize, qint64(_body.size()) - _read);
        if (count <= 0)
            return _read >= _body.size() ? -1 : 0;
        std::memcpy(data, _body.constData() + _read, size_t(count));
        _read += count;
        return count;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray _body;
    qint64 _read = 0;
};

} // namespace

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
    const QList<QNetworkReply*> changing = _changes.findChildren<QNetworkReply*>();
    for (QNetworkReply* reply : changing) {
        if (!reply->isFinished())
            reply->abort();
    }
}

const nlohmann::json& HttpResponse::replyObject() const
{
    if (statusCode != 200)
        throw HttpError(Failure::Kind::HttpStatus, "HTTP status " + std::to_string(statusCode), statusCode);
    if (!data || !data->is_object())
        throw JsonDecodeError("reply is not a JSON object");
    return *data;
}

bool HttpClient::isJsonContentType(const QByteArray& contentType)
{
    const QByteArray mime = contentType.split(';').first().trimmed().toLower();
    return mime == "application/json" || mime == "text/json" || mime.endsWith("+json");
}

QCoro::Task<HttpResponse> HttpClient::post(QString path, QByteArray body)
{
    return send(_network, QNetworkRequest(resolve(path)), std::move(body), false);
}

QCoro::Task<HttpResponse> HttpClient::postOnce(QString path, QByteArray body)
{
    return send(_changes, QNetworkRequest(resolve(path)), std::move(body), true);
}

QCoro::Task<HttpResponse> HttpClient::send(QNetworkAccessManager& network, QNetworkRequest request, QByteArray body,
    bool once)
{
    request.setHeader(QNetworkRequest::ContentTypeHeader, _options.contentType);
    const auto connectTimeout = _options.connectTimeout;
    const auto replyTimeout = once ? _changeReplyTimeout : _replyTimeout;

    QPointer<QNetworkReply> reply;
    if (once) {
        request.setRawHeader("Connection", "close");
        request.setHeader(QNetworkRequest::ContentLengthHeader, body.size());
        request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
        auto* device = new BodyReadOnce(std::move(body), nullptr);
        reply = network.post(request, device);
        device->setParent(reply);
    } else {
        reply = network.post(request, body);
    }

    // Connecting gets its own limit; once the request is out, the reply gets another. The connect
    // limit runs from here, not from the socket's first connect attempt: the server's name is looked
    // up before that, and a name server that never answers must not hold a poll or a save for the
    // resolver's own time. A connection kept alive from an earlier request sends at once.
    QTimer connectTimer;
    connectTimer.setSingleShot(true);
    QTimer replyTimer;
    replyTimer.setSingleShot(true);
    const char* abortedBecause = nullptr;
    Failure::Kind abortKind = Failure::Kind::Timeout;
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
        [&abortedBecause, &abortKind, reply](qint64 received, qint64) {
        if (received > qint64(jsontext::kMaxBytes) && !abortedBecause) {
            abortedBecause = "reply too large";
            abortKind = Failure::Kind::Decode;
            reply->abort();
        }
        });

    co_await reply.data();

    if (!reply)
        throw HttpError(Failure::Kind::Connection, "request dropped");
    reply->deleteLater();
    connectTimer.stop();
    replyTimer.stop();
    if (abortedBecause)
        throw HttpError(abortKind, abortedBecause);

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        throw HttpError(Failure::Kind::Connection, reply->errorString().toStdString());

    HttpResponse response;
    response.date.arrival = QDateTime::currentDateTime();
    response.date.header = reply->rawHeader("Date");
    response.statusCode = status.toInt();
    response.contentType = reply->rawHeader("Content-Type");
    response.body = reply->readAll();
    if (response.statusCode < 200 || response.statusCode > 299)
        throw HttpError(Failure::Kind::HttpStatus, "HTTP status " + std::to_string(response.statusCode),
            response.statusCode);
    // The answer broke off on the way.
    if (reply->error() != QNetworkReply::NoError)
        throw HttpError(Failure::Kind::Connection, reply->errorString().toStdString(), response.statusCode);

    if (isJsonContentType(response.contentType) && !response.body.isEmpty()) {
        try {
            response.data = jsontext::parse(std::string_view(response.body.constData(), response.body.size()));
        } catch (const JsonDecodeError& e) {
            throw HttpError(Failure::Kind::Decode, std::string("reply is not JSON: ") + e.what(), response.statusCode);
        }
    }
    co_return response;
}
