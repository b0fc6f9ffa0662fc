/*
 * Passes each event to the order watch and decides when the resulting batch goes to the store. An
 * accepted departure is written at once by a blocking write; anything else waits for the end of
 * the poll. Either way the batch is taken, handed to the store and then announced by signals, so a
 * listener that reads on a signal finds the new data.
 */
#include "app/history/history_recorder.h"

#include "app/history/history_store.h"

#include <algorithm>

HistoryRecorder::HistoryRecorder(HistoryStore& store, bool perSale, QObject* parent)
    : QObject(parent), _store(store), _watch(perSale)
{
}

// Adoption comes before observe, so that orders left open by an earlier run are compared with this
// very list. An unanswered list skips the insert and so does not use up the station's one
// adoption.
void HistoryRecorder::listSeen(const QString& station, const std::vector<Pedidos>& pedidos, const QDateTime& now,
    bool answered, const OrderWatch::Waiting& waiting, const history::ArrivalLags& lags)
{
    // Against a list the back office answered, not one kept from the last run for an outage.
    if (answered && _takenUp.insert(station).second)
        _watch.adoptOpen(station, _store.openSince(station, now.addDays(-kTakeUpDays)));
    _watch.observe(station, pedidos, now, waiting, lags);
}

void HistoryRecorder::lineChanged(
    const QString& station, std::int64_t kdsPedidoId, std::int64_t kdsItemId, int status, const QDateTime& now)
{
    _watch.lineAccepted(station, kdsPedidoId, kdsItemId, status, now);
    writeDepartures();
}

void HistoryRecorder::finishedHere(const QString& station, std::int64_t kdsPedidoId, bool byKey)
{
    _watch.finishedHere(station, kdsPedidoId, byKey);
}

void HistoryRecorder::orderLeft(const QString& station, std::int64_t kdsPedidoId, bool byKey, const QDateTime& now)
{
    _watch.finishAccepted(station, kdsPedidoId, byKey, now);
    writeDepartures();
}

// Takes the whole batch, not just the departure: the store needs the order's row before it can
// mark it as left, and that row may still be waiting in the same batch.
void HistoryRecorder::writeDepartures()
{
    if (!_watch.departing())
        return;
    const history::Batch batch = _watch.take();
    _store.writeDurably(batch);
    emit written();
    announce(batch);
}

void HistoryRecorder::announce(const history::Batch& batch)
{
    for (const history::OrderLeft& left : batch.left)
        emit departed(left.kdsPedidoId, history::departureName(left.how));
    for (const history::GoneUnfinished& gone : batch.unfinished)
        emit missed(gone.station, gone.kdsPedidoId, gone.identificacao, 0);
    for (const history::ShortList& gap : batch.shortLists)
        emit missed(gap.station, 0, QString(), gap.counted - gap.listed);
}

// With 12 counted and 10 listed, the first call passes on 12 against 10, a gap of 2. If the next
// reply counts 13 and lists 10, it passes on 13 against 12, only the 1 that is new. A smaller gap
// lowers the remembered figure.
void HistoryRecorder::counted(const QString& station, int counted, int listed, const QDateTime& now)
{
    const int shortBy = std::max(0, counted - listed);
    int& told = _short[station];
    // A steady shortfall is one, however many polls show it; a larger one tells what it adds.
    if (shortBy > told)
        _watch.shortList(station, now, listed + shortBy, listed + told);
    told = shortBy;
}

void HistoryRecorder::polled()
{
    const history::Batch batch = _watch.take();
    _store.write(batch);
    emit written();
    announce(batch);
}
