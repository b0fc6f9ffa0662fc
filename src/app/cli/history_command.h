#pragma once

#include <QDate>
#include <QTextStream>

#include <optional>

// `korvel-kds --history --from DATE --to DATE`: the orders this display showed on those service
// days (each from 04:00 to 04:00 the next morning, by the server's clock as the history keeps it;
// both included) as CSV on standard output, one record per line of each order, for a manager's
// spreadsheet. The separator and the decimal mark are those of the display's language unless
// `csvSeparator` says otherwise. No window.
struct HistoryArguments {
    QDate from;
    QDate to;
    // ";" or ","; absent: the display's language (KDS_LANGUAGE, else the stored one) decides.
    std::optional<QString> csvSeparator;
};

// Writes the CSV for the history kept in `directory`; the exit status (1 when the history cannot
// be read).
int writeHistoryCsv(const QString& directory, const HistoryArguments& arguments, QTextStream& out, QTextStream& err);

int runHistory(const HistoryArguments& arguments);
