/*
 * Converts the reply to finishing an order between JSON and its struct through two field tables,
 * one for the reply and one for its Resumo.
 */
#include "app/modules/home/infra/models/response_finalizar_pedido.h"

#include "app/shared/json/json_fields.h"

namespace {
using jsonfields::field;

// This Resumo is a type nested in this reply, so its member pointer cannot come from the table of
// another reply's Resumo.
constexpr auto kFinalizarResumoFields = std::tuple {
    field("UltimaAlteracaoDados", &ResponseFinalizarPedido::Resumo::ultimaAlteracaoDados),
};

// "Resumo" is written as null when absent.
constexpr auto kFinalizarFields = std::tuple {
    field("CodigoRetorno", &ResponseFinalizarPedido::codigoRetorno),
    field("Mensagem", &ResponseFinalizarPedido::mensagem),
    field("Resumo", &ResponseFinalizarPedido::resumo),
};
} // namespace

ResponseFinalizarPedido::Resumo ResponseFinalizarPedido::Resumo::fromJson(const nlohmann::json& json)
{
    return jsonfields::decode<Resumo>(json, kFinalizarResumoFields);
}

nlohmann::ordered_json ResponseFinalizarPedido::Resumo::toJson() const
{
    return jsonfields::encode(*this, kFinalizarResumoFields);
}

ResponseFinalizarPedido ResponseFinalizarPedido::fromJson(const nlohmann::json& json)
{
    // A reply that decodes may still be a refusal; the repository then passes mensagem on as the
    // reason.
    return jsonfields::decode<ResponseFinalizarPedido>(json, kFinalizarFields);
}

nlohmann::ordered_json ResponseFinalizarPedido::toJson() const
{
    return jsonfields::encode(*this, kFinalizarFields);
}
