#pragma once

#include "app/modules/home/domain/entities/pedidos.h"
#include "app/modules/home/presenter/board/published_orders.h"

#include <QAbstractListModel>
#include <QDateTime>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <set>

// The orders that left this display, newest first, for the recall view. The back office cannot
// reopen an order, so this is only a record of what left the screen. In this run an order counts
// when its card starts shrinking away; it shows as done, with how it left, once the order history
// says it left (the back office accepted its finish or its last line, for every part of an expo
// sale), and as queued until then. Before that, the order history (when there is one) gives what
// left since the start of the service day, across restarts, however it left. Times and the service
// day go by the server's clock: the history is read once that clock is known, and what left before
// the current service day began goes when the next one starts.
//
// Roles: "identificacao" (the header's identification text), "itens" (one text per product line,
// further lines indented), "finalizadoEm" (the time it left, in the language's clock), "naFila" (what
// took it off still waits for the back office), "aguardandoEnvio" (its finish is still in its undo
// window: nothing sent yet), "como" (how it left: "toque", "tecla",
// "ultima-linha", "sumiu", or "" while that is not known).
class FinishedOrders : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    // The published orders whose leaving cards are recorded.
    Q_PROPERTY(PublishedOrders* source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    static constexpr int kCapacity = 50;

    enum Role { IdentificacaoRole = Qt::UserRole + 1, ItensRole, FinalizadoEmRole, NaFilaRole, ComoRole, AguardandoRole };

    explicit FinishedOrders(QObject* parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] int count() const { return static_cast<int>(_entries.size()); }
    [[nodiscard]] PublishedOrders* source() const { return _source; }
    void setSource(PublishedOrders* source);

    // Puts the order on top; the oldest beyond the capacity goes.
    void record(const Pedidos& pedido, const QDateTime& when);

    // The server's time now; nothing while it is not known yet. By default the orders state's
    // clock; set before the source.
    using Clock = std::function<std::optional<QDateTime>()>;
    void setClock(Clock clock) { _clock = std::move(clock); }

    // The lines the recall view lists for an order.
    [[nodiscard]] static QStringList itemLines(const Pedidos& pedido);
    // When the service day holding `now` began.
    [[nodiscard]] static QDateTime serviceDayStart(const QDateTime& now);

signals:
    void sourceChanged();
    void countChanged();

private:
    struct Entry {
        QString identificacao;
        QStringList itens;
        QString finalizadoEm;
        std::optional<std::int64_t> kdsPedidoId;
        bool naFila = false;
        QString como;
        // When it left, by the server's clock, or by ours while that was not known yet.
        QDateTime leftAt;
        bool byOwnClock = false;
        // The orders of the back office the card showed (an expo sale's parts): done once each left.
        std::set<std::int64_t> parts {};
        bool aguardando = false;
    };
    [[nodiscard]] std::optional<QDateTime> now() const;
    void loadHistory();
    void scanSource();
    void refreshStates();
    // A finish taken back: the order did not leave.
    void dropReturned(qint64 kdsPedidoId);
    void removeRowsWhere(const std::function<bool(const Entry&)>& drop);
    // Whether the entry still waits for the back office, and how it left; true when that changed.
    bool refreshState(Entry& entry) const;
    // Once the server's clock is known: puts the times stamped by ours in it, and lets go of what
    // left before its service day began.
    void keepToServiceDay();

    QPointer<PublishedOrders> _source;
    std::deque<Entry> _entries;
    // Orders whose cards were leaving at the last look, so each exit is recorded once.
    std::set<std::int64_t> _leaving;
    bool _historyLoaded = false;
    Clock _clock;
    // A day also ends while no poll is answered.
    QTimer _dayCheck;
};
