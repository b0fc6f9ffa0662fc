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
// The display configuration as the server sent it; written by the settings download only.
inline constexpr StoreKey kConteudoConfiguracao {QLatin1StringView("conteudoConfiguracao"), nullptr};
// Firing by preparation time: "S" on, anything else off (the default).
inline constexpr StoreKey kDispararPorPreparo {QLatin1StringView("dispararPorPreparo"), nullptr};
// The display's language as --configure --language stored it ("pt_BR", "en" or "es").
inline constexpr StoreKey kIdioma {QLatin1StringView("idioma"), nullptr};

} // namespace store_keys
