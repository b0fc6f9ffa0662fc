/*
 * Gives item records a common base: a derived type inherits the values and calls the protected
 * read and write helpers from its own conversion. Members are optional, so an unset quantity stays
 * distinct from a quantity of 0, in comparisons too.
 */
#pragma once

#include "app/shared/json/json_object_reader.h"
#include "app/shared/json/json_object_writer.h"
#include "app/shared/json/number.h"

#include <QString>

#include <optional>

// The thirty-six values that an order item and the product line made from it share, in the order
// the server writes them.
struct DadosItemPedido {
    std::optional<Number> itemPedidoId;
    std::optional<Number> itemVendaId;
    std::optional<Number> kdsPedidoId;
    std::optional<Number> kdsItemId;
    std::optional<Number> sequencia;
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
    std::optional<Number> valorUnitario;
    std::optional<Number> subTotal;
    std::optional<Number> valorDesconto;
    std::optional<Number> grupoId;
    std::optional<Number> atendenteId;
    std::optional<Number> posicao;
    std::optional<QString> nomeAtendente;
    std::optional<Number> tempoPreparo;
    std::optional<Number> tempoPreparoAtencao;
    std::optional<QString> dataLancto;
    std::optional<QString> horarioLancto;
    std::optional<QString> dataPreparoInicial;
    std::optional<QString> horarioPreparoInicial;
    std::optional<QString> dataPreparoFinal;
    std::optional<QString> horarioPreparoFinal;
    std::optional<QString> strHorarioLancto;
    std::optional<QString> tempoLancto;
    // Kept as the raw code, not as an ItemStatus. A code of 5 is read as Aguardando by
    // itemStatusOf, yet the member still holds 5.
    std::optional<Number> status;
    // A number used as a flag; test it with isFlagSet, since has_value() is also true for a stored
    // 0.
    std::optional<Number> cancelado;
    std::optional<Number> dadosAlterados;

    // Field by field; numbers by value, as Number compares them.
    friend bool operator==(const DadosItemPedido&, const DadosItemPedido&) = default;

protected:
    // Fills only the shared members; a derived type has to read its own keys itself.
    void readDadosItem(const JsonObjectReader& in);
    void writeDadosItem(JsonObjectWriter& out) const;
};
