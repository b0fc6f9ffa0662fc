#pragma once

#include "app/history/history_recorder.h"
#include "framework/latest_value.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class HistoryStore;
class HomeBloc;
class ILocalStorage;
class OrdersBoard;

// The one way from the orders state to the order history: each station's board is wired to a
// recorder of its own (its lists, the lines and finishes the back office accepted, the end of each
// poll), and the history is pruned once a day. The recall and the speed page read the history
// through it, by the server's clock. Without a history store it feeds nothing.
class HistoryFeed final : public QObject {
    Q_OBJECT

public:
    // Every station of the board.
    HistoryFeed(OrdersBoard& board, HistoryStore* store, ILocalStorage& settings, QObject* parent = nullptr);
    // One station's orders state. `station`: the printing location its orders come from, one of an
    // expo's; null for the one the settings name, read again after every poll.
    HistoryFeed(HomeBloc& bloc, HistoryStore& store, ILocalStorage& settings, QString station = QString(),
        QObject* parent = nullptr);
    ~HistoryFeed() override;

    // The store fed, null without one (or once it is gone).
    [[nodiscard]] HistoryStore* store() const { return _store; }
    // The server's time now; nothing while its clock is not known yet (this computer's clock may
    // stand in another service day).
    [[nodiscard]] std::optional<QDateTime> now() const;
    // The server's time as far as the replies so far tell it, known from the first reply on.
    [[nodiscard]] std::optional<QDateTime> roughNow() const;

signals:
    // A poll's additions, or an accepted departure, were handed to the store.
    void written();
    // An order left, as the history now says ("toque", "tecla", "ultima-linha", "sumiu").
    void departed(std::int64_t kdsPedidoId, const QString& how);
    // An order possibly missed at `station` (see HistoryRecorder::missed).
    void missed(const QString& station, std::int64_t kdsPedidoId, const QString& identificacao, int shortBy);

private:
    struct Station;
    void wire(HomeBloc& bloc, QString station);
    QCoro::Task<> readStation(Station* station);

    OrdersBoard* _board = nullptr;
    QPointer<HistoryStore> _store;
    ILocalStorage& _settings;
    std::vector<std::unique_ptr<Station>> _stations;
    QTimer _daily;
};
