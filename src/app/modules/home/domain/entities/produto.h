#pragma once

#include "app/modules/home/domain/entities/dados_item_pedido.h"
#include "app/modules/home/domain/entities/itens_pedido.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

// An item line as the order card shows it: the item's values without "NovoProduto", plus the
// further items that the card draws inside this line.
struct Produto final : DadosItemPedido {
    std::optional<std::vector<ItensPedido>> itensPedido;
    // The item's printing location label (expo), which the item's JSON does not carry.
    std::optional<QString> estacao;
    bool estacaoSemResposta = false;
    // When firing by preparation time, the moment the item should start (not in its JSON either).
    QDateTime inicioPreparo;

    [[nodiscard]] static Produto fromJson(const nlohmann::json& json);
    // Through the item's own JSON, so the line carries exactly what the item carried.
    [[nodiscard]] static Produto fromItem(const ItensPedido& item);
    [[nodiscard]] nlohmann::ordered_json toJson() const;

    friend bool operator==(const Produto&, const Produto&) = default;
};
