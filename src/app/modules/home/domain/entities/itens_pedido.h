#pragma once

#include "app/modules/home/domain/entities/dados_item_pedido.h"

#include <QDateTime>

#include <nlohmann/json.hpp>

// One item of an order.
struct ItensPedido final : DadosItemPedido {
    // 1 on the first item of a new product group of the card.
    std::optional<Number> novoProduto;
    // Not from the server: on an expo card, the label of the printing location whose lines start
    // here.
    std::optional<QString> estacao;
    // ... and that location does not answer.
    bool estacaoSemResposta = false;
    // Not from the server: on an expo card, the printing location this line belongs to.
    std::optional<QString> locImpId;
    // Not from the server: when firing by preparation time, the moment this line should start so
    // that its order's lines are ready together; invalid when it is not planned.
    QDateTime inicioPreparo;

    [[nodiscard]] static ItensPedido fromJson(const nlohmann::json& json);
    [[nodiscard]] nlohmann::ordered_json toJson() const;

    friend bool operator==(const ItensPedido&, const ItensPedido&) = default;
};
