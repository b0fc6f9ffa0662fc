/*
 * Builds the server's base URL from the stored address and port and hands it to the shared
 * HttpClient. The bindings create CustomDio eagerly and start that read at once; until it succeeds
 * the client keeps the base URL it had.
 */
#include "app/shared/custom_dio.h"

#include "app/shared/console/console.h"
#include "app/shared/default_server.h"
#include "app/shared/localstorage/local_storage_interface.h"
#include "app/shared/localstorage/store_keys.h"
#include "framework/module.h"

#include <QPointer>

CustomDio::CustomDio(HttpClient& client, ILocalStorage& storage) : _client(client), _storage(storage) {}

QString CustomDio::baseUrlFor(const QString& ip, const QString& porta)
{
    // Without an address the saved port is ignored as well: the default server goes with port
    // 50001.
    if (ip.isEmpty())
        return QStringLiteral("http://") + defaultServerIp() + QStringLiteral(":50001/datasnap/rest/TServerMethods");
    return QStringLiteral("http://") + ip + QStringLiteral(":") + porta + QStringLiteral("/datasnap/rest/TServerMethods");
}

QCoro::Task<> CustomDio::loadBaseUrl()
{
    // This object may be destroyed while a read is suspended, so each co_await is followed by a
    // check before any member is used.
    QPointer<CustomDio> self(this);
    ILocalStorage& storage = _storage;
    try {
        const QString ip = co_await storage.get(store_keys::kIp.name);
        if (!self)
            co_return;
        const QString porta = co_await storage.get(store_keys::kPorta.name);
        if (!self)
            co_return;
        self->_client.setBaseUrl(baseUrlFor(ip, porta));
    } catch (const std::exception& error) {
        // The previous base URL stays and nobody is told: requests report their own failures.
        console::debug(kdsStore, QStringLiteral("Endereço do servidor não lido: ") + QString::fromUtf8(error.what()));
    }
}

void bindServerAccess(Module& module)
{
    module.lazySingleton<HttpClient>([](Module&) { return std::make_unique<HttpClient>(); });
    module.eagerSingleton<CustomDio>([](Module& scope) {
        auto dio = std::make_unique<CustomDio>(scope.get<HttpClient>(), scope.get<ILocalStorage>());
        (void)dio->loadBaseUrl();
        // Dropping the task does not cancel it: a QCoro task starts when called and runs on by
        // itself.
        return dio;
    });
}
