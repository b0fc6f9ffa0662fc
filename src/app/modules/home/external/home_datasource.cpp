#include "app/modules/home/external/home_datasource.h"

#include "app/shared/console/console.h"
#include "app/shared/custom_dio.h"
#include "app/shared/http_client.h"
#include "app/shared/json/json_decode_error.h"
#include "app/shared/localstorage/local_storage_interface.h"
#include "app/shared/localstorage/store_keys.h"


#include <stdexcept>

namespace {
void banner(console::Category category, const QString& line)
{
    console::info(category, line);
}

QByteArray bodyOf(const nlohmann::ordered_json& body)
{
    return QByteArray::fromStdString(body.dump());
}
} // namespace

HomeDatasource::HomeDatasource(CustomDio& dio, ILocalStorage& storage, QString station)
    : _dio(dio), _storage(storage), _station(std::move(station))
{
}

const nlohmann::json& HomeDatasource::replyObject(const HttpResponse& response)
{
    // The client already refuses statuses outside 2xx; the back office answers 200 and nothing else.
    if (response.statusCode != 200)
        throw HttpError(Failure::Kind::HttpStatus, "HTTP status " + std::to_string(response.statusCode),
            response.statusCode);
    if (!response.data || !response.data->is_object())
        throw JsonDecodeError("reply is not a JSON object");
    return *response.data;
}

// The client and the store belong to the root module and outlive every request; this object does
// not, so nothing below touches it after the first suspension.
QCoro::Task<std::shared_ptr<ResponseKorvelKdsPedidos>> HomeDatasource::getKorvelKdsPedidos(
    std::int64_t tempoPreparoAtencao)
{
    HttpClient& client = _dio.client();
    ILocalStorage& storage = _storage;
    const QString station = _station;
    banner(kdsPoll, QStringLiteral(" ** REQUEST KORVEL KDS PEDIDOS ** "));
    QString locImpId = station;
    if (locImpId.isNull())
        locImpId = co_await storage.get(store_keys::kLocImpId.name);
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["LocImpId"] = locImpId.toStdString();
    body["TempoPreparoAtencao"] = tempoPreparoAtencao;
    const HttpResponse response = co_await client.post(QStringLiteral("/korvelkdspedidos"), bodyOf(body));
    auto reply = std::make_shared<ResponseKorvelKdsPedidos>(ResponseKorvelKdsPedidos::fromJson(replyObject(response)));
    reply->date = response.date;
    reply->locImpId = locImpId;
    co_return reply;
}

QCoro::Task<std::shared_ptr<ResponseAlterarStatus>> HomeDatasource::postAlterarStatusPreparoItemPedido(
    std::int64_t kdsItemId, std::int64_t status)
{
    HttpClient& client = _dio.client();
    banner(kdsActions, QStringLiteral(" ** REQUEST ALTERAR STATUS ITEM PEDIDO: %1 ** ").arg(status));
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["KDSItemId"] = kdsItemId;
    body["Status"] = status;
    const HttpResponse response =
        co_await client.postOnce(QStringLiteral("/KorvelKDSAlterarStatusPreparoItemPedido"), bodyOf(body));
    co_return std::make_shared<ResponseAlterarStatus>(ResponseAlterarStatus::fromJson(replyObject(response)));
}

QCoro::Task<std::shared_ptr<ResponseFinalizarPedido>> HomeDatasource::postFinalizarPedido(std::int64_t kdsPedidoId)
{
    HttpClient& client = _dio.client();
    ILocalStorage& storage = _storage;
    const QString station = _station;
    banner(kdsActions, QStringLiteral(" ** REQUEST FINALIZAR PEDIDO ** "));
    QString locImpId = station;
    if (locImpId.isNull())
        locImpId = co_await storage.get(store_keys::kLocImpId.name);
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["KDSPedidoId"] = kdsPedidoId;
    body["LocImpId"] = locImpId.toStdString();
    const HttpResponse response =
        co_await client.postOnce(QStringLiteral("/KorvelKDSFinalizarPreparoPedido"), bodyOf(body));
    co_return std::make_shared<ResponseFinalizarPedido>(ResponseFinalizarPedido::fromJson(replyObject(response)));
}
