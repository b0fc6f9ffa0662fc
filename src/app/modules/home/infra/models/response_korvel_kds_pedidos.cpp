/*
 * Converts the open-orders reply between JSON and the struct that the orders state and the screen
 * share. Unlike the replies to the two changes, it leaves an absent Resumo out of the output
 * instead of writing null.
 */
#include "app/modules/home/infra/models/response_korvel_kds_pedidos.h"

#include "app/shared/json/json_fields.h"

namespace {
using jsonfields::field;

constexpr auto kPedidosReplyResumoFields = std::tuple {
    field("QtdPedidos", &ResponseKorvelKdsPedidos::Resumo::qtdPedidos),
    field("UltimaAlteracaoDados", &ResponseKorvelKdsPedidos::Resumo::ultimaAlteracaoDados),
};

// date and locImpId have no entry: the data source sets them after decoding, and a trip through
// toJson and fromJson loses them.
constexpr auto kPedidosReplyFields = std::tuple {
    field("CodigoRetorno", &ResponseKorvelKdsPedidos::codigoRetorno),
    field("Mensagem", &ResponseKorvelKdsPedidos::mensagem),
    jsonfields::omittedWhenAbsent("Resumo", &ResponseKorvelKdsPedidos::resumo),
    field("Pedidos", &ResponseKorvelKdsPedidos::pedidos),
    field("ProdutosPlacar", &ResponseKorvelKdsPedidos::produtosPlacar),
};
} // namespace

ResponseKorvelKdsPedidos::Resumo ResponseKorvelKdsPedidos::Resumo::fromJson(const nlohmann::json& json)
{
    return jsonfields::decode<Resumo>(json, kPedidosReplyResumoFields);
}

nlohmann::ordered_json ResponseKorvelKdsPedidos::Resumo::toJson() const
{
    return jsonfields::encode(*this, kPedidosReplyResumoFields);
}

ResponseKorvelKdsPedidos ResponseKorvelKdsPedidos::fromJson(const nlohmann::json& json)
{
    // codigoRetorno is a Number here, so the repository compares it by value and takes 1 and 1.0
    // alike.
    return jsonfields::decode<ResponseKorvelKdsPedidos>(json, kPedidosReplyFields);
}

nlohmann::ordered_json ResponseKorvelKdsPedidos::toJson() const
{
    return jsonfields::encode(*this, kPedidosReplyFields);
}
