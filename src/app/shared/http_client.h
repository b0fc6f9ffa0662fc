#pragma once

#include "app/shared/reply_date.h"
#include "framework/failure.h"

#include <nlohmann/json.hpp>

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QObject>
#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>

// Base options of a client: where relative paths go, how long looking the server's name up and
// connecting may take together, and the content type of request bodies.
struct HttpOptions final {
    QString baseUrl = QStringLiteral("testurl");
    std::chrono::milliseconds connectTimeout {5000};
    QString contentType = QStringLiteral("application/json");
};

// A request that did not end with a 2xx reply we could read, and what went wrong.
class HttpError final : public std::runtime_error {
public:
    HttpError(Failure::Kind kind, const std::string& what, int statusCode = 0)
        : std::runtime_error(what), _kind(kind), _statusCode(statusCode)
    {
    }
    [[nodiscard]] Failure::Kind kind() const { return _kind; }
    // The HTTP status when the server answered; 0 when it did not.
    [[nodiscard]] int statusCode() const { return _statusCode; }

private:
    Failure::Kind _kind;
    int _statusCode;
};

struct HttpResponse final {
    int statusCode = 0;
    QByteArray contentType;
    QByteArray body;
    // The decoded body when the server served it as JSON and it was not empty.
    std::optional<nlohmann::json> data;
    ReplyDate date;

    // The body as a reply of the back office: only a JSON object served as JSON with status 200
    // counts (the client already refuses statuses outside 2xx). Throws HttpError or JsonDecodeError.
    [[nodiscard]] const nlohmann::json& replyObject() const;
};

// The HTTP client of the application: posts bodies to paths under a base URL, fails on anything
// but a 2xx reply, and decodes replies that the server marks as JSON.
class HttpClient final : public QObject {
    Q_OBJECT

public:
    // A server that accepted the connection but never answers would otherwise hold a cook's action
    // (and its spinner) for ever, and the display's next poll behind it: two default polling
    // periods, so the orders come back soon after the server does.
    static constexpr std::chrono::milliseconds kReplyTimeout {10000};
    // A change (a line's status, a finish) is waited for much longer on the wire: the display goes
    // on without its answer after the reply time-out, but only its own answer may say whether the
    // server has it. Cut short, a slow answer would be taken for a lost one and sent again.
    static constexpr std::chrono::milliseconds kChangeReplyTimeout {120000};

    explicit HttpClient(HttpOptions options = {}, QObject* parent = nullptr);
    // Requests still running end as failures, so the tasks awaiting them finish.
    ~HttpClient() override;

    [[nodiscard]] const HttpOptions& options() const { return _options; }
    [[nodiscard]] QString baseUrl() const { return _options.baseUrl; }
    // Applies to requests that start afterwards.
    void setBaseUrl(const QString& baseUrl) { _options.baseUrl = baseUrl; }

    [[nodiscard]] std::chrono::milliseconds replyTimeout() const { return _replyTimeout; }
    void setReplyTimeout(std::chrono::milliseconds timeout) { _replyTimeout = timeout; }
    [[nodiscard]] std::chrono::milliseconds changeReplyTimeout() const { return _changeReplyTimeout; }
    void setChangeReplyTimeout(std::chrono::milliseconds timeout) { _changeReplyTimeout = timeout; }

    // "http:" and "https:" paths are used as they are; any other path goes under the base URL.
    [[nodiscard]] QUrl resolve(const QString& path) const;

    // Throws HttpError when there is no connection, connecting or the reply takes too long, the
    // status is outside 200..299, or a body served as JSON does not parse.
    [[nodiscard]] QCoro::Task<HttpResponse> post(QString path, QByteArray body);
    // The same for a request that changes something on the server: it goes out once, on a
    // connection of its own, and a connection that breaks after it was sent is a failure, never a
    // silent second send (Qt's network stack would send it again on its own).
    [[nodiscard]] QCoro::Task<HttpResponse> postOnce(QString path, QByteArray body);

    // "application/json", "text/json" and "<anything>+json", parameters and case aside.
    [[nodiscard]] static bool isJsonContentType(const QByteArray& contentType);

private:
    [[nodiscard]] QCoro::Task<HttpResponse> send(QNetworkAccessManager& network, QNetworkRequest request, QByteArray body,
        bool once);

    QNetworkAccessManager _network;
    // Changes only, each on a fresh connection closed after its reply: no idle connection the server
    // may have closed meanwhile, so a broken connection means the request itself broke.
    QNetworkAccessManager _changes;
    HttpOptions _options;
    std::chrono::milliseconds _replyTimeout = kReplyTimeout;
    std::chrono::milliseconds _changeReplyTimeout = kChangeReplyTimeout;
};
