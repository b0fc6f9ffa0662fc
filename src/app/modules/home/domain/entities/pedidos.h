#pragma once

#include "app/modules/home/domain/entities/itens_pedido.h"
#include "app/shared/json/number.h"

#include <nlohmann/json.hpp>

#include <QString>

#include <optional>
#include <vector>

// One open order of the station.
struct Pedidos final {
    std::optional<Number> pedidoId;
    std::optional<Number> kdsPedidoId;
    std::optional<Number> vendaId;
    std::optional<QString> origem;
    std::optional<QString> identificacao;
    std::optional<QString> subIdentificacao;
    std::optional<Number> senhaPainel;
    std::optional<Number> local;
    // The orders state overwrites it with the display marks while an order leaves the screen.
    std::optional<Number> sequencia;
    std::optional<Number> qtdItensPedido;
    std::optional<std::vector<ItensPedido>> itensPedido;
    // Not from the server: a card made of several printing locations' parts of one order (expo).
    bool expo = false;

    [[nodiscard]] static Pedidos fromJson(const nlohmann::json& json);
    [[nodiscard]] nlohmann::ordered_json toJson() const;

    friend bool operator==(const Pedidos&, const Pedidos&) = default;
};
