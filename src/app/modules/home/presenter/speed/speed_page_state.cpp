/*
 * Prepares the chart series, axes and texts of a service day and of the day seven days earlier,
 * together with the learned preparation times. Setting a source or changing the day leads to
 * load(), which settles what today is, asks the store for both reports and passes them to show().
 * Each load takes a new _generation, by which late replies and retries of older loads are dropped.
 * When today came from the rough clock, a timer keeps asking the exact one and loads again if the
 * service day differs.
 */
#include "app/modules/home/presenter/speed/speed_page_state.h"

#include "app/modules/home/presenter/board/arrival_watch.h"

#include <QCoreApplication>

#include <map>
#include <set>

#include "app/history/history_store.h"
#include "app/modules/home/presenter/board/history_feed.h"
#include "framework/modular.h"

#include <QLocale>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

QString minutesText(std::optional<double> minutes)
{
    return minutes ? SpeedPageState::tr("%1 min").arg(std::lround(*minutes)) : QStringLiteral("—");
}

} // namespace

SpeedPageState::SpeedPageState(QObject* parent) : QObject(parent), _confirm(new QTimer(this))
{
    // The timer repeats at this interval once load() starts it, until confirmToday() gets a valid
    // time or the source changes.
    _confirm->setInterval(kClockRetry);
    connect(_confirm, &QTimer::timeout, this, &SpeedPageState::confirmToday);
}

void SpeedPageState::componentComplete()
{
    // A source set before completion is kept; the application's own is looked up only when there
    // is no clock yet.
    if (!_clock) {
        // The server's clock, as the history's feed keeps it.
        Modular* modular = Modular::current();
        QPointer<HistoryFeed> feed(modular ? modular->find<HistoryFeed>() : nullptr);
        setSource(modular ? modular->find<HistoryStore>() : nullptr,
            [feed] {
                // Without a feed the machine's own time serves. A feed that does not know its time
                // yet gives an invalid one instead, which makes load() fall back to the rough
                // clock or wait.
                if (!feed)
                    return QDateTime::currentDateTime();
                return feed->now().value_or(QDateTime());
            },
            // A cook opens the page to read it: the first poll's clock serves until the clock is learnt.
            [feed] { return feed ? feed->roughNow().value_or(QDateTime()) : QDateTime(); });
    }
}

void SpeedPageState::setSource(HistoryStore* store, std::function<QDateTime()> clock, std::function<QDateTime()> roughClock)
{
    _store = store;
    _clock = std::move(clock);
    _roughClock = std::move(roughClock);
    // Today belongs to the clock it was read from, so a new source has to settle it again.
    _today = QDateTime();
    _todaySure = false;
    _confirm->stop();
    load();
}

bool SpeedPageState::available() const
{
    return _store && _store->working();
}

void SpeedPageState::setDayOffset(int offset)
{
    // The range holds kKeepDays days counting today, so the oldest offset is 1 - kKeepDays.
    // Clamping first makes a step past either end equal the current offset, and nothing is loaded.
    offset = std::clamp(offset, 1 - HistoryStore::kKeepDays, 0);
    if (offset == _dayOffset)
        return;
    _dayOffset = offset;
    load();
}

bool SpeedPageState::canGoBack() const
{
    return _dayOffset > 1 - HistoryStore::kKeepDays;
}

QDateTime SpeedPageState::dayStart() const
{
    return _today.addDays(_dayOffset);
}

QString SpeedPageState::dayText() const
{
    return _today.isValid() ? QLocale().toString(dayStart().date(), QLocale::LongFormat) : QString();
}

QString SpeedPageState::dayLabel() const
{
    return _today.isValid() ? QLocale().toString(dayStart().date(), QLocale::ShortFormat) : QString();
}

QString SpeedPageState::compareLabel() const
{
    return _today.isValid() ? QLocale().toString(dayStart().date().addDays(-7), QLocale::ShortFormat) : QString();
}

SpeedPageState::Axis SpeedPageState::axisFor(double value)
{
    // Written as a negation so that NaN also gets the default axis, as zero and negative values
    // do.
    if (!(value > 0))
        return {};
    // Aims at five steps and takes the first of 1, 2, 5 or 10 times the power of ten that is not
    // below a fifth of the value. For 37 the fifth is 7.4, so the step is 10, the top 40 and the
    // ticks 5.
    const double raw = value / 5;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    double step = 10 * power;
    for (const double factor : {1.0, 2.0, 5.0}) {
        if (factor * power >= raw) {
            step = factor * power;
            break;
        }
    }
    // Whole minutes and whole orders: never a step under one.
    step = std::max(step, 1.0);
    // The small subtraction keeps a rounding error just above a whole quotient from adding a step.
    // Ticks are one more than steps because zero has its own.
    const int steps = std::max(1, static_cast<int>(std::ceil(value / step - 1e-9)));
    return {steps * step, steps + 1};
}

void SpeedPageState::load()
{
    // Today is worked out only while unknown; later loads keep it, so an offset goes on meaning
    // the same day.
    if (!_today.isValid() && _clock) {
        if (const QDateTime now = _clock(); now.isValid()) {
            _today = history::serviceDayStart(now);
            _todaySure = true;
        } else if (const QDateTime rough = _roughClock ? _roughClock() : QDateTime(); rough.isValid()) {
            _today = history::serviceDayStart(rough);
            _confirm->start();
        }
    }
    // Taken before any early return, so every new load makes the pending replies and retries of
    // older ones stale.
    const quint64 generation = ++_generation;
    _loading = available();
    emit changed();
    if (!_loading)
        return;
    if (!_today.isValid()) {
        // Which day is today comes with the server's clock, a poll or two after a start.
        QTimer::singleShot(kClockRetry, this, [this, generation] {
            // A newer load runs its own retry if it needs one; without this check the chains would
            // add up.
            if (generation == _generation)
                load();
        });
        return;
    }
    const QDateTime start = dayStart();
    const auto lateArrival = lateArrivalAfter(qEnvironmentVariable("KDS_LATE_ARRIVAL_MIN"));
    // The reports are read by position: the chosen day first, the one seven days before second.
    _store->dayReports({start, start.addDays(-7)}, this, [this, generation](QList<history::DayReport> reports) {
        // Only the day asked for last may show.
        if (generation != _generation || reports.size() != 2)
            return;
        show(reports[0], reports[1]);
    }, std::chrono::duration_cast<std::chrono::seconds>(lateArrival).count());
    // What the kitchen takes per product, learned up to now: read once a page opening, behind the
    // day's figures the cook opened the page for.
    QDateTime learnedBy = _clock ? _clock() : QDateTime();
    if (!learnedBy.isValid() && _roughClock)
        learnedBy = _roughClock();
    if (!_prepTimesRead && learnedBy.isValid()) {
        // Marked when asked, not when answered, so changing days meanwhile does not ask again.
        _prepTimesRead = true;
        _store->learnPrepTimes(learnedBy, this, [this](QList<history::LearnedPrep> learned) {
            _prepTimes = prepTimeRows(learned);
            emit prepTimesChanged();
        });
    }
}

void SpeedPageState::confirmToday()
{
    const QDateTime now = _clock ? _clock() : QDateTime();
    if (!now.isValid())
        return;
    // The exact time is known now, so polling ends even when the day turns out to be the same.
    _confirm->stop();
    _todaySure = true;
    const QDateTime today = history::serviceDayStart(now);
    if (today == _today)
        return;
    // The first replies stood in another service day: the same offset from the right one.
    _today = today;
    // The learned times were asked for with the rough time, so they are read again too.
    _prepTimesRead = false;
    load();
}

QVariantMap SpeedPageState::prepTimeRow(const history::LearnedPrep& learned, bool withStation)
{
    // Whole minutes, as a cook reads a prep time.
    const auto minutes = [](double value) {
        // Never under one minute: a median of 20 s would otherwise round to 0 min.
        return QCoreApplication::translate("SpeedPageState", "%1 min").arg(std::max<qint64>(1, qRound64(value)));
    };
    QVariantMap row;
    row.insert(QStringLiteral("descricao"), learned.descricao);
    // The key is the product, a line break and its modes as the scoreboard joins them.
    QStringList detail;
    if (const qsizetype modes = learned.productKey.lastIndexOf(QLatin1Char('\n')); modes >= 0) {
        if (const QString text = learned.productKey.mid(modes + 1).trimmed(); !text.isEmpty())
            detail.append(text);
    }
    if (withStation) {
        row.insert(QStringLiteral("estacao"), learned.station);
        detail.append(QCoreApplication::translate("SpeedPageState", "estação %1").arg(learned.station));
    }
    row.insert(QStringLiteral("detalhe"), detail.join(QStringLiteral(" · ")));
    // Too few lines: what stands instead is the typed time.
    row.insert(QStringLiteral("aprendido"),
        learned.medianSeconds ? minutes(double(*learned.medianSeconds) / 60.0)
                              : QCoreApplication::translate("SpeedPageState", "poucas linhas"));
    row.insert(QStringLiteral("linhas"), learned.samples);
    // The dash stands for no typed time; a typed zero gets its own text, as it means the
    // configured delay applies.
    QString typed = QStringLiteral("—");
    if (learned.typedMinutes && *learned.typedMinutes > 0)
        typed = minutes(double(*learned.typedMinutes));
    else if (learned.typedMinutes && *learned.typedMinutes == 0)
        typed = QCoreApplication::translate("SpeedPageState", "0 (atraso da configuração)");
    row.insert(QStringLiteral("digitado"), typed);
    return row;
}

QVariantList SpeedPageState::prepTimeRows(const QList<history::LearnedPrep>& learned)
{
    // The number of different stations must be known before the first row is built, as it decides
    // whether rows name theirs.
    std::set<QString> stations;
    for (const history::LearnedPrep& prep : learned)
        stations.insert(prep.station);
    QVariantList rows;
    std::map<std::pair<QString, QString>, int> alike;
    for (const history::LearnedPrep& prep : learned) {
        QVariantMap row = prepTimeRow(prep, stations.size() > 1);
        // Counts rows that would read the same; the second pass needs the complete counts before
        // adding codes.
        ++alike[{row.value(QStringLiteral("descricao")).toString(), row.value(QStringLiteral("detalhe")).toString()}];
        rows.append(row);
    }
    for (qsizetype i = 0; i < rows.size(); ++i) {
        QVariantMap row = rows[i].toMap();
        const QString detail = row.value(QStringLiteral("detalhe")).toString();
        const QString& key = learned[i].productKey;
        // "#<id>" for a product the back office numbers.
        if (alike[{row.value(QStringLiteral("descricao")).toString(), detail}] < 2 || !key.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype end = key.indexOf(QLatin1Char('\n'));
        // For a key of "#12", a line break and modes, the break is at index 3 and two characters
        // from index 1 give "12". Without a break, -1 takes the rest.
        const QString code = QCoreApplication::translate("SpeedPageState", "código %1").arg(key.mid(1, end < 0 ? -1 : end - 1));
        row.insert(QStringLiteral("detalhe"), detail.isEmpty() ? code : detail + QStringLiteral(" · ") + code);
        // The row was a copy of the map, so it has to be put back.
        rows[i] = row;
    }
    return rows;
}

void SpeedPageState::show(const history::DayReport& day, const history::DayReport& weekBefore)
{
    _loading = false;
    _hasOrders = day.total.orders > 0;
    // The hours from the first to the last with orders on either day, at least six together.
    int first = 24;
    int last = -1;
    for (int hour = 0; hour < 24; ++hour) {
        if (day.hours[hour].orders > 0 || weekBefore.hours[hour].orders > 0) {
            first = std::min(first, hour);
            last = std::max(last, hour);
        }
    }
    if (last < 0) {
        first = 0;
        last = 23;
    }
    // Widens towards the end of the day first, then backwards: orders only at index 12 chart 12 to
    // 17, only at index 23 chart 18 to 23.
    while (last - first < 5) {
        if (last < 23)
            ++last;
        else
            --first;
    }
    _hourLabels.clear();
    _ordersDay.clear();
    _ordersCompare.clear();
    _medianDay.clear();
    _medianCompare.clear();
    double ordersPeak = 0;
    double medianPeak = 0;
    for (int hour = first; hour <= last; ++hour) {
        // The index counts hours from the start of the service day, not from midnight, so the
        // label is taken from the start time plus that many hours.
        _hourLabels.append(QString::number(day.start.addSecs(3600LL * hour).time().hour()));
        _ordersDay.append(day.hours[hour].orders);
        _ordersCompare.append(weekBefore.hours[hour].orders);
        // An hour without a median is charted as 0, which keeps the series as long as the labels.
        _medianDay.append(day.hours[hour].medianMinutes.value_or(0));
        _medianCompare.append(weekBefore.hours[hour].medianMinutes.value_or(0));
        // Both days share one axis, so the peak is taken over the two of them.
        ordersPeak = std::max({ordersPeak, double(day.hours[hour].orders), double(weekBefore.hours[hour].orders)});
        medianPeak = std::max({medianPeak, day.hours[hour].medianMinutes.value_or(0), weekBefore.hours[hour].medianMinutes.value_or(0)});
    }
    _ordersAxis = axisFor(ordersPeak);
    _medianAxis = axisFor(medianPeak);

    _products.clear();
    _widestProduct.clear();
    double productsPeak = 0;
    for (const auto& product : day.slowest) {
        // Rounded to a tenth, so that bar and text agree: 7.26 becomes 7.3.
        const double minutes = std::round(product.medianMinutes * 10) / 10;
        _products.append(QVariantMap {{QStringLiteral("descricao"), product.descricao},
            {QStringLiteral("minutos"), minutes}, {QStringLiteral("texto"), QLocale().toString(minutes, 'f', 1)}});
        // Measured in characters, not drawn width; the first of equally long names stays.
        if (product.descricao.size() > _widestProduct.size())
            _widestProduct = product.descricao;
        productsPeak = std::max(productsPeak, product.medianMinutes);
    }
    _productsAxis = axisFor(productsPeak);

    // Each arg() fills the lowest placeholders left, so the calls must follow the order of the
    // numbers in the text.
    _summaryText = tr("%1 pedidos, mediana %2   ·   %3: %4 pedidos, mediana %5")
                       .arg(day.total.orders)
                       .arg(minutesText(day.total.medianMinutes), compareLabel())
                       .arg(weekBefore.total.orders)
                       .arg(minutesText(weekBefore.total.medianMinutes));
    // Late from the back office, not from the kitchen: counted apart from the kitchen's times.
    _arrivalsText = day.lateArrivals == 0
        ? tr("Nenhum pedido chegou atrasado")
        : tr("Pedidos que chegaram atrasados: %1 (o pior, +%2 min)")
              .arg(day.lateArrivals)
              .arg(day.worstArrivalSeconds.value_or(0) / 60);
    if (const int missed = day.vanishedOrders + day.unlistedOrders; missed > 0)
        _arrivalsText += QStringLiteral("   ·   ") + tr("Pedidos possivelmente perdidos: %1").arg(missed);
    emit changed();
    emit loaded();
}
