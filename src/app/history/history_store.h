#pragma once

#include "app/history/history_records.h"
#include "app/history/prep_times.h"
#include "app/history/service_speed.h"

#include <QObject>
#include <QString>
#include <QThread>

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

class HistoryWriter;

// The display's order history: its own SQLite file ("history.sqlite") beside the settings store.
// Writes go to a worker thread, one transaction per batch, so a poll or a tap never waits for the
// disk. Orders are kept 90 days, pruned when the store opens and whenever prune() is called.
//
// A history that cannot be opened or written (disk full, read-only, damaged file) costs the history
// only: one console line, every later write is dropped, and the next start tries again.
class HistoryStore final : public QObject {
    Q_OBJECT

public:
    static constexpr int kKeepDays = 90;
    static constexpr int kSchemaVersion = 4;

    // Opens (or makes) the history in `directory`; `now` (server clock) is the moment pruned from.
    HistoryStore(const QString& directory, const QDateTime& now, QObject* parent = nullptr);
    ~HistoryStore() override;

    [[nodiscard]] QString filePath() const { return _filePath; }
    // False once opening or a write failed in this run.
    [[nodiscard]] bool working() const { return !_failed.load(); }

    // Queued; returns at once.
    void write(history::Batch batch);
    // Written and on disk when it returns, behind every write handed over before it: for the
    // departures the back office accepted, which must outlast a crash right after.
    void writeDurably(history::Batch batch);
    void prune(const QDateTime& now);
    // The orders of `station` shown since `since` that have not left, oldest first; the caller waits.
    [[nodiscard]] std::vector<std::int64_t> openSince(const QString& station, const QDateTime& since);

    // Read on the worker after every write handed over before them; the caller waits.
    // Sales that left at or after `since`, newest first, at most `limit`: an order on its own, or
    // every part of an expo sale as one (named by its first part, leaving with its last).
    [[nodiscard]] QList<history::DepartedOrder> departedSince(const QDateTime& since, int limit);
    // Orders shown in [from, to), oldest first, whether they left or not.
    [[nodiscard]] QList<history::DepartedOrder> shownBetween(const QDateTime& from, const QDateTime& to);

    // Orders that left in [from, to), oldest first.
    [[nodiscard]] QList<history::DepartedOrder> leftBetween(const QDateTime& from, const QDateTime& to);

    // Read and worked out on the worker after every write handed over before them; `done` runs on
    // this object's thread later, unless `receiver` is gone by then. Nothing is read (and `done`
    // gets empty figures) while the history is not working.
    // The speed of the sales that left in [from, to).
    void speedBetween(const QDateTime& from, const QDateTime& to, std::optional<std::int64_t> lateAfterMinutes,
        QObject* receiver, std::function<void(history::ServiceSpeed)> done);
    // What each product takes to make at each station, learned from the lines first shown in the
    // service days up to `now` (the last kLearnDays).
    void learnPrepTimes(const QDateTime& now, QObject* receiver, std::function<void(QList<history::LearnedPrep>)> done);
    // The same, the caller waiting (the export).
    [[nodiscard]] QList<history::LearnedPrep> learnedPrepTimes(const QDateTime& now);
    // One report per service day starting at each of `starts`, in that order, by sale; arrivals
    // over `lateArrivalSeconds` count as late.
    void dayReports(const QList<QDateTime>& starts, QObject* receiver, std::function<void(QList<history::DayReport>)> done,
        std::int64_t lateArrivalSeconds = 120);

    // Returns once every write handed over so far is done.
    void flush();

private:
    template <typename T>
    void answer(QObject* receiver, std::function<void(T)> done, std::function<T(HistoryWriter&)> work);

    QString _filePath;
    QThread _thread;
    HistoryWriter* _writer = nullptr;
    std::atomic<bool> _failed {false};
};
