#pragma once

#include "app/modules/home/domain/entities/dados_produto.h"

#include <nlohmann/json.hpp>

// One scoreboard line: a product and the quantity still to prepare.
struct ProdutosPlacar final : DadosProduto {
    [[nodiscard]] static ProdutosPlacar fromJson(const nlohmann::json& json);
    [[nodiscard]] nlohmann::ordered_json toJson() const;

    friend bool operator==(const ProdutosPlacar&, const ProdutosPlacar&) = default;
};
