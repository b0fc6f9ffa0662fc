/*
 * Turns timed samples into one median per station and product, then answers how long a line takes.
 * learnPrepTimes groups the samples and drops outliers; PrepTimeTable takes over its rows and
 * indexes them by station and product key. Rows with too few samples stay in the table without a
 * median, so find still returns them while lookup falls back to the typed minutes or the delay.
 */
#include "app/history/prep_times.h"

#include "app/history/service_speed.h"

#include <algorithm>
#include <cmath>

namespace history {

QDateTime learningSince(const QDateTime& now)
{
    return serviceDayStart(now).addDays(-(kLearnDays - 1));
}

std::optional<std::int64_t> medianOf(std::vector<std::int64_t> values)
{
    if (values.empty())
        return std::nullopt;
    const std::size_t middle = values.size() / 2;
    std::nth_element(values.begin(), values.begin() + std::ptrdiff_t(middle), values.end());
    const std::int64_t upper = values[middle];
    if (values.size() % 2 == 1)
        return upper;
    // nth_element leaves nothing larger than the upper middle in front of it, so the largest value
    // there is the lower middle: 10, 20, 31, 40 gives 20 and 31, and 25.5 rounds to 26.
    const std::int64_t lower = *std::max_element(values.begin(), values.begin() + std::ptrdiff_t(middle));
    return std::llround((double(lower) + double(upper)) / 2.0);
}

QList<LearnedPrep> learnPrepTimes(const QList<PrepSample>& samples)
{
    struct Group {
        LearnedPrep learned;
        std::vector<std::int64_t> seconds;
    };
    std::map<std::pair<QString, QString>, Group> groups;
    for (const PrepSample& sample : samples) {
        // Skipped before its group is made, so a product with only such samples gets no row.
        if (sample.seconds <= 0)
            continue;
        Group& group = groups[{sample.station, sample.productKey}];
        group.learned.station = sample.station;
        group.learned.productKey = sample.productKey;
        group.learned.descricao = sample.descricao;
        group.learned.typedMinutes = sample.typedMinutes;
        group.seconds.push_back(sample.seconds);
    }
    QList<LearnedPrep> out;
    out.reserve(qsizetype(groups.size()));
    for (auto& [key, group] : groups) {
        std::vector<std::int64_t> kept;
        if (const std::optional<std::int64_t> all = medianOf(group.seconds)) {
            kept.reserve(group.seconds.size());
            for (const std::int64_t s : group.seconds) {
                // The limit comes from the median of all samples: for 60, 70, 80, 90, 1000 it is 3
                // * 80 = 240, so 1000 drops out and the four left are one short of a learned
                // median.
                if (s <= *all * kOutlierFactor)
                    kept.push_back(s);
            }
        }
        group.learned.samples = int(kept.size());
        if (group.learned.samples >= kLearnMinSamples)
            group.learned.medianSeconds = medianOf(std::move(kept));
        out.append(std::move(group.learned));
    }
    std::stable_sort(out.begin(), out.end(), [](const LearnedPrep& a, const LearnedPrep& b) {
        if (a.station != b.station)
            return a.station < b.station;
        return a.descricao.localeAwareCompare(b.descricao) < 0;
    });
    return out;
}

PrepTimeTable::PrepTimeTable(QList<LearnedPrep> learned) : _learned(std::move(learned))
{
    for (qsizetype i = 0; i < _learned.size(); ++i) {
        const LearnedPrep& prep = _learned[i];
        // A position, not a pointer, so it still fits after the table is copied or moved.
        _rows[{prep.station, prep.productKey}] = i;
        if (prep.medianSeconds)
            _medians[{prep.station, prep.productKey}] = *prep.medianSeconds;
    }
}

const LearnedPrep* PrepTimeTable::find(const QString& station, const QString& productKey) const
{
    const auto found = _rows.find({station, productKey});
    return found == _rows.end() ? nullptr : &_learned[found->second];
}

std::optional<PrepTime> PrepTimeTable::lookup(const QString& station, const QString& productKey,
    std::optional<std::int64_t> typedMinutes, std::optional<std::int64_t> delayMinutes) const
{
    const auto found = _medians.find({station, productKey});
    if (found != _medians.end())
        return PrepTime {found->second, PrepTime::Source::Learned};
    if (typedMinutes && *typedMinutes > 0)
        return PrepTime {*typedMinutes * 60, PrepTime::Source::Typed};
    // Only a typed 0 hands over to the delay; a missing typed time gives nothing even when a delay
    // is set.
    if (typedMinutes && *typedMinutes == 0 && delayMinutes && *delayMinutes >= 0)
        return PrepTime {*delayMinutes * 60, PrepTime::Source::Delay};
    return std::nullopt;
}

} // namespace history
