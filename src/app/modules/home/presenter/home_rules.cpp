/*
 * Turns the raw inputs of the kitchen display, such as marks on orders, configured numbers and
 * poll results, into values the page can use directly: cell kinds, delays and periods in
 * milliseconds, grid sizes and banner texts. The functions keep no state and do not call each
 * other, so they can be called in any order. Configured integers are bounded before they are
 * narrowed to int. The banner texts also depend on the default locale and the translators
 * installed.
 */
#include "app/modules/home/presenter/home_rules.h"

#include "app/language/language_choice.h"

#include <QCoreApplication>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>

namespace home_rules {

CellKind cellKindFor(std::optional<double> sequencia)
{
    // Exact comparison of doubles works here because small whole numbers such as -5 have an exact
    // double form. An absent value, or one that is neither mark, ends as Entry.
    if (sequencia && *sequencia == static_cast<double>(kMarcaSaindo))
        return CellKind::Exit;
    if (sequencia && *sequencia == static_cast<double>(kMarcaParada))
        return CellKind::Plain;
    return CellKind::Entry;
}

int entryDelayMs(int index, int columns)
{
    if (index < 0)
        return 0;
    if (columns < 2)
        return index * kEntryStepMs;
    // In 4 columns, index 5 is row 1, column 1: 2 steps, 82 ms, the same as index 2 in the first
    // row.
    return (index / columns + index % columns) * kEntryStepMs;
}

int attentionTime(const QString& stored, std::optional<std::int64_t> configured)
{
    bool ok = false;
    const qlonglong parsed = stored.trimmed().toLongLong(&ok, 10);
    // Parsed wide and then range-checked, so a number too big for int counts as 0 and falls back
    // instead of wrapping.
    const bool fits = ok && parsed >= std::numeric_limits<int>::min() && parsed <= std::numeric_limits<int>::max();
    const int minutes = fits ? static_cast<int>(parsed) : 0;
    if (minutes != 0)
        return minutes;
    if (!configured)
        return 0;
    if (*configured > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (*configured < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(*configured);
}

bool shouldRing(bool soundOn, long long previousCount, long long orderCount)
{
    // Without the -1 test, a first count of 3 would ring, since 3 > -1.
    return soundOn && previousCount != -1 && orderCount > previousCount;
}

int pollIntervalMs(std::optional<std::int64_t> seconds)
{
    // A period of zero or less would spin the timer; one day is more than any kitchen waits.
    constexpr std::int64_t maxSeconds = 24 * 60 * 60;
    if (!seconds || *seconds <= 0)
        return static_cast<int>(display_defaults::kTempoEntreAtualizacoes * 1000);
    // Capped before multiplying: a day is 86,400,000 ms, which fits an int, while an uncapped
    // value might not.
    return static_cast<int>(std::min(*seconds, maxSeconds) * 1000);
}

int gridColumns(std::optional<std::int64_t> configured)
{
    constexpr std::int64_t maxColumns = 64;
    if (!configured || *configured < 1)
        return static_cast<int>(display_defaults::kQtdColunasPanelPedidos);
    return static_cast<int>(std::min(*configured, maxColumns));
}

double gridMargin(std::optional<double> configured)
{
    // NaN needs the isfinite test, as it would pass `< 0` unnoticed.
    if (!configured || !std::isfinite(*configured) || *configured < 0)
        return display_defaults::kMargemPedido;
    return *configured;
}

QString outageBanner(const QString& refusal, const QDateTime& since, const QDateTime& now,
    const QDateTime& ordersAt, std::size_t queued, bool queueNotKept)
{
    const QLocale locale;
    const QString clock = language::clockFormat(true);
    // A `now` earlier than `since` shows as zero, not as a negative time.
    const qint64 seconds = std::max<qint64>(0, since.secsTo(now));
    // 125 s reads 2:05 and 3725 s reads 1:02:05.
    const QString lasted = seconds < 3600
        ? QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'))
        : QStringLiteral("%1:%2:%3").arg(seconds / 3600).arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
              .arg(seconds % 60, 2, 10, QLatin1Char('0'));
    // The texts go into one arg() call, which fills all places in a single pass, so a "%1" inside
    // the server's refusal is left as it is.
    QString text = refusal.trimmed().isEmpty()
        ? QCoreApplication::translate("OutageBanner", "Sem conexão com o servidor desde %1 (há %2)")
              .arg(locale.toString(since, clock), lasted)
        : QCoreApplication::translate("OutageBanner", "%1 — desde %2 (há %3)")
              .arg(refusal.trimmed(), locale.toString(since, clock), lasted);
    if (ordersAt.isValid())
        text += QCoreApplication::translate("OutageBanner", " — pedidos de %1").arg(locale.toString(ordersAt, clock));
    if (queued == 1)
        text += QCoreApplication::translate("OutageBanner", " — 1 ação na fila");
    else if (queued > 1)
        text += QCoreApplication::translate("OutageBanner", " — %1 ações na fila").arg(queued);
    if (queueNotKept)
        text += QCoreApplication::translate("OutageBanner", " — a fila não pôde ser gravada: toques podem se perder");
    return text;
}

QString queueNotKeptBanner(std::size_t queued)
{
    QString text = QCoreApplication::translate("OutageBanner",
        "A fila de ações não pôde ser gravada (disco cheio?): toques podem se perder; tentando de novo");
    if (queued == 1)
        text += QCoreApplication::translate("OutageBanner", " — 1 ação na fila");
    else if (queued > 1)
        text += QCoreApplication::translate("OutageBanner", " — %1 ações na fila").arg(queued);
    return text;
}

} // namespace home_rules
