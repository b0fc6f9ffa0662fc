#pragma once

#include <nlohmann/json.hpp>

#include <QString>

#include <cstdint>
#include <optional>

// The item as the server holds it after a status change.
struct InfoItemPedido final {
    std::optional<std::int64_t> kdsItemId;
    std::optional<std::int64_t> status;

    [[nodiscard]] static InfoItemPedido fromJson(const nlohmann::json& json);
    [[nodiscard]] nlohmann::ordered_json toJson() const;
};

// The reply to an item-status change.
struct ResponseAlterarStatus final {
    struct Resumo final {
        std::optional<double> ultimaAlteracaoDados;

        [[nodiscard]] static Resumo fromJson(const nlohmann::json& json);
        [[nodiscard]] nlohmann::ordered_json toJson() const;
    };

    std::optional<std::int64_t> codigoRetorno;
    std::optional<QString> mensagem;
    std::optional<Resumo> resumo;
    std::optional<InfoItemPedido> infoItemPedido;

    [[nodiscard]] static ResponseAlterarStatus fromJson(const nlohmann::json& json);
    // "Resumo" and "InfoItemPedido" are always written; null when absent.
    [[nodiscard]] nlohmann::ordered_json toJson() const;
};
