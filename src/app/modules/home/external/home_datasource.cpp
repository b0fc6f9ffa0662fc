/*
 * Turns each orders operation into one POST with a JSON body and decodes the reply object into a
 * shared model. The orders poll and the finishing of an order first resolve the printing location,
 * which may wait on the settings store; the status change needs only the item and its status.
 * Nothing here catches exceptions, so a failed request or decoding reaches whoever awaits the
 * task.
 */
#include "app/modules/home/external/home_datasource.h"

#include "app/shared/console/console.h"
#include "app/shared/custom_dio.h"
#include "app/shared/http_client.h"
#include "app/shared/localstorage/local_storage_interface.h"
#include "app/shared/localstorage/store_keys.h"

namespace {
// The printing location a request names: the one this data source was made for, or the one the
// settings name, read anew for every request.
QCoro::Task<QString> locImpIdOf(ILocalStorage& storage, QString station)
{
    // Tests for null, not for empty: an empty but non-null station counts as given and is sent as
    // it is.
    if (!station.isNull())
        co_return station;
    co_return co_await storage.get(store_keys::kLocImpId.name);
}

QByteArray bodyOf(const nlohmann::ordered_json& body)
{
    // dump() gives UTF-8 text, and ordered_json keeps insertion order, so the fields go out in the
    // order the callers assign them.
    return QByteArray::fromStdString(body.dump());
}
} // namespace

HomeDatasource::HomeDatasource(CustomDio& dio, ILocalStorage& storage, QString station)
    : _dio(dio), _storage(storage), _station(std::move(station))
{
}

// The client and the store belong to the root module and outlive every request; this object does
// not, so nothing below touches it after the first suspension.
QCoro::Task<std::shared_ptr<ResponseKorvelKdsPedidos>> HomeDatasource::getKorvelKdsPedidos(
    std::int64_t tempoPreparoAtencao)
{
    HttpClient& client = _dio.client();
    console::info(kdsPoll, QStringLiteral(" ** REQUEST KORVEL KDS PEDIDOS ** "));
    // The station is passed by value, so the helper's coroutine frame owns its copy and does not
    // depend on this object while the store answers.
    const QString locImpId = co_await locImpIdOf(_storage, _station);
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["LocImpId"] = locImpId.toStdString();
    body["TempoPreparoAtencao"] = tempoPreparoAtencao;
    const HttpResponse response = co_await client.post(QStringLiteral("/korvelkdspedidos"), bodyOf(body));
    auto reply = std::make_shared<ResponseKorvelKdsPedidos>(ResponseKorvelKdsPedidos::fromJson(response.replyObject()));
    reply->date = response.date;
    // The location that was sent, not a second reading of the settings, which may have changed
    // while the request ran.
    reply->locImpId = locImpId;
    co_return reply;
}

QCoro::Task<std::shared_ptr<ResponseAlterarStatus>> HomeDatasource::postAlterarStatusPreparoItemPedido(
    std::int64_t kdsItemId, std::int64_t status)
{
    // No settings are read on this path, so the request itself is the first suspension.
    HttpClient& client = _dio.client();
    console::info(kdsActions, QStringLiteral(" ** REQUEST ALTERAR STATUS ITEM PEDIDO: %1 ** ").arg(status));
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["KDSItemId"] = kdsItemId;
    body["Status"] = status;
    const HttpResponse response =
        co_await client.postOnce(QStringLiteral("/KorvelKDSAlterarStatusPreparoItemPedido"), bodyOf(body));
    co_return std::make_shared<ResponseAlterarStatus>(ResponseAlterarStatus::fromJson(response.replyObject()));
}

QCoro::Task<std::shared_ptr<ResponseFinalizarPedido>> HomeDatasource::postFinalizarPedido(std::int64_t kdsPedidoId)
{
    HttpClient& client = _dio.client();
    console::info(kdsActions, QStringLiteral(" ** REQUEST FINALIZAR PEDIDO ** "));
    // Read when the order is finished, so without a fixed station a location changed since the
    // last poll is the one sent.
    const QString locImpId = co_await locImpIdOf(_storage, _station);
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["KDSPedidoId"] = kdsPedidoId;
    body["LocImpId"] = locImpId.toStdString();
    const HttpResponse response =
        co_await client.postOnce(QStringLiteral("/KorvelKDSFinalizarPreparoPedido"), bodyOf(body));
    co_return std::make_shared<ResponseFinalizarPedido>(ResponseFinalizarPedido::fromJson(response.replyObject()));
}
