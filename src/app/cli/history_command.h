#pragma once

#include <QDate>
#include <QTextStream>

// `korvel-kds --history --from DATE --to DATE`: the orders this display showed on those days
// (local dates, both included) as CSV on standard output, one record per line of each order, for a
// manager's spreadsheet. No window.
struct HistoryArguments {
    QDate from;
    QDate to;
};

// Writes the CSV for the history kept in `directory`; the exit status (1 when the history cannot
// be read).
int writeHistoryCsv(const QString& directory, const HistoryArguments& arguments, QTextStream& out, QTextStream& err);

int runHistory(const HistoryArguments& arguments);
