#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// What the display keeps of the orders it showed, for recall across restarts, speed of service and
// a manager's spreadsheet. Every moment is by the server's clock.
namespace history {

// How an order left this display.
enum class Departure { FinishedByTouch, FinishedByKey, LastLineReady, GoneFromList };

// The stored name of a departure ("toque", "tecla", "ultima-linha", "sumiu"), and back.
[[nodiscard]] QString departureName(Departure departure);
[[nodiscard]] std::optional<Departure> departureFromName(const QString& name);

struct LineRecord {
    std::int64_t kdsItemId = 0;
    QString qtd;
    QString descricao;
    // The preparation notes, one per text line.
    QString notas;
};

// An order as it first showed on this display.
struct OrderSeen {
    QString station;
    std::int64_t kdsPedidoId = 0;
    std::optional<std::int64_t> pedidoId;
    QString origem;
    QString identificacao;
    QDateTime launchedAt;
    QDateTime shownAt;
    QList<LineRecord> lines;
};

// A line's status as seen in a poll or made here.
struct StatusChange {
    QString station;
    std::int64_t kdsPedidoId = 0;
    std::int64_t kdsItemId = 0;
    int status = 0;
    QDateTime at;
    bool madeHere = false;
};

struct OrderLeft {
    QString station;
    std::int64_t kdsPedidoId = 0;
    QDateTime at;
    Departure how = Departure::GoneFromList;
};

// Everything one poll (or the cooks' actions since the last one) adds; written in one transaction.
struct Batch {
    QList<OrderSeen> seen;
    QList<StatusChange> changes;
    QList<OrderLeft> left;
    [[nodiscard]] bool empty() const { return seen.isEmpty() && changes.isEmpty() && left.isEmpty(); }
};

// An order as the history keeps it, for the recall view and the export: as it first showed, and
// when and how it left (nothing while it is still shown).
struct DepartedOrder : OrderSeen {
    QDateTime leftAt;
    std::optional<Departure> how;
    // Per line (same order as `lines`): when it was first seen ready; invalid when never.
    QList<QDateTime> readyAt;
};

// One field of a CSV record as RFC 4180 writes it: quoted when it holds a comma, a quote or a line
// break, quotes doubled.
[[nodiscard]] QString csvField(const QString& text);
// The header and one record per line of each order; CRLF after every record.
[[nodiscard]] QString csvHeader();
[[nodiscard]] QString csvRecords(const DepartedOrder& order);

} // namespace history
