#pragma once

#include "app/modules/configuracoes/domain/entities/display_defaults.h"
#include "app/modules/configuracoes/domain/entities/painel_pedidos1.h"
#include "app/modules/home/domain/entities/pedidos.h"
#include "app/modules/home/domain/entities/produto.h"
#include "app/shared/components/waiting_stage.h"
#include "app/shared/functions/argb.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

// What an order card shows, worked out from the order and the first panel configuration.

// "Mesa", "At.Id", "Entrega", "Check-out", or "Outro" for any other origin.
[[nodiscard]] QString origemLabel(const std::optional<QString>& origem);

// The header's identification: origin label and identification, then the sub-identification and the
// call-panel ticket on lines of their own when the order has them.
[[nodiscard]] QString identificacaoText(const Pedidos& pedido);
// "3/5 prontos": how many of an expo card's lines are ready; empty for any other card.
[[nodiscard]] QString prontosText(const Pedidos& pedido);

// The waiting stage of the order, from its first item and the panel's delay; within time when the
// order has no item or the stage cannot be worked out.
[[nodiscard]] WaitingStage waitingStageOf(const Pedidos& pedido, const PainelPedidos& painel, const QDateTime& now);

// A header colour key of the panel: its name as the configuration writes it, and its field.
struct CorFundoKey final {
    const char* name;
    std::optional<QString> PainelPedidos::*field;
};

// The header colour key by origin and stage. For attendance ("A") and delivery ("E") the attention
// stage reads the key that ends in "Atraso" and the late stage the one that ends in "Atencao": the
// pairing is deliberate, keep it. Other origins always take the plain table colour.
[[nodiscard]] const CorFundoKey& corFundoKey(const std::optional<QString>& origem, WaitingStage stage);

// The header colour of the order now; the fixed fallback colour when the panel lacks the key.
[[nodiscard]] Argb corFundo(const Pedidos& pedido, const PainelPedidos& painel, const QDateTime& now);

// Height of a card: the window height shared by the panel's rows (two when it has no count of at
// least one), less 1.5 % of the window; never below zero, and zero before there is a window.
[[nodiscard]] double cardHeight(double windowHeight, const std::optional<std::int64_t>& qtdLinhas);

// One product line of the card: the tile's position in the card and the product, whose further
// lines are the items that follow it up to the next new product.
struct ProdutoDoCard final {
    int index = 0;
    Produto produto;
};

// The product lines of an order: a line starts at every item marked as a new product, and takes the
// items whose sequence runs from that item's position up to the next new product's position less one
// (the last line up to the number of items). Items before the first new product are not shown, and a
// line that finds no item is left out.
[[nodiscard]] std::vector<ProdutoDoCard> listProdutos(const std::vector<ItensPedido>& itens);
