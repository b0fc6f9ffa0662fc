#pragma once

#include "app/modules/home/infra/datasource/datasource.h"

#include <QByteArray>
#include <QString>

class CustomDio;
class ILocalStorage;
struct HttpResponse;

// Sends the three orders requests through the shared client, under the configured server.
class HomeDatasource final : public home::Datasource {
public:
    // `station`: the printing location asked for; null for the one the settings name, read at
    // every request.
    HomeDatasource(CustomDio& dio, ILocalStorage& storage, QString station = QString());

    QCoro::Task<std::shared_ptr<ResponseKorvelKdsPedidos>> getKorvelKdsPedidos(
        std::int64_t tempoPreparoAtencao) override;
    QCoro::Task<std::shared_ptr<ResponseAlterarStatus>> postAlterarStatusPreparoItemPedido(
        std::int64_t kdsItemId, std::int64_t status) override;
    QCoro::Task<std::shared_ptr<ResponseFinalizarPedido>> postFinalizarPedido(std::int64_t kdsPedidoId) override;

private:
    CustomDio& _dio;
    ILocalStorage& _storage;
    QString _station;
};
