/*
 * Builds order-card lines from JSON or from an item, and writes them back, through one field table
 * shared by both directions.
 */
#include "app/modules/home/domain/entities/produto.h"

#include "app/shared/json/json_fields.h"

namespace {
// estacao, estacaoSemResposta and inicioPreparo have no entry here, so a line built by fromItem
// starts with their defaults.
constexpr auto kProdutoFields = std::tuple_cat(DadosItemPedido::jsonFields(),
    std::tuple {jsonfields::field("ItensPedido", &Produto::itensPedido)});
} // namespace

Produto Produto::fromJson(const nlohmann::json& json)
{
    return jsonfields::decode<Produto>(json, kProdutoFields);
}

Produto Produto::fromItem(const ItensPedido& item)
{
    return fromJson(nlohmann::json(item.toJson()));
}

nlohmann::ordered_json Produto::toJson() const
{
    return jsonfields::encode(*this, kProdutoFields);
}
