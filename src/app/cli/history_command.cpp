/*
 * Writes the orders shown in a range of days as CSV. runHistory passes the default store directory
 * and the standard streams to writeHistoryCsv, which does the work.
 */
#include "app/cli/history_command.h"

#include "app/history/history_store.h"
#include "app/shared/localstorage/local_storage_hive.h"

#include <QDateTime>
#include <QFileInfo>

int writeHistoryCsv(const QString& directory, const HistoryArguments& arguments, QTextStream& out, QTextStream& err)
{
    const QString file = QFileInfo(directory + QStringLiteral("/history.sqlite")).absoluteFilePath();
    if (!QFileInfo::exists(file)) {
        err << "korvel-kds: não há histórico em " << file << Qt::endl;
        return 1;
    }
    HistoryStore store(directory, QDateTime::currentDateTime());
    // From and to both 1 March ask for midnight on 1 March to midnight on 2 March, so the last day
    // is covered whole.
    const QList<history::DepartedOrder> orders =
        store.shownBetween(arguments.from.startOfDay(), arguments.to.addDays(1).startOfDay());
    // Asked after the query but before any output, so a failed read leaves no partial CSV.
    if (!store.working()) {
        err << "korvel-kds: o histórico em " << file << " não pôde ser lido" << Qt::endl;
        return 1;
    }
    out.setEncoding(QStringConverter::Utf8);
    out << history::csvHeader();
    for (const history::DepartedOrder& order : orders)
        out << history::csvRecords(order);
    out.flush();
    return 0;
}

int runHistory(const HistoryArguments& arguments)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    return writeHistoryCsv(LocalStorageHive::defaultDirectory(), arguments, out, err);
}
