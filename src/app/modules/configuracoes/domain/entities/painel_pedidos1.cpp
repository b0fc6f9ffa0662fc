#include "app/modules/configuracoes/domain/entities/painel_pedidos1.h"

#include "app/shared/json/json_object_reader.h"

namespace {
// Text colours of the card headers follow from the background colours; these keys are only
// checked so that a malformed document is still refused as a whole.
constexpr const char* kDiscardedKeys[] = {
    "CorFonteInformacoesPedidoMesa",
    "CorFonteInformacoesPedidoAtId",
    "CorFonteInformacoesPedidoEntrega",
    "CorFonteInformacoesPedidoCheckOut",
    "CorFonteInformacoesPedidoMesaAtencao",
    "CorFonteInformacoesPedidoAtIdAtencao",
    "CorFonteInformacoesPedidoEntregaAtencao",
    "CorFonteInformacoesPedidoCheckOutAtencao",
    "CorFonteInformacoesPedidoMesaAtraso",
    "CorFonteInformacoesPedidoAtIdAtraso",
    "CorFonteInformacoesPedidoEntregaAtraso",
    "CorFonteInformacoesPedidoCheckOutAtraso",
};

std::optional<double> real(const JsonObjectReader& in, const char* key)
{
    const auto n = in.number(key);
    return n ? std::optional<double>(n->toDouble()) : std::nullopt;
}

template <class T, class D>
std::optional<T> orDefault(std::optional<T> value, D fallback)
{
    return value ? value : std::optional<T>(T(fallback));
}
} // namespace

PainelPedidos PainelPedidos::fromJson(const nlohmann::json& json)
{
    const JsonObjectReader in(json);
    PainelPedidos p;
    p.tempoEntreAtualizacoes = orDefault(in.integer("TempoEntreAtualizacoes"), 5);
    p.tempoAtraso = in.integer("TempoAtraso");
    p.qtdColunasPanelPedidos = in.integer("QtdColunasPanelPedidos");
    p.qtdLinhasPanelPedidos = in.integer("QtdLinhasPanelPedidos");
    p.espacamentoEntreLinhasItensPedido = real(in, "EspacamentoEntreLinhasItensPedido");
    p.margemEsquerdaPedido = real(in, "MargemEsquerdaPedido");
    p.margemDireitaPedido = real(in, "MargemDireitaPedido");
    p.margemSuperiorPedido = real(in, "MargemSuperiorPedido");
    p.margemInferiorPedido = real(in, "MargemInferiorPedido");
    p.tamFonteProdutoDescricao = orDefault(real(in, "TamFonteProdutoDescricao"), 18);
    p.tamFonteObservacao = orDefault(real(in, "TamFonteObservacao"), 14);
    p.tamFonteQtdProduto = orDefault(real(in, "TamFonteQtdProduto"), 18);
    p.tamFonteCabecalhoCard = orDefault(real(in, "TamFonteCabecalhoCard"), 18);
    p.usarComPreparo = orDefault(in.text("UsarComPreparo"), QStringLiteral("S"));
    p.usarSomNovoPedido = orDefault(in.text("UsarSomNovoPedido"), QStringLiteral("S"));
    p.corFundoInformacoesPedidoMesa = in.text("CorFundoInformacoesPedidoMesa");
    p.corFundoInformacoesPedidoMesaAtencao = in.text("CorFundoInformacoesPedidoMesaAtencao");
    p.corFundoInformacoesPedidoMesaAtraso = in.text("CorFundoInformacoesPedidoMesaAtraso");
    p.corFundoInformacoesPedidoAtId = in.text("CorFundoInformacoesPedidoAtId");
    p.corFundoInformacoesPedidoAtIdAtencao = in.text("CorFundoInformacoesPedidoAtIdAtencao");
    p.corFundoInformacoesPedidoAtIdAtraso = in.text("CorFundoInformacoesPedidoAtIdAtraso");
    p.corFundoInformacoesPedidoEntrega = in.text("CorFundoInformacoesPedidoEntrega");
    p.corFundoInformacoesPedidoEntregaAtencao = in.text("CorFundoInformacoesPedidoEntregaAtencao");
    p.corFundoInformacoesPedidoEntregaAtraso = in.text("CorFundoInformacoesPedidoEntregaAtraso");
    p.corFundoInformacoesPedidoCheckOut = in.text("CorFundoInformacoesPedidoCheckOut");
    p.corFundoInformacoesPedidoCheckOutAtencao = in.text("CorFundoInformacoesPedidoCheckOutAtencao");
    p.corFundoInformacoesPedidoCheckOutAtraso = in.text("CorFundoInformacoesPedidoCheckOutAtraso");
    p.exibirQtdUmProdutoNovo = in.text("ExibirQtdUmProdutoNovo");
    p.tempoPreparoAtencao = orDefault(real(in, "TempoPreparoAtencao"), 5);
    for (const char* key : kDiscardedKeys)
        (void)in.text(key);
    return p;
}
