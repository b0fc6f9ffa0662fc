#pragma once

#include "app/shared/json/json_fields.h"
#include "app/shared/json/number.h"

#include <QString>

#include <optional>
#include <tuple>

// The product values that an order item and a scoreboard line share: which product, its texts and
// preparation notes, and the quantity. The server writes them as one run of keys in both records.
struct DadosProduto {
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

    // Field by field; numbers by value, as Number compares them.
    friend bool operator==(const DadosProduto&, const DadosProduto&) = default;

    [[nodiscard]] static constexpr auto jsonFields()
    {
        using jsonfields::field;
        return std::tuple {
            field("ProdutoId", &DadosProduto::produtoId),
            field("CodigoProduto", &DadosProduto::codigoProduto),
            field("Descricao", &DadosProduto::descricao),
            field("DescrResumida", &DadosProduto::descrResumida),
            field("Unidade", &DadosProduto::unidade),
            field("ModoPreparo1", &DadosProduto::modoPreparo1),
            field("ModoPreparo2", &DadosProduto::modoPreparo2),
            field("ModoPreparo3", &DadosProduto::modoPreparo3),
            field("ModoPreparo4", &DadosProduto::modoPreparo4),
            field("ModoPreparo5", &DadosProduto::modoPreparo5),
            field("Qtd", &DadosProduto::qtd),
        };
    }
};
