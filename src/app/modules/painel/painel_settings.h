#pragma once

#include <QString>

#include <chrono>
#include <cstdint>
#include <optional>

namespace painel {

// How the order-ready board runs, from the settings store (texts, "" when never set).
struct PainelSettings {
    static constexpr int kTempoProntoPadraoMin = 5;
    static constexpr int kTempoProntoMaxMin = 120;

    // How long a number stays under "Pronto".
    std::chrono::minutes tempoPronto {kTempoProntoPadraoMin};
    // The call chime, on unless switched off ("N").
    bool som = true;
    // The board's web page: off while no port is set.
    std::optional<std::uint16_t> portaWeb;
    // The address the page listens on; loopback unless the settings name another.
    QString enderecoWeb = QStringLiteral("127.0.0.1");

    friend bool operator==(const PainelSettings&, const PainelSettings&) = default;
};

// The settings as stored; a text that does not read (a bad number, a port out of range) takes its
// default, so a damaged store never keeps the board from showing.
[[nodiscard]] PainelSettings painelSettingsFrom(const QString& tempoPronto, const QString& som, const QString& portaWeb,
    const QString& enderecoWeb);

// Why the texts typed on the settings screen (or given to --configure) cannot be kept; empty when
// they can. Messages in the display's language.
[[nodiscard]] QString painelSettingsProblem(const QString& tempoPronto, const QString& portaWeb, const QString& enderecoWeb);

// Board or kitchen display: KDS_PAINEL ("1"/"0", also "sim"/"nao", "on"/"off") wins over the
// command line's --painel, which wins over the mode stored by --configure ("painel" or "cozinha").
[[nodiscard]] bool painelMode(const QString& environment, bool option, const QString& stored);

} // namespace painel
