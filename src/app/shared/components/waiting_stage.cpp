/*
 * Classifies how long an order has waited by turning its date and time texts into a moment and
 * comparing that with thresholds counted back from now. The caller supplies now, so the result
 * does not depend on reading a clock here.
 */
#include "app/shared/components/waiting_stage.h"

#include <algorithm>

namespace {
// now − minutes. Thresholds beyond a few thousand years say nothing more and would overflow seconds.
QDateTime minutesBefore(const QDateTime& now, std::int64_t minutes)
{
    constexpr std::int64_t kLimit = 1'000'000'000;
    // Clamping comes before the negation and the multiplication, since both could overflow at the
    // ends of the 64-bit range.
    return now.addSecs(-std::clamp(minutes, -kLimit, kLimit) * 60);
}
} // namespace

QDateTime launchMoment(const QString& dataLancto, const QString& horarioLancto)
{
    if (dataLancto.size() < 8 || horarioLancto.size() < 6)
        return {};
    // "20240315" and "142530" become "2024-03-15 14:25:30"; characters past the eighth and sixth
    // are ignored.
    const QString text = dataLancto.mid(0, 4) + u'-' + dataLancto.mid(4, 2) + u'-' + dataLancto.mid(6, 2) + u' '
        + horarioLancto.mid(0, 2) + u':' + horarioLancto.mid(2, 2) + u':' + horarioLancto.mid(4, 2);
    return QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

std::optional<WaitingStage> calcularAtraso(const QString& dataLancto, const QString& horarioLancto,
    std::int64_t atencaoMinutos, std::int64_t preparoMinutos, std::optional<std::int64_t> tempoAtraso,
    const QDateTime& now)
{
    const QDateTime launched = launchMoment(dataLancto, horarioLancto);
    if (!launched.isValid())
        return std::nullopt;
    // An item without a preparation time of its own follows the panel's delay.
    const std::optional<std::int64_t> lateMinutes = preparoMinutos != 0 ? std::optional(preparoMinutos) : tempoAtraso;
    if (!lateMinutes)
        return std::nullopt;
    // With now 12:00, late 20 and attention 10, an order from 11:35 is late, while one from
    // exactly 11:40 is still at attention.
    if (launched < minutesBefore(now, *lateMinutes))
        return WaitingStage::Late;
    if (launched < minutesBefore(now, atencaoMinutos))
        return WaitingStage::Attention;
    return WaitingStage::WithinTime;
}
