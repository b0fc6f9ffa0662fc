#pragma once

#include "app/history/prep_times.h"

#include <QDateTime>
#include <QObject>

#include <functional>

class HistoryStore;

// Keeps the learned preparation times fresh: read from the history at most once a minute (a
// kitchen's medians move over days, not seconds), on the history's worker so no poll waits for it.
// The clock is the server's, given from outside, so tests and a display whose own clock is off see
// the same service days as the history.
class PrepTimeLearner final : public QObject {
    Q_OBJECT

public:
    static constexpr qint64 kRefreshSeconds = 60;

    // `now` gives the server's clock; invalid while it is not known, and nothing is read then.
    PrepTimeLearner(HistoryStore& store, std::function<QDateTime()> now, QObject* parent = nullptr);

    [[nodiscard]] const history::PrepTimeTable& table() const { return _table; }
    // Reads again when a minute passed on the clock since the last read (or none was made yet);
    // called with every poll. One read at a time.
    void refreshIfDue();

signals:
    void learned();

private:
    HistoryStore& _store;
    std::function<QDateTime()> _now;
    QDateTime _lastRead;
    history::PrepTimeTable _table;
    bool _reading = false;
};
