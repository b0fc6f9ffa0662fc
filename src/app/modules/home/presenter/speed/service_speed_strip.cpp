/*
 * Turns the order history's figures for the current service day into one line of text and tells
 * QML when it changes. A refresh asks the store for the figures; its callback formats them through
 * describe() and keeps the result in _text. Visibility is worked out on demand from the setting,
 * the store and that text.
 */
#include "app/modules/home/presenter/speed/service_speed_strip.h"

#include "app/history/history_store.h"

#include <QCoreApplication>

namespace {

// Whole minutes at a glance: a manager reads "8 min", not seconds.
QString minutesText(std::optional<std::int64_t> seconds)
{
    if (!seconds)
        return QStringLiteral("—");
    // Adding 30 before the integer division rounds to the nearest minute: 449 s gives 7 and 450 s
    // gives 8.
    return QCoreApplication::translate("ServiceSpeedStrip", "%1 min").arg((*seconds + 30) / 60);
}

} // namespace

bool ServiceSpeedStrip::wanted(const QString& setting)
{
    // Only these words, in either case and with outer spaces ignored, turn the strip off; an
    // unknown word leaves it on.
    const QString value = setting.trimmed().toLower();
    return !(value == QLatin1String("off") || value == QLatin1String("0") || value == QLatin1String("nao")
        || value == QStringLiteral("não") || value == QLatin1String("false"));
}

ServiceSpeedStrip::ServiceSpeedStrip(QObject* parent) : QObject(parent) {}

void ServiceSpeedStrip::setStore(HistoryStore* store, bool wanted)
{
    _store = store;
    _wanted = wanted;
    emit changed();
}

bool ServiceSpeedStrip::shown() const
{
    return _wanted && _store && _store->working() && !_text.isEmpty();
}

void ServiceSpeedStrip::refresh(const QDateTime& now, std::optional<std::int64_t> lateAfterMinutes)
{
    if (!_wanted || !_store || !now.isValid())
        return;
    const QDateTime start = history::serviceDayStart(now);
    _store->speedBetween(start, start.addDays(1), lateAfterMinutes, this, [this, lateAfterMinutes](history::ServiceSpeed speed) {
        const QString text = describe(speed, lateAfterMinutes);
        // Refreshes that give the same text emit nothing, so bindings are not evaluated again for
        // no change.
        if (text == _text)
            return;
        _text = text;
        emit changed();
    });
}

QString ServiceSpeedStrip::describe(const history::ServiceSpeed& speed, std::optional<std::int64_t> lateAfterMinutes)
{
    const QString separator = QStringLiteral("   ·   ");
    QString text = QCoreApplication::translate("ServiceSpeedStrip", "Saíram hoje: %1").arg(speed.finished);
    // Without finished orders there are no times to summarise, so the line ends at the count.
    if (speed.finished == 0)
        return text;
    text += separator + QCoreApplication::translate("ServiceSpeedStrip", "Mediana: %1").arg(minutesText(speed.medianSeconds));
    text += separator + QCoreApplication::translate("ServiceSpeedStrip", "90%: %1").arg(minutesText(speed.p90Seconds));
    if (speed.late && lateAfterMinutes)
        text += separator + QCoreApplication::translate("ServiceSpeedStrip", "Atrasados (mais de %1 min): %2")
                                .arg(*lateAfterMinutes)
                                .arg(*speed.late);
    return text;
}
