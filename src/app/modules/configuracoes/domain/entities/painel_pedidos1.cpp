/*
 * Decodes one order panel from its JSON object by walking a single table that ties each key to a
 * member of PainelPedidos. The table also carries the fallback for a missing or null key, so
 * fromJson() holds no logic of its own and a new setting needs only a member and a row here. Rows
 * that name no member check a value and drop it.
 */
#include "app/modules/configuracoes/domain/entities/painel_pedidos1.h"

#include "app/modules/configuracoes/domain/entities/display_defaults.h"
#include "app/shared/json/json_fields.h"

namespace {
using jsonfields::anyNumber;
using jsonfields::checkedText;
using jsonfields::field;
using P = PainelPedidos;
namespace d = display_defaults;

// A third argument is what a missing or null key decodes to; a row without one leaves the member
// absent. With no "TempoEntreAtualizacoes" the panel gets 5, while with no
// "QtdColunasPanelPedidos" the member stays empty and the layout default of 4 is left to the
// display. The same holds for switches: a missing "UsarComPreparo" becomes "S" and comPreparo() is
// true, but a missing "ExibirQtdUmProdutoNovo" stays absent and qtdUmProdutoNovo() is false.
// Members of type double use anyNumber; integers and texts use field.
constexpr auto kPainelFields = std::tuple {
    field("TempoEntreAtualizacoes", &P::tempoEntreAtualizacoes, d::kTempoEntreAtualizacoes),
    field("TempoAtraso", &P::tempoAtraso),
    field("QtdColunasPanelPedidos", &P::qtdColunasPanelPedidos),
    field("QtdLinhasPanelPedidos", &P::qtdLinhasPanelPedidos),
    anyNumber("EspacamentoEntreLinhasItensPedido", &P::espacamentoEntreLinhasItensPedido),
    anyNumber("MargemEsquerdaPedido", &P::margemEsquerdaPedido),
    anyNumber("MargemDireitaPedido", &P::margemDireitaPedido),
    anyNumber("MargemSuperiorPedido", &P::margemSuperiorPedido),
    anyNumber("MargemInferiorPedido", &P::margemInferiorPedido),
    anyNumber("TamFonteProdutoDescricao", &P::tamFonteProdutoDescricao, d::kTamFonteProdutoDescricao),
    anyNumber("TamFonteObservacao", &P::tamFonteObservacao, d::kTamFonteObservacao),
    anyNumber("TamFonteQtdProduto", &P::tamFonteQtdProduto, d::kTamFonteQtdProduto),
    anyNumber("TamFonteCabecalhoCard", &P::tamFonteCabecalhoCard, d::kTamFonteCabecalhoCard),
    field("UsarComPreparo", &P::usarComPreparo, d::kUsarComPreparo),
    field("UsarSomNovoPedido", &P::usarSomNovoPedido, d::kUsarSomNovoPedido),
    field("CorFundoInformacoesPedidoMesa", &P::corFundoInformacoesPedidoMesa),
    field("CorFundoInformacoesPedidoMesaAtencao", &P::corFundoInformacoesPedidoMesaAtencao),
    field("CorFundoInformacoesPedidoMesaAtraso", &P::corFundoInformacoesPedidoMesaAtraso),
    field("CorFundoInformacoesPedidoAtId", &P::corFundoInformacoesPedidoAtId),
    field("CorFundoInformacoesPedidoAtIdAtencao", &P::corFundoInformacoesPedidoAtIdAtencao),
    field("CorFundoInformacoesPedidoAtIdAtraso", &P::corFundoInformacoesPedidoAtIdAtraso),
    field("CorFundoInformacoesPedidoEntrega", &P::corFundoInformacoesPedidoEntrega),
    field("CorFundoInformacoesPedidoEntregaAtencao", &P::corFundoInformacoesPedidoEntregaAtencao),
    field("CorFundoInformacoesPedidoEntregaAtraso", &P::corFundoInformacoesPedidoEntregaAtraso),
    field("CorFundoInformacoesPedidoCheckOut", &P::corFundoInformacoesPedidoCheckOut),
    field("CorFundoInformacoesPedidoCheckOutAtencao", &P::corFundoInformacoesPedidoCheckOutAtencao),
    field("CorFundoInformacoesPedidoCheckOutAtraso", &P::corFundoInformacoesPedidoCheckOutAtraso),
    field("ExibirQtdUmProdutoNovo", &P::exibirQtdUmProdutoNovo),
    anyNumber("TempoPreparoAtencao", &P::tempoPreparoAtencao, d::kTempoPreparoAtencao),
    // Text colours of the card headers follow from the background colours; these keys are only
    // checked so that a malformed document is still refused as a whole.
    checkedText("CorFonteInformacoesPedidoMesa"),
    checkedText("CorFonteInformacoesPedidoAtId"),
    checkedText("CorFonteInformacoesPedidoEntrega"),
    checkedText("CorFonteInformacoesPedidoCheckOut"),
    checkedText("CorFonteInformacoesPedidoMesaAtencao"),
    checkedText("CorFonteInformacoesPedidoAtIdAtencao"),
    checkedText("CorFonteInformacoesPedidoEntregaAtencao"),
    checkedText("CorFonteInformacoesPedidoCheckOutAtencao"),
    checkedText("CorFonteInformacoesPedidoMesaAtraso"),
    checkedText("CorFonteInformacoesPedidoAtIdAtraso"),
    checkedText("CorFonteInformacoesPedidoEntregaAtraso"),
    checkedText("CorFonteInformacoesPedidoCheckOutAtraso"),
};
} // namespace

// Fallbacks replace only what is missing or null, so a value that was sent is kept even when it
// equals nothing useful: "UsarComPreparo" sent as "N" stays "N" and reads as off, although its
// fallback is "S".
PainelPedidos PainelPedidos::fromJson(const nlohmann::json& json)
{
    return jsonfields::decode<PainelPedidos>(json, kPainelFields);
}
