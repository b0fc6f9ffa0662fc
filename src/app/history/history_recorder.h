#pragma once

#include "app/history/order_watch.h"
#include "framework/latest_value.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <qcorotask.h>

#include <set>

class HistoryStore;
class HomeBloc;
class ILocalStorage;

// Feeds the history from the orders state: every publication goes through an OrderWatch, with what
// still waits in the queue for the server set aside; what piled up is written once per answered
// poll. A departure the back office accepted (a finish, the last line made ready) is written at
// once, on disk before the card starts leaving. At its first answered poll of a printing location,
// it takes up the orders an earlier run left open there: gone from the list, they leave; still
// listed, they are followed as if shown in this run. The station is the stored printing location,
// read again at every poll, unless one is given (a location of an expo, whose sales it records
// as one).
class HistoryRecorder final : public QObject {
    Q_OBJECT

public:
    // How long after it first showed an order left open by an earlier run is still taken up;
    // older ones stay open, for a departure this run cannot date.
    static constexpr int kTakeUpDays = 1;

    // `station`: the printing location the bloc's orders come from, one of an expo's; null for the
    // one the settings name, read again after every poll.
    HistoryRecorder(HomeBloc& bloc, HistoryStore& store, ILocalStorage& settings, QString station = QString(),
        QObject* parent = nullptr);

signals:
    // A poll's additions were handed to the store: reads asked for from now on see them.
    void written();
    // An order of this station left, as the history now says: `how` is its stored name ("toque",
    // "tecla", "ultima-linha", "sumiu").
    void departed(std::int64_t kdsPedidoId, const QString& how);

private:
    // `answered`: the list is a reply of the back office in this run.
    void observe(const std::vector<Pedidos>& pedidos, bool answered);
    void polled();
    // Writes what piled up now when it holds a departure the back office accepted.
    void writeDepartures();
    void announce(const history::Batch& batch);
    QCoro::Task<> readStation();

    HomeBloc& _bloc;
    HistoryStore& _store;
    ILocalStorage& _settings;
    OrderWatch _watch;
    QString _station;
    QString _fixedStation;
    // The stations whose open orders of an earlier run were taken up.
    std::set<QString> _takenUp;
    Subscription _orders;
    QTimer _daily;
};
