#pragma once

#include "app/modules/configuracoes/domain/entities/config_switch.h"

#include <nlohmann/json.hpp>

#include <QString>

#include <optional>

// The scoreboard column's configuration. Defaults come only from fromJson.
struct Placar final {
    std::optional<QString> corCabecalho;
    std::optional<QString> corFundo;
    std::optional<QString> usarPlacar;
    std::optional<double> tamFonteDescricao;
    std::optional<double> tamFonteQtd;
    std::optional<double> tamFonteObservacao;

    [[nodiscard]] bool mostrado() const { return switchOn(usarPlacar); }

    // Throws JsonDecodeError on a value of the wrong kind.
    [[nodiscard]] static Placar fromJson(const nlohmann::json& json);
};
