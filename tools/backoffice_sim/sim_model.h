#pragma once

#include <QDateTime>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sim {

// A quantity as the back office writes it: whole quantities as JSON integers, parts of a product
// (half a pizza, a third) as reals.
struct Quantity final {
    double value = 1;
    bool whole = true;

    [[nodiscard]] static Quantity units(int count) { return {static_cast<double>(count), true}; }
    [[nodiscard]] static Quantity part(double value) { return {value, false}; }
};

// Item status codes of the kitchen.
inline constexpr int statusWaiting = 0;
inline constexpr int statusPreparing = 1;
inline constexpr int statusReady = 2;

struct Item final {
    std::int64_t itemPedidoId = 0;
    std::int64_t itemVendaId = 0;
    std::int64_t kdsPedidoId = 0;
    std::int64_t kdsItemId = 0;
    int sequencia = 0;
    int produtoId = 0;
    std::string codigoProduto;
    std::string descricao;
    std::string descrResumida;
    std::string unidade;
    std::array<std::string, 5> modoPreparo;
    Quantity qtd;
    double valorUnitario = 0;
    double subTotal = 0;
    double valorDesconto = 0;
    int grupoId = 0;
    int atendenteId = 0;
    int posicao = 0;
    std::string nomeAtendente;
    int tempoPreparo = 0;          // minutes; 0 lets the display's own delay apply
    int tempoPreparoAtencao = 0;   // minutes; 0 takes the station's attention time from the request
    QDateTime lancto;
    std::optional<QDateTime> preparoInicial;
    std::optional<QDateTime> preparoFinal;
    int status = statusWaiting;
    bool cancelado = false;
    bool dadosAlterados = false;
    bool novoProduto = false;
};

struct Order final {
    std::int64_t pedidoId = 0;
    std::int64_t kdsPedidoId = 0;
    std::int64_t vendaId = 0;
    std::string locImpId;
    std::string origem;
    std::string identificacao;
    std::string subIdentificacao;
    int senhaPainel = 0;
    int local = 0;
    int sequencia = 0;
    std::vector<Item> itens;
    // A back office that lists an order late: it is left out of the orders replies until then.
    std::optional<QDateTime> listedFrom;
};

// One line of a station's scoreboard: a product (with its notes) and the quantity still to prepare.
struct ScoreLine final {
    int produtoId = 0;
    std::string codigoProduto;
    std::string descricao;
    std::string descrResumida;
    std::string unidade;
    std::array<std::string, 5> modoPreparo;
    Quantity qtd;
};

} // namespace sim
