/*
 * Decodes the reply to an item-status change and encodes it back, using one constexpr table per
 * type that pairs each JSON name with a member. The same table serves both directions, so a field
 * added to it is read and written alike. The nested Resumo and the separate InfoItemPedido have
 * tables and conversions of their own, and the reply's table names both as fields.
 */
#include "app/modules/home/infra/models/response_alterar_status.h"

#include "app/shared/json/json_fields.h"

namespace {
using jsonfields::field;

constexpr auto kInfoItemPedidoFields = std::tuple {
    field("KDSItemId", &InfoItemPedido::kdsItemId),
    field("Status", &InfoItemPedido::status),
};

// The value is a plain double here, while the orders reply holds the same JSON name as a Number.
constexpr auto kAlterarStatusResumoFields = std::tuple {
    field("UltimaAlteracaoDados", &ResponseAlterarStatus::Resumo::ultimaAlteracaoDados),
};

// "Resumo" and "InfoItemPedido" are written as null when absent.
constexpr auto kAlterarStatusFields = std::tuple {
    field("CodigoRetorno", &ResponseAlterarStatus::codigoRetorno),
    field("Mensagem", &ResponseAlterarStatus::mensagem),
    field("Resumo", &ResponseAlterarStatus::resumo),
    field("InfoItemPedido", &ResponseAlterarStatus::infoItemPedido),
};
} // namespace

InfoItemPedido InfoItemPedido::fromJson(const nlohmann::json& json)
{
    return jsonfields::decode<InfoItemPedido>(json, kInfoItemPedidoFields);
}

nlohmann::ordered_json InfoItemPedido::toJson() const
{
    return jsonfields::encode(*this, kInfoItemPedidoFields);
}

ResponseAlterarStatus::Resumo ResponseAlterarStatus::Resumo::fromJson(const nlohmann::json& json)
{
    return jsonfields::decode<Resumo>(json, kAlterarStatusResumoFields);
}

nlohmann::ordered_json ResponseAlterarStatus::Resumo::toJson() const
{
    return jsonfields::encode(*this, kAlterarStatusResumoFields);
}

ResponseAlterarStatus ResponseAlterarStatus::fromJson(const nlohmann::json& json)
{
    // Decoding does not mean success: the repository accepts only code 1, and an absent code
    // counts as refused.
    return jsonfields::decode<ResponseAlterarStatus>(json, kAlterarStatusFields);
}

nlohmann::ordered_json ResponseAlterarStatus::toJson() const
{
    return jsonfields::encode(*this, kAlterarStatusFields);
}
