#pragma once

#include "app/shared/default_server.h"

#include <QLatin1StringView>
#include <QString>

// The keys of the settings store, and what the settings screen shows while a key holds nothing
// (the store reads "" for a key never written).
namespace store_keys {

struct StoreKey final {
    QLatin1StringView name;
    // The text the settings screen shows while nothing is stored; nullptr for a key the screen does
    // not show.
    QString (*screenDefault)();
};

inline constexpr StoreKey kIp {QLatin1StringView("ip"), &defaultServerIp};
inline constexpr StoreKey kPorta {QLatin1StringView("porta"), [] { return QStringLiteral("50203"); }};
inline constexpr StoreKey kDescricaoConfiguracao {
    QLatin1StringView("descricaoConfiguracao"), [] { return QStringLiteral("Teste"); }};
inline constexpr StoreKey kLocImpId {QLatin1StringView("locImpId"), [] { return QStringLiteral("1"); }};
inline constexpr StoreKey kTempoPreparoAtencao {
    QLatin1StringView("tempoPreparoAtencao"), [] { return QStringLiteral("0"); }};
// How many seconds a finish can be taken back ("Desfazer") before it goes to the server; 0: none.
inline constexpr StoreKey kSegundosDesfazer {QLatin1StringView("segundosDesfazer"), [] { return QStringLiteral("5"); }};
// The display configuration as the server sent it; written by the settings download only.
inline constexpr StoreKey kConteudoConfiguracao {QLatin1StringView("conteudoConfiguracao"), nullptr};
// Firing by preparation time: "S" on, anything else off (the default).
inline constexpr StoreKey kDispararPorPreparo {QLatin1StringView("dispararPorPreparo"), nullptr};
// A single station's sibling stations, read only while firing ("2,5"); empty: none.
inline constexpr StoreKey kEstacoesIrmas {QLatin1StringView("estacoesIrmas"), [] { return QString(); }};
// The display's language as --configure --language stored it ("pt_BR", "en" or "es").
inline constexpr StoreKey kIdioma {QLatin1StringView("idioma"), nullptr};

// The order-ready board: minutes under "Pronto", the call chime ("S"/"N"), its web page's port
// (none: off) and address.
inline constexpr StoreKey kPainelTempoPronto {QLatin1StringView("painelTempoPronto"), [] { return QStringLiteral("5"); }};
inline constexpr StoreKey kPainelSom {QLatin1StringView("painelSom"), [] { return QStringLiteral("S"); }};
inline constexpr StoreKey kPainelPortaWeb {QLatin1StringView("painelPortaWeb"), [] { return QString(); }};
inline constexpr StoreKey kPainelEnderecoWeb {
    QLatin1StringView("painelEnderecoWeb"), [] { return QStringLiteral("127.0.0.1"); }};
// What the screen starts as, as --configure stored it: "painel" (the order-ready board) or
// "cozinha" (the kitchen display, also when nothing is stored).
inline constexpr StoreKey kModoTela {QLatin1StringView("modoTela"), nullptr};
// Whether this display marks allergies and "no" modifiers: "N" off, anything else on; written by
// the settings screen's switch the moment it is turned.
inline constexpr StoreKey kMarcasAviso {QLatin1StringView("marcasAviso"), nullptr};

} // namespace store_keys
