#pragma once

#include <nlohmann/json.hpp>

#include <QString>

#include <cstdint>
#include <optional>

// The reply to finishing an order.
struct ResponseFinalizarPedido final {
    struct Resumo final {
        std::optional<double> ultimaAlteracaoDados;

        [[nodiscard]] static Resumo fromJson(const nlohmann::json& json);
        [[nodiscard]] nlohmann::ordered_json toJson() const;
    };

    std::optional<std::int64_t> codigoRetorno;
    std::optional<QString> mensagem;
    std::optional<Resumo> resumo;

    [[nodiscard]] static ResponseFinalizarPedido fromJson(const nlohmann::json& json);
    // "Resumo" is always written; null when absent.
    [[nodiscard]] nlohmann::ordered_json toJson() const;
};
