#pragma once

#include "app/history/order_watch.h"
#include "framework/latest_value.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <qcorotask.h>

class HistoryStore;
class HomeBloc;
class ILocalStorage;

// Feeds the history from the orders state: every publication goes through an OrderWatch, the
// cooks' own changes and finishes say how an order left, and what piled up is written once per
// answered poll. The station is the stored printing location, read again at every poll.
class HistoryRecorder final : public QObject {
    Q_OBJECT

public:
    // `station`: the printing location the bloc's orders come from; null for the one the settings
    // name, read again after every poll.
    HistoryRecorder(HomeBloc& bloc, HistoryStore& store, ILocalStorage& settings, QString station = QString(),
        QObject* parent = nullptr);

signals:
    // A poll's additions were handed to the store: reads asked for from now on see them.
    void written();

private:
    void polled();
    QCoro::Task<> readStation();

    HomeBloc& _bloc;
    HistoryStore& _store;
    ILocalStorage& _settings;
    OrderWatch _watch;
    QString _station;
    QString _fixedStation;
    Subscription _orders;
    QTimer _daily;
};
