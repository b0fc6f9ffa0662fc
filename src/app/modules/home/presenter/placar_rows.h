#pragma once

#include "app/modules/configuracoes/domain/entities/placar.h"
#include "app/modules/home/domain/entities/produtos_placar.h"

#include <QRgb>
#include <QString>

#include <optional>

// What the scoreboard column draws, worked out from its products and its configuration.

// Font sizes when no scoreboard configuration has been published (the sizes decoding gives a
// missing key).
inline constexpr double kFallbackPlacarTamFonteDescricao = 18;
inline constexpr double kFallbackPlacarTamFonteQtd = 16;
inline constexpr double kFallbackPlacarTamFonteObservacao = 14;

struct PlacarLinha final {
    QString descricao;
    // The preparation notes joined by "; "; nothing when there are none.
    std::optional<QString> observacao;
    // The quantity as a fraction, without the "x" of the order cards; empty when the product has none.
    QString qtd;

    friend bool operator==(const PlacarLinha&, const PlacarLinha&) = default;
};

[[nodiscard]] PlacarLinha placarLinha(const ProdutosPlacar& produto);

struct PlacarAparencia final {
    QRgb corFundo = 0;
    QRgb corCabecalho = 0;
    QRgb corTextoCabecalho = 0;
    QRgb corTextoLinhas = 0;
    double tamFonteDescricao = kFallbackPlacarTamFonteDescricao;
    double tamFonteQtd = kFallbackPlacarTamFonteQtd;
    double tamFonteObservacao = kFallbackPlacarTamFonteObservacao;

    friend bool operator==(const PlacarAparencia&, const PlacarAparencia&) = default;
};

// Colours and sizes of the column; `placar` is null before a configuration has been published.
[[nodiscard]] PlacarAparencia placarAparencia(const Placar* placar);
