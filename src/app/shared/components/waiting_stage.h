#pragma once

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>

// How long an order has waited, as its header colour tells the cooks.
enum class WaitingStage : int { WithinTime = 0, Attention = 1, Late = 2 };

// The waiting stage of an order entered on `dataLancto` (yyyyMMdd) at `horarioLancto` (HHmmss), local
// time. Late when entered strictly before now − the late threshold (the item's preparation minutes, or
// the panel's `tempoAtraso` when those are 0); otherwise attention when entered strictly before
// now − the attention minutes. The late test comes first, so a late threshold at or under the attention
// threshold skips the attention stage. Nothing when the moment cannot be read or the late threshold
// is unknown.
[[nodiscard]] std::optional<WaitingStage> calcularAtraso(const QString& dataLancto, const QString& horarioLancto,
    std::int64_t atencaoMinutos, std::int64_t preparoMinutos, std::optional<std::int64_t> tempoAtraso,
    const QDateTime& now);

// The launch moment read from the item's date and time texts; invalid when they are too short or do
// not name a real moment.
[[nodiscard]] QDateTime launchMoment(const QString& dataLancto, const QString& horarioLancto);
