/*
 * Converts one scoreboard line to and from JSON, using the same field table for reading and for
 * writing.
 */
#include "app/modules/home/domain/entities/produtos_placar.h"

#include "app/shared/json/json_fields.h"

ProdutosPlacar ProdutosPlacar::fromJson(const nlohmann::json& json)
{
    return jsonfields::decode<ProdutosPlacar>(json, DadosProduto::jsonFields());
}

nlohmann::ordered_json ProdutosPlacar::toJson() const
{
    return jsonfields::encode(*this, DadosProduto::jsonFields());
}
