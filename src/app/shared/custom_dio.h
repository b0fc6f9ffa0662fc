#pragma once

#include "app/shared/http_client.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

class ILocalStorage;
class Module;

// Points the shared HTTP client at the back-office server saved in the settings.
class CustomDio final : public QObject {
    Q_OBJECT

public:
    CustomDio(HttpClient& client, ILocalStorage& storage);

    [[nodiscard]] HttpClient& client() const { return _client; }

    // Reads "ip" and "porta" and sets the client's base URL; nothing saved gives the default
    // server. A failing read leaves the base URL as it was. Nobody needs to wait for it.
    QCoro::Task<> loadBaseUrl();

    [[nodiscard]] static QString baseUrlFor(const QString& ip, const QString& porta);

private:
    HttpClient& _client;
    ILocalStorage& _storage;
};

// The root module's bindings for server access, declared after the store's: the HTTP client
// (lazy) and CustomDio (eager; its maker starts loadBaseUrl without waiting).
void bindServerAccess(Module& module);
