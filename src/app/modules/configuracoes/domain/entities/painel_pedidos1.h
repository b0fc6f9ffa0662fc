#pragma once

#include "app/modules/configuracoes/domain/entities/config_switch.h"

#include <nlohmann/json.hpp>

#include <QString>

#include <cstdint>
#include <optional>

// One panel of the display configuration: grid, margins, font sizes, card colours, thresholds and
// switches. A value made without decoding has every field absent; defaults come only from
// fromJson. Switches are "S" for yes; colours are RRGGBB texts.
struct PainelPedidos final {
    std::optional<std::int64_t> tempoEntreAtualizacoes;
    std::optional<std::int64_t> tempoAtraso;
    std::optional<std::int64_t> qtdColunasPanelPedidos;
    std::optional<std::int64_t> qtdLinhasPanelPedidos;
    std::optional<double> espacamentoEntreLinhasItensPedido;
    std::optional<double> margemEsquerdaPedido;
    std::optional<double> margemDireitaPedido;
    std::optional<double> margemSuperiorPedido;
    std::optional<double> margemInferiorPedido;
    std::optional<double> tamFonteProdutoDescricao;
    std::optional<double> tamFonteObservacao;
    std::optional<double> tamFonteQtdProduto;
    std::optional<double> tamFonteCabecalhoCard;
    std::optional<QString> usarComPreparo;
    std::optional<QString> usarSomNovoPedido;
    std::optional<QString> corFundoInformacoesPedidoMesa;
    std::optional<QString> corFundoInformacoesPedidoMesaAtencao;
    std::optional<QString> corFundoInformacoesPedidoMesaAtraso;
    std::optional<QString> corFundoInformacoesPedidoAtId;
    std::optional<QString> corFundoInformacoesPedidoAtIdAtencao;
    std::optional<QString> corFundoInformacoesPedidoAtIdAtraso;
    std::optional<QString> corFundoInformacoesPedidoEntrega;
    std::optional<QString> corFundoInformacoesPedidoEntregaAtencao;
    std::optional<QString> corFundoInformacoesPedidoEntregaAtraso;
    std::optional<QString> corFundoInformacoesPedidoCheckOut;
    std::optional<QString> corFundoInformacoesPedidoCheckOutAtencao;
    std::optional<QString> corFundoInformacoesPedidoCheckOutAtraso;
    std::optional<QString> exibirQtdUmProdutoNovo;
    std::optional<double> tempoPreparoAtencao;

    // The switches, read one way everywhere.
    [[nodiscard]] bool comPreparo() const { return switchOn(usarComPreparo); }
    [[nodiscard]] bool somNovoPedido() const { return switchOn(usarSomNovoPedido); }
    [[nodiscard]] bool qtdUmProdutoNovo() const { return switchOn(exibirQtdUmProdutoNovo); }

    // Throws JsonDecodeError on a value of the wrong kind, the discarded text-colour keys included.
    [[nodiscard]] static PainelPedidos fromJson(const nlohmann::json& json);
};
