#pragma once

#include "app/modules/home/domain/entities/dados_produto.h"
#include "app/shared/json/json_fields.h"
#include "app/shared/json/number.h"

#include <QString>

#include <optional>
#include <tuple>

// The thirty-six values that an order item and the product line made from it share, in the order
// the server writes them: the item's ids, the product values, then prices, people, times and status.
struct DadosItemPedido : DadosProduto {
    std::optional<Number> itemPedidoId;
    std::optional<Number> itemVendaId;
    std::optional<Number> kdsPedidoId;
    std::optional<Number> kdsItemId;
    std::optional<Number> sequencia;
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
    std::optional<Number> status;
    std::optional<Number> cancelado;
    std::optional<Number> dadosAlterados;

    // Field by field; numbers by value, as Number compares them.
    friend bool operator==(const DadosItemPedido&, const DadosItemPedido&) = default;

    [[nodiscard]] static constexpr auto jsonFields()
    {
        using jsonfields::field;
        return std::tuple_cat(
            std::tuple {
                field("ItemPedidoId", &DadosItemPedido::itemPedidoId),
                field("ItemVendaId", &DadosItemPedido::itemVendaId),
                field("KDSPedidoId", &DadosItemPedido::kdsPedidoId),
                field("KDSItemId", &DadosItemPedido::kdsItemId),
                field("Sequencia", &DadosItemPedido::sequencia),
            },
            DadosProduto::jsonFields(),
            std::tuple {
                field("ValorUnitario", &DadosItemPedido::valorUnitario),
                field("SubTotal", &DadosItemPedido::subTotal),
                field("ValorDesconto", &DadosItemPedido::valorDesconto),
                field("GrupoId", &DadosItemPedido::grupoId),
                field("AtendenteId", &DadosItemPedido::atendenteId),
                field("Posicao", &DadosItemPedido::posicao),
                field("NomeAtendente", &DadosItemPedido::nomeAtendente),
                field("TempoPreparo", &DadosItemPedido::tempoPreparo),
                field("TempoPreparoAtencao", &DadosItemPedido::tempoPreparoAtencao),
                field("DataLancto", &DadosItemPedido::dataLancto),
                field("HorarioLancto", &DadosItemPedido::horarioLancto),
                field("DataPreparoInicial", &DadosItemPedido::dataPreparoInicial),
                field("HorarioPreparoInicial", &DadosItemPedido::horarioPreparoInicial),
                field("DataPreparoFinal", &DadosItemPedido::dataPreparoFinal),
                field("HorarioPreparoFinal", &DadosItemPedido::horarioPreparoFinal),
                field("StrHorarioLancto", &DadosItemPedido::strHorarioLancto),
                field("TempoLancto", &DadosItemPedido::tempoLancto),
                field("Status", &DadosItemPedido::status),
                field("Cancelado", &DadosItemPedido::cancelado),
                field("DadosAlterados", &DadosItemPedido::dadosAlterados),
            });
    }
};
