/*
 * Holds one product line of the scoreboard as optional values, with a conversion from JSON and one
 * back to it.
 */
#pragma once

#include "app/shared/json/number.h"

#include <nlohmann/json.hpp>

#include <QString>

#include <optional>

// One scoreboard line: a product and the quantity still to prepare.
struct ProdutosPlacar final {
    // Each value is optional, so an absent one stays distinct from a zero or an empty text, also
    // when two lines are compared.
    std::optional<Number> produtoId;
    std::optional<QString> codigoProduto;
    std::optional<QString> descricao;
    std::optional<QString> descrResumida;
    std::optional<QString> unidade;
    std::optional<QString> modoPreparo1;
    std::optional<QString> modoPreparo2;
    std::optional<QString> modoPreparo3;
    std::optional<QString> modoPreparo4;
    std::optional<QString> modoPreparo5;
    std::optional<Number> qtd;

    [[nodiscard]] static ProdutosPlacar fromJson(const nlohmann::json& json);
    [[nodiscard]] nlohmann::ordered_json toJson() const;

    friend bool operator==(const ProdutosPlacar&, const ProdutosPlacar&) = default;
};
