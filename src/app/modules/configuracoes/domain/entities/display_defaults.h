#pragma once

#include <QStringView>

#include <cstdint>

// What the display takes where its configuration says nothing. The first part is what decoding
// gives a missing or null key; the records themselves keep every field absent until decoded, so
// the display falls back on the same values while nothing has been published. The second part is
// for layout values that have no decoding default, which the display also uses in place of a
// configured value it cannot draw (no columns, a negative margin).
namespace display_defaults {

// First and second panel ("PanelPedidos1", "PanelPedidos2").
inline constexpr std::int64_t kTempoEntreAtualizacoes = 5; // seconds between two polls
inline constexpr double kTamFonteProdutoDescricao = 18;
inline constexpr double kTamFonteObservacao = 14;
inline constexpr double kTamFonteQtdProduto = 18;
inline constexpr double kTamFonteCabecalhoCard = 18;
inline constexpr QStringView kUsarComPreparo = u"S";
inline constexpr QStringView kUsarSomNovoPedido = u"S";
inline constexpr double kTempoPreparoAtencao = 5; // minutes

// Scoreboard ("Placar").
inline constexpr double kPlacarTamFonteDescricao = 18;
inline constexpr double kPlacarTamFonteQtd = 16;
inline constexpr double kPlacarTamFonteObservacao = 14;

// Layout without a decoding default.
inline constexpr std::int64_t kQtdColunasPanelPedidos = 4;
inline constexpr std::int64_t kQtdLinhasPanelPedidos = 2;
inline constexpr double kMargemPedido = 0;
inline constexpr double kEspacamentoEntreLinhasItensPedido = 0;

} // namespace display_defaults
