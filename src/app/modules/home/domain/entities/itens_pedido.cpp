#include "app/modules/home/domain/entities/itens_pedido.h"

#include "app/shared/json/json_fields.h"

namespace {
constexpr auto kItensPedidoFields = std::tuple_cat(DadosItemPedido::jsonFields(),
    std::tuple {jsonfields::field("NovoProduto", &ItensPedido::novoProduto)});
} // namespace

ItensPedido ItensPedido::fromJson(const nlohmann::json& json)
{
    return jsonfields::decode<ItensPedido>(json, kItensPedidoFields);
}

nlohmann::ordered_json ItensPedido::toJson() const
{
    return jsonfields::encode(*this, kItensPedidoFields);
}
