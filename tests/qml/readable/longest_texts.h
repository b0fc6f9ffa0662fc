/*
 * Builds one orders reply as JSON text, the same on every call for a given order count. The
 * top-level builder makes each order from a cycling table of headers, and each order makes its own
 * lines from the line's position. The line and row totals are shared with the screen test, which
 * subtracts what it sees drawn from them to work out what a list hides.
 */
#pragma once

#include <nlohmann/json.hpp>

#include <string>

// The longest texts a back office sends, as one orders reply: every origin, long identifications
// with a sub-identification and a call-panel ticket, twenty lines per order (a product line and its
// three further lines, five times), quantities 0.333, 0.5, 2.5 and 12, five notes on every line, a
// word longer than any card, and a scoreboard longer than any column.
namespace longest {

inline constexpr int kLinesPerOrder = 20;
// Must divide kLinesPerOrder evenly: the test expects 20 / 4 = 5 product tiles per order.
inline constexpr int kLinesPerProduct = 4;
inline constexpr int kPlacarRows = 30;

struct Kind {
    const char* origem;
    const char* identificacao;
    const char* subIdentificacao;
    int senhaPainel;
    const char* tempoLancto;
    int qtdItens;
};

// qtdItens is sent as given and need not match the twenty lines built.
inline const Kind kKinds[] = {
    {"C", "92", "", 0, "00:42:30", 20},
    {"E", "1040", "Apartamento 1203 Bloco B Residencial Jardim Atlântico", 207, "01:05:17", 120},
    {"A", "Maria Aparecida dos Santos Oliveira", "Mesa externa", 1015, "00:07:45", 20},
    {"M", "12", "", 0, "00:00:59", 8},
};

inline const char* const kDescricoes[] = {
    "Porção de Bolinho de Bacalhau com Catupiry",
    "Escondidinho de Carne Seca com Mandioca",
    "Pneumoultramicroscopicossilicovulcanoconiótico",
    "X-Tudo",
    "Frango com Catupiry",
};

inline const double kQtds[] = {0.333, 0.5, 2.5, 12};

inline nlohmann::json item(int pedido, int sequencia)
{
    const int k = sequencia - 1;
    // The table holds doubles, and a double 12 would be written as 12.0; the integer is written as
    // 12.
    nlohmann::json qtd = kQtds[k % 4] == 12 ? nlohmann::json(12) : nlohmann::json(kQtds[k % 4]);
    return {{"KDSPedidoId", pedido}, {"KDSItemId", pedido * 100 + sequencia}, {"Sequencia", sequencia},
        {"NovoProduto", k % kLinesPerProduct == 0 ? 1 : 0}, {"Qtd", qtd},
        {"Descricao", kDescricoes[k % 5]}, {"ModoPreparo1", "Sem cebola"}, {"ModoPreparo2", "Molho à parte"},
        {"ModoPreparo3", "Caprichar na farofa"}, {"ModoPreparo4", "Borda recheada de catupiry"},
        {"ModoPreparo5", "Cortar em 12 pedaços"}, {"Status", k % 3}, {"Cancelado", k == 5 ? 1 : 0},
        {"DadosAlterados", k == 9 ? 1 : 0}, {"TempoPreparo", 15}, {"TempoPreparoAtencao", 5},
        {"DataLancto", "20240315"}, {"HorarioLancto", "101500"}};
}

inline nlohmann::json pedido(int id, const Kind& kind)
{
    nlohmann::json itens = nlohmann::json::array();
    for (int s = 1; s <= kLinesPerOrder; ++s) {
        nlohmann::json line = item(id, s);
        line["TempoLancto"] = kind.tempoLancto;
        itens.push_back(line);
    }
    return {{"KDSPedidoId", id}, {"Origem", kind.origem}, {"Identificacao", kind.identificacao},
        {"SubIdentificacao", kind.subIdentificacao}, {"SenhaPainel", kind.senhaPainel},
        {"QtdItensPedido", kind.qtdItens}, {"ItensPedido", itens}};
}

inline std::string reply(int orders)
{
    // An explicit array, so zero orders give [] and not null.
    nlohmann::json pedidos = nlohmann::json::array();
    // Ids start at 1; order 5 takes the first kind again.
    for (int i = 0; i < orders; ++i)
        pedidos.push_back(pedido(i + 1, kKinds[i % 4]));
    nlohmann::json placar = nlohmann::json::array();
    for (int i = 0; i < kPlacarRows; ++i)
        placar.push_back({{"Descricao", kDescricoes[i % 5]}, {"ModoPreparo1", "Sem cebola"},
            {"ModoPreparo2", i % 2 ? "Pneumoultramicroscopicossilicovulcanoconiótico" : "Bem passado"},
            {"Qtd", i % 3 == 0 ? nlohmann::json(0.3333) : nlohmann::json(120)}});
    // dump() throws on invalid UTF-8, so the accented literals must be compiled as UTF-8.
    return nlohmann::json{{"CodigoRetorno", 1}, {"Mensagem", "OK"}, {"Resumo", {{"UltimaAlteracaoDados", 1.5}}},
        {"Pedidos", pedidos}, {"ProdutosPlacar", placar}}
        .dump();
}

} // namespace longest
