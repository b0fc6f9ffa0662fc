#include "app/modules/home/domain/entities/pedidos.h"

#include "app/shared/json/json_fields.h"

namespace {
using jsonfields::field;

constexpr auto kPedidosFields = std::tuple {
    field("PedidoId", &Pedidos::pedidoId),
    field("KDSPedidoId", &Pedidos::kdsPedidoId),
    field("VendaId", &Pedidos::vendaId),
    field("Origem", &Pedidos::origem),
    field("Identificacao", &Pedidos::identificacao),
    field("SubIdentificacao", &Pedidos::subIdentificacao),
    field("SenhaPainel", &Pedidos::senhaPainel),
    field("Local", &Pedidos::local),
    field("Sequencia", &Pedidos::sequencia),
    field("QtdItensPedido", &Pedidos::qtdItensPedido),
    field("ItensPedido", &Pedidos::itensPedido),
};
} // namespace

Pedidos Pedidos::fromJson(const nlohmann::json& json)
{
    return jsonfields::decode<Pedidos>(json, kPedidosFields);
}

nlohmann::ordered_json Pedidos::toJson() const
{
    return jsonfields::encode(*this, kPedidosFields);
}
