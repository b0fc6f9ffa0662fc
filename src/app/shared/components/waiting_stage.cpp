#include "app/shared/components/waiting_stage.h"

#include <algorithm>

namespace {
// now − minutes. Thresholds beyond a few thousand years say nothing more and would overflow seconds.
QDateTime minutesBefore(const QDateTime& now, std::int64_t minutes)
{
    constexpr std::int64_t kLimit = 1'000'000'000;
    return now.addSecs(-std::clamp(minutes, -kLimit, kLimit) * 60);
}

// The number written by `count` digits from `from`, or -1 where any of them is not a digit.
int digits(const QString& text, qsizetype from, qsizetype count)
{
    int value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}
} // namespace

// Read digit by digit: every card and every poll asks for it, and a formatted parse cost a poll of
// 200 orders a visible share of its frame.
QDateTime launchMoment(const QString& dataLancto, const QString& horarioLancto)
{
    if (dataLancto.size() < 8 || horarioLancto.size() < 6)
        return {};
    const int year = digits(dataLancto, 0, 4);
    const int month = digits(dataLancto, 4, 2);
    const int day = digits(dataLancto, 6, 2);
    const int hour = digits(horarioLancto, 0, 2);
    const int minute = digits(horarioLancto, 2, 2);
    const int second = digits(horarioLancto, 4, 2);
    if (year < 0 || month < 0 || day < 0 || hour < 0 || minute < 0 || second < 0)
        return {};
    const QDate date(year, month, day);
    const QTime time(hour, minute, second);
    if (!date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time);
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
