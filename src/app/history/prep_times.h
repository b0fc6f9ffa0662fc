#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <utility>

// How long a kitchen really takes to make each product, learned from its own history: the typed
// preparation times drift from what the cooks take, the history does not.
namespace history {

// Learned from the last two weeks of service days: long enough for the slow products to show up
// often, short enough for a new cook or a new grill to count soon.
inline constexpr int kLearnDays = 14;
// Fewer lines than this say more about one evening than about the product.
inline constexpr int kLearnMinSamples = 5;
// A line left open over a shift change takes many times its real time; such lines do not count.
inline constexpr int kOutlierFactor = 3;

// The first moment the learning reads: the start of the service day 13 days before `now`'s.
[[nodiscard]] QDateTime learningSince(const QDateTime& now);

// One line made at a station: which product, the time typed for it, and how long it took from
// first showing to ready (or to its order's departure when nobody tapped it).
struct PrepSample {
    QString station;
    QString productKey;
    QString descricao;
    std::optional<std::int64_t> typedMinutes;
    std::int64_t seconds = 0;
};

// What the history says of one product at one station.
struct LearnedPrep {
    QString station;
    QString productKey;
    // As the newest line read.
    QString descricao;
    std::optional<std::int64_t> typedMinutes;
    // Lines that count (outliers left out).
    int samples = 0;
    // Their median; nothing below kLearnMinSamples.
    std::optional<std::int64_t> medianSeconds;
    friend bool operator==(const LearnedPrep&, const LearnedPrep&) = default;
};

// The median of the values (the mean of the two middle ones for an even count), rounded to whole
// seconds; nothing for no values.
[[nodiscard]] std::optional<std::int64_t> medianOf(std::vector<std::int64_t> values);

// Per station and product, the samples in the order given (oldest first): the texts of the newest
// win. Sorted by station, then description.
[[nodiscard]] QList<LearnedPrep> learnPrepTimes(const QList<PrepSample>& samples);

// What a line takes to make, in seconds, and where that came from.
struct PrepTime {
    enum class Source { Learned, Typed, Delay };
    std::int64_t seconds = 0;
    Source source = Source::Typed;
    friend bool operator==(const PrepTime&, const PrepTime&) = default;
};

// The learned times, looked up per line.
class PrepTimeTable final {
public:
    PrepTimeTable() = default;
    explicit PrepTimeTable(QList<LearnedPrep> learned);

    // The learned median of the product at the station once enough lines were made; otherwise the
    // line's typed minutes, and for 0 the display configuration's delay; nothing when none is known.
    [[nodiscard]] std::optional<PrepTime> lookup(const QString& station, const QString& productKey,
        std::optional<std::int64_t> typedMinutes, std::optional<std::int64_t> delayMinutes) const;

    [[nodiscard]] const QList<LearnedPrep>& learned() const { return _learned; }
    // What was learned of the product at the station, learned or not yet; null for none.
    [[nodiscard]] const LearnedPrep* find(const QString& station, const QString& productKey) const;

private:
    QList<LearnedPrep> _learned;
    std::map<std::pair<QString, QString>, std::int64_t> _medians;
    std::map<std::pair<QString, QString>, qsizetype> _rows;
};

} // namespace history
