#pragma once

#include "app/modules/home/domain/entities/pedidos.h"
#include "app/modules/home/domain/entities/produtos_placar.h"
#include "app/shared/json/number.h"
#include "app/shared/reply_date.h"

#include <nlohmann/json.hpp>

#include <QString>

#include <optional>
#include <vector>

// The reply to the open-orders request. Shared by the orders state and the screen, which see the
// same object: local changes (an item's status, the display marks, removals) are made in place.
struct ResponseKorvelKdsPedidos final {
    struct Resumo final {
        std::optional<Number> qtdPedidos;
        std::optional<Number> ultimaAlteracaoDados;

        [[nodiscard]] static Resumo fromJson(const nlohmann::json& json);
        [[nodiscard]] nlohmann::ordered_json toJson() const;
    };

    std::optional<Number> codigoRetorno;
    std::optional<QString> mensagem;
    std::optional<Resumo> resumo;
    std::optional<std::vector<Pedidos>> pedidos;
    std::optional<std::vector<ProdutosPlacar>> produtosPlacar;
    // Not part of the body: when the reply was made by the server's clock and arrived by ours.
    ReplyDate date;
    // Not part of the body: the printing location whose orders were asked for (none when the
    // reply was made some other way), so that a location changed while the request ran cannot
    // have one location's orders taken for another's.
    std::optional<QString> locImpId;

    [[nodiscard]] static ResponseKorvelKdsPedidos fromJson(const nlohmann::json& json);
    [[nodiscard]] nlohmann::ordered_json toJson() const;
};
