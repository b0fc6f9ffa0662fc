#pragma once

#include "app/history/prep_times.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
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
    // Which product it is, as the scoreboard tells products apart, and its typed preparation
    // minutes ("TempoPreparo"), for learning how long the kitchen really takes.
    QString productKey;
    std::optional<std::int64_t> typedMinutes;
};

// An order as it first showed on this display.
struct OrderSeen {
    QString station;
    std::int64_t kdsPedidoId = 0;
    std::optional<std::int64_t> pedidoId;
    // In expo, the sale this order is a part of (its "PedidoId"): the parts of one sale at several
    // printing locations leave as one. Empty: the order is a sale of its own.
    std::optional<std::int64_t> sale;
    QString origem;
    QString identificacao;
    QDateTime launchedAt;
    QDateTime shownAt;
    QList<LineRecord> lines;
    // From launch to its first listing on this display, in seconds; nothing where the display could
    // not tell (it was not polling without a gap from before the launch).
    std::optional<std::int64_t> arrivalLagSeconds;
};

// The measured arrival lags of the orders listed, in seconds by KDSPedidoId.
using ArrivalLags = std::map<std::int64_t, std::int64_t>;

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

// An order gone from the list with a line not ready (nor cancelled) and no finish known here: one
// the kitchen may have missed. `identificacao` names it for whoever reads the console.
struct GoneUnfinished {
    QString station;
    std::int64_t kdsPedidoId = 0;
    QString identificacao;
};

// A reply whose "Resumo" counted more orders than it listed: some the display never saw.
struct ShortList {
    QString station;
    QDateTime at;
    int counted = 0;
    int listed = 0;
};

// Everything one poll (or the cooks' actions since the last one) adds; written in one transaction.
struct Batch {
    QList<OrderSeen> seen;
    QList<StatusChange> changes;
    QList<OrderLeft> left;
    // Among `left`, those that left unfinished.
    QList<GoneUnfinished> unfinished;
    QList<ShortList> shortLists;
    [[nodiscard]] bool empty() const
    {
        return seen.isEmpty() && changes.isEmpty() && left.isEmpty() && shortLists.isEmpty();
    }
};

// An order as the history keeps it, for the recall view and the export: as it first showed, and
// when and how it left (nothing while it is still shown).
struct DepartedOrder : OrderSeen {
    QDateTime leftAt;
    std::optional<Departure> how;
    // Per line (same order as `lines`): when it was first seen ready; invalid when never.
    QList<QDateTime> readyAt;
};

// How the spreadsheet that opens the CSV splits and reads it: one of Portuguese or Spanish wants ";"
// between fields and "3,5"; one of English wants "," and "3.5".
struct CsvFormat {
    QChar separator = QLatin1Char(',');
    QChar decimalMark = QLatin1Char('.');
    friend bool operator==(const CsvFormat&, const CsvFormat&) = default;
};
// The form for the display's language ("pt_BR", "en", "es").
[[nodiscard]] CsvFormat csvFormatForLanguage(const QString& code);
// The form with this separator (";" or ","), its decimal mark with it; nothing for any other text.
[[nodiscard]] std::optional<CsvFormat> csvFormatForSeparator(const QString& separator);

// Written first, so a spreadsheet reads the file as UTF-8 ("Açaí", not "AÃ§aÃ­").
inline constexpr char16_t kCsvByteOrderMark = 0xFEFF;

// One text field of a CSV record. A field a spreadsheet would run as a formula (one beginning with
// = + - @, a tab or a carriage return, unless it is a plain number) gets an apostrophe in front, so
// it shows as the text it is; then, as RFC 4180 writes it, the field is quoted when it holds the
// separator, a quote or a line break, quotes doubled.
[[nodiscard]] QString csvField(const QString& text, const CsvFormat& format = {});
// A number as this program writes it ("12.5"), with the format's decimal mark.
[[nodiscard]] QString csvNumber(const QString& number, const CsvFormat& format = {});
// The header and one record per line of each order; CRLF after every record.
// Each line ends with its typed preparation minutes and, from `learned` (the times learned when
// the file is written), its product's learned median minutes at the order's station and the number
// of lines it comes from.
[[nodiscard]] QString csvHeader(const CsvFormat& format = {});
[[nodiscard]] QString csvRecords(const DepartedOrder& order, const CsvFormat& format = {}, const PrepTimeTable* learned = nullptr);

} // namespace history
