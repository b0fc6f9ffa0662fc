#pragma once

#include "app/modules/configuracoes/domain/entities/display_defaults.h"
#include "app/modules/configuracoes/domain/entities/painel_pedidos1.h"
#include "app/modules/home/domain/entities/dados_item_pedido.h"
#include "app/modules/home/domain/entities/item_status.h"
#include "app/shared/functions/argb.h"

#include <QString>

#include <optional>

// What one product line of a card shows, worked out from the line and the first panel configuration.

inline constexpr Argb kCanceladoColor = 0xFFF44336u; // Material red 500
inline constexpr Argb kAlteradoColor = 0xFF2196F3u; // Material blue 500
inline constexpr Argb kDefaultLineColor = 0xDD000000u; // Material's default body text on a light theme
inline constexpr Argb kEvenTileColor = 0xFFFFFFFFu;
inline constexpr Argb kOddTileColor = 0xFFEEEEEEu;

// How the item's preparation status marks its texts.
enum class StatusDecoration : int { None = 0, Underline = 1, StrikeOut = 2 };

struct ProdutoLinha final {
    QString qtdText;
    // False on a further line of quantity 1 (unless the panel shows it): the text keeps its room.
    bool qtdVisible = true;
    QString descricaoText;
    Argb color = kDefaultLineColor;
    bool bold = true;
    StatusDecoration decoration = StatusDecoration::None;
    // The notes under the description; nothing when the line has none.
    std::optional<QString> notas;
};

// The notes of a line, one per text line.
[[nodiscard]] std::optional<QString> notasDoProduto(const DadosItemPedido& produto);

// The texts, colour and marks of a product line; `principal` is false for a further line.
[[nodiscard]] ProdutoLinha describeProduto(const DadosItemPedido& produto, bool principal, const PainelPedidos& painel);

// Background of the card's product line at this position (further lines share their product's).
[[nodiscard]] Argb tileBackground(int index);

// The status a tap on the line asks for.
[[nodiscard]] ItemStatus statusAfterTap(const std::optional<Number>& status, const PainelPedidos& painel);
