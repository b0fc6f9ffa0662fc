#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// What the writer helper stores: every value names the run ("generation") and the round that wrote
// it and carries a body that can be rebuilt from those two, so a torn or mixed-up value is caught.
namespace storedurability {

inline const std::array<QString, 6>& keys()
{
    static const std::array<QString, 6> all = {QStringLiteral("ip"), QStringLiteral("porta"),
        QStringLiteral("descricaoConfiguracao"), QStringLiteral("locImpId"), QStringLiteral("tempoPreparoAtencao"),
        QStringLiteral("conteudoConfiguracao")};
    return all;
}

inline QString valueFor(int generation, int round, const QString& key)
{
    // The configuration text is several kilobytes, as a real one is, so it spans database pages.
    const int repeats = key == QLatin1String("conteudoConfiguracao") ? 600 : 2;
    const QString body = QStringLiteral("{\"g\":%1,\"r\":%2}").arg(generation).arg(round).repeated(repeats);
    return QStringLiteral("%1/%2/%3/").arg(generation).arg(round).arg(key) + body;
}

struct Written final {
    int generation = 0;
    int round = 0;
};

// The generation and round of a value the helper wrote; nothing for any other text.
inline std::optional<Written> parse(const QString& value, const QString& key)
{
    const QStringList parts = value.split(QLatin1Char('/'));
    if (parts.size() != 4)
        return std::nullopt;
    bool okGeneration = false;
    bool okRound = false;
    const Written written {parts[0].toInt(&okGeneration), parts[1].toInt(&okRound)};
    if (!okGeneration || !okRound || valueFor(written.generation, written.round, key) != value)
        return std::nullopt;
    return written;
}

} // namespace storedurability
