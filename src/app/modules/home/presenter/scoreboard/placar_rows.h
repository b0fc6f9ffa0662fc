#pragma once

#include "app/modules/configuracoes/domain/entities/display_defaults.h"
#include "app/modules/configuracoes/domain/entities/placar.h"
#include "app/modules/home/domain/entities/produtos_placar.h"
#include "app/shared/functions/argb.h"

#include <QString>

#include <optional>

// What the scoreboard column draws, worked out from its products and its configuration.

struct PlacarLinha final {
    QString descricao;
    // The preparation notes joined by "; "; nothing when there are none.
    std::optional<QString> observacao;
    // The quantity as a fraction, without the "x" of the order cards; empty when the product has none.
    QString qtd;
    // The warnings of its description and notes: the allergens and the "no" modifiers, each list
    // joined by ", "; empty when none (or marks are off).
    QString alergia;
    QString sem;

    friend bool operator==(const PlacarLinha&, const PlacarLinha&) = default;
};

[[nodiscard]] PlacarLinha placarLinha(const ProdutosPlacar& produto);

struct PlacarAparencia final {
    Argb corFundo = 0;
    Argb corCabecalho = 0;
    Argb corTextoCabecalho = 0;
    Argb corTextoLinhas = 0;
    // Before a scoreboard configuration has been published, the sizes decoding gives a missing key.
    double tamFonteDescricao = display_defaults::kPlacarTamFonteDescricao;
    double tamFonteQtd = display_defaults::kPlacarTamFonteQtd;
    double tamFonteObservacao = display_defaults::kPlacarTamFonteObservacao;

    friend bool operator==(const PlacarAparencia&, const PlacarAparencia&) = default;
};

// Colours and sizes of the column; `placar` is null before a configuration has been published.
[[nodiscard]] PlacarAparencia placarAparencia(const Placar* placar);
