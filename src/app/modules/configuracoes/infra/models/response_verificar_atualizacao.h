#pragma once

#include <nlohmann/json.hpp>

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// One answer of the maker's update service.
struct Mensagem final {
    std::int64_t codigoRetorno = 0;
    std::optional<QString> mensagem;
    std::optional<QString> sessaoGuidId;
    std::optional<std::int64_t> precisaAtualizarVersao;
    std::optional<QString> atualizarParaVersao;
    std::optional<std::int64_t> possuiAplicativoPai;
    std::optional<std::int64_t> prioridadeAtualizacaoVersao;
    std::optional<QString> nomeArquivoDownloadAtualizacao;

    // Throws JsonDecodeError when "CodigoRetorno" is missing or not an integer, or any other key
    // holds a value of the wrong kind.
    [[nodiscard]] static Mensagem fromJson(const nlohmann::json& json);
    [[nodiscard]] nlohmann::ordered_json toJson() const;
};

// The update service's reply: its answers in order under "Mensagem".
struct ResponseVerificarAtualizacao final {
    // Unset when the reply has no "Mensagem".
    std::optional<std::vector<Mensagem>> mensagem;

    [[nodiscard]] static ResponseVerificarAtualizacao fromJson(const nlohmann::json& json);
    [[nodiscard]] nlohmann::ordered_json toJson() const;
};
