#pragma once

#include <nlohmann/json.hpp>

#include <QString>

#include <cstdint>
#include <optional>

// The server's answer to a request for one named display configuration.
struct ResponseRelatorioConfiguracoes final {
    std::optional<std::int64_t> codigoRetorno;
    std::optional<QString> mensagem;
    // The configuration document as text, exactly as the server sent it.
    std::optional<QString> conteudoConfiguracao;

    // Throws JsonDecodeError on a value of the wrong kind.
    [[nodiscard]] static ResponseRelatorioConfiguracoes fromJson(const nlohmann::json& json);
    [[nodiscard]] nlohmann::ordered_json toJson() const;
};
