/*
 * Asks the store for learned times and swaps in a whole new table when the answer arrives; until
 * then callers keep reading the previous one.
 */
#include "app/history/prep_time_learner.h"

#include "app/history/history_store.h"

PrepTimeLearner::PrepTimeLearner(HistoryStore& store, std::function<QDateTime()> now, QObject* parent)
    : QObject(parent), _store(store), _now(std::move(now))
{
}

void PrepTimeLearner::refreshIfDue()
{
    const QDateTime now = _now();
    if (_reading || !now.isValid())
        return;
    // A clock set back (the server's corrected) reads again too.
    if (_lastRead.isValid() && now >= _lastRead && _lastRead.secsTo(now) < kRefreshSeconds)
        return;
    _reading = true;
    // Set at the request, so the interval runs from asking, not from the answer.
    _lastRead = now;
    _store.learnPrepTimes(now, this, [this](QList<history::LearnedPrep> learned) {
        _reading = false;
        _table = history::PrepTimeTable(std::move(learned));
        emit this->learned();
    });
}
