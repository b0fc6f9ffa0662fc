#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QString>

#include "json_qtest.h"

// A plain HTTP client for talking to the simulator on loopback in tests.
namespace simtest {

using Json = nlohmann::ordered_json;

inline const QString datasnap = QStringLiteral("/datasnap/rest/TServerMethods");

struct Reply final {
    bool finished = false;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    int status = 0;
    QByteArray contentType;
    QByteArray date; // the Date header as sent
    QByteArray body;

    // The body as JSON; discarded when it is not JSON.
    [[nodiscard]] Json json() const;
};

class Client final {
public:
    Client();

    // Starts a request; the caller owns the reply.
    [[nodiscard]] QNetworkReply* start(const QByteArray& method, quint16 port, const QString& path,
                                       const QByteArray& body = {});
    // Sends a request and waits for its end (at most 20 s, so a fault cannot stall the suite).
    [[nodiscard]] Reply send(const QByteArray& method, quint16 port, const QString& path,
                             const QByteArray& body = {});
    [[nodiscard]] Reply post(quint16 port, const QString& path, const Json& body);
    [[nodiscard]] Reply post(quint16 port, const QString& path, const QByteArray& body);

    // The four back-office requests.
    [[nodiscard]] Reply orders(quint16 port, const QString& locImpId, int attention = 5);
    [[nodiscard]] Reply itemStatus(quint16 port, std::int64_t kdsItemId, int status);
    [[nodiscard]] Reply finish(quint16 port, std::int64_t kdsPedidoId, const QString& locImpId);
    [[nodiscard]] Reply configuration(quint16 port, const QString& name);

    [[nodiscard]] static Reply collect(QNetworkReply* reply);

private:
    QNetworkAccessManager _manager;
};

// Text keys whose value moves with the clock (waiting times, entry and preparation moments).
[[nodiscard]] bool isClockKey(const std::string& key);
// A copy without the clock keys, for comparing two states taken at different moments.
[[nodiscard]] Json withoutClock(const Json& json);

} // namespace simtest
