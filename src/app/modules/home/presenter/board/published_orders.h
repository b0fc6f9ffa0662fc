#pragma once

#include "app/modules/home/presenter/grid/pedidos_grid_model.h"
#include "app/shared/components/card_registry.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

class IPedidoActions;
class UndoWindow;

// The orders the home screen has just shown, as one whole list per poll or local change: what the
// keys and the recall act on. The grid model draws the same list, but brings its rows in line one
// signal at a time, and in between an order can look gone; this list never does.
class PublishedOrders : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The home page's state publishes its orders.")
    // True while the grid of these orders is on screen (not the logo with an error or welcome).
    Q_PROPERTY(bool shown READ shown NOTIFY published)
    // The cards that show these orders, by order, for the keys.
    Q_PROPERTY(CardRegistry* cards READ cards CONSTANT)

public:
    using Cell = PedidosGridModel::Cell;

    explicit PublishedOrders(QObject* parent = nullptr);

    [[nodiscard]] const std::vector<Cell>& cells() const { return *_cells; }
    [[nodiscard]] bool shown() const { return _shown; }
    // The row of the order, -1 when it is not in the list.
    [[nodiscard]] int rowOf(std::int64_t kdsPedidoId) const;

    // The actions of the orders shown, for the keys; none: the keys finish nothing.
    void setActions(IPedidoActions* actions) { _actions = actions; }
    // The finish key: finishes the order when this list shows it on the grid, not on its way out,
    // and no finish of it waits for the server already; only then is the finish recorded as asked
    // for by key. The card follows by the order's busy state, whichever cell shows it by now.
    bool finishByKey(std::int64_t kdsPedidoId);

    [[nodiscard]] CardRegistry* cards() { return &_cards; }
    // The finishes that can still be taken back; the undo key takes the latest back.
    void setUndo(UndoWindow* undo);
    bool undoByKey();

    // The line-status key: taps the line through the card of the order, as a cook's touch would
    // (its busy and queued marks included), when this list shows the order on the grid, not on its
    // way out, and the order holds the line; false when nothing was asked.
    bool advanceLineByKey(std::int64_t kdsPedidoId, const QString& kdsItemId);

    // A new list, or the same one with the grid now shown or hidden; listeners hear once.
    void publish(std::shared_ptr<const std::vector<Cell>> cells, bool shown);
    // The list on hand, with the grid now shown or hidden.
    void publish(bool shown);

    // Orders whose finish waits in the queue for the server to be reached; they have left the grid.
    [[nodiscard]] const std::set<std::int64_t>& queuedFinishes() const { return _queuedFinishes; }
    void setQueuedFinishes(std::set<std::int64_t> ids);
    // Orders whose finish is still in its undo window: they have left the grid, nothing is sent yet.
    [[nodiscard]] const std::set<std::int64_t>& heldFinishes() const { return _heldFinishes; }
    void setHeldFinishes(std::set<std::int64_t> ids);

    // How the orders that left in this run left, as the order history says once the back office
    // accepted it (or the order was gone from its list): "toque", "tecla", "ultima-linha", "sumiu".
    // Without a history (tracksDepartures false) the queue alone says what is still to be sent.
    [[nodiscard]] bool tracksDepartures() const { return _tracksDepartures; }
    void setTracksDepartures(bool on) { _tracksDepartures = on; }
    [[nodiscard]] const std::map<std::int64_t, QString>& departures() const { return _departures; }
    void noteDeparture(std::int64_t kdsPedidoId, const QString& how);

signals:
    void published();
    void queuedFinishesChanged();
    void departed(qint64 kdsPedidoId);
    // A finish taken back: the order's card is in the list again.
    void cardBack(qint64 kdsPedidoId);

private:
    IPedidoActions* _actions = nullptr;
    QPointer<UndoWindow> _undo;
    CardRegistry _cards;
    std::set<std::int64_t> _queuedFinishes;
    std::set<std::int64_t> _heldFinishes;
    std::map<std::int64_t, QString> _departures;
    bool _tracksDepartures = false;
    std::shared_ptr<const std::vector<Cell>> _cells;
    bool _shown = false;
};
