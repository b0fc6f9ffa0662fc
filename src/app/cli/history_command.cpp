/*
 * Checks the request, reads the orders first shown in the asked span of service days, and writes
 * them as CSV to a stream the caller supplies. The checks that end with status 1 all come before
 * the first byte of CSV, so a failed run leaves the output empty and explains itself on the error
 * stream. The stored settings are consulted only for the display's language.
 */
#include "app/cli/history_command.h"

#include "app/history/history_store.h"
#include "app/history/service_speed.h"
#include "app/language/language_choice.h"
#include "app/shared/localstorage/local_storage_hive.h"
#include "app/shared/localstorage/store_keys.h"

#include <QDateTime>
#include <QFileInfo>

#include <qcoro/qcorotask.h>

namespace {

// The language the display speaks, chosen as the display chooses it: KDS_LANGUAGE, else the one
// stored by --configure --language, else Portuguese. The settings store is only read, never made.
QString displayLanguage(const QString& directory)
{
    QString stored;
    if (QFileInfo::exists(directory + QStringLiteral("/db.sqlite"))) {
        LocalStorageHive settings(directory);
        stored = QCoro::waitFor(settings.get(QString(store_keys::kIdioma.name)));
    }
    return language::pickLanguage(qEnvironmentVariable("KDS_LANGUAGE"), stored).code;
}

// The first moment of the service day `day` names.
QDateTime serviceDay(const QDate& day)
{
    return QDateTime(day, QTime(history::kServiceDayStartHour, 0));
}

} // namespace

int writeHistoryCsv(const QString& directory, const HistoryArguments& arguments, QTextStream& out, QTextStream& err)
{
    const QString file = QFileInfo(directory + QStringLiteral("/history.sqlite")).absoluteFilePath();
    // Opening the store makes a missing folder and file, so without this check a wrong directory
    // would yield a new, empty history and a CSV of nothing but the header.
    if (!QFileInfo::exists(file)) {
        err << "korvel-kds: não há histórico em " << file << Qt::endl;
        return 1;
    }
    const std::optional<history::CsvFormat> chosen =
        arguments.csvSeparator ? history::csvFormatForSeparator(*arguments.csvSeparator) : std::nullopt;
    if (arguments.csvSeparator && !chosen) {
        err << "korvel-kds: --csv-separator precisa ser \";\" ou \",\": " << *arguments.csvSeparator << Qt::endl;
        return 1;
    }
    // The argument of value_or is worked out even when a separator was given, so the settings are
    // read either way.
    const history::CsvFormat format = chosen.value_or(history::csvFormatForLanguage(displayLanguage(directory)));

    const QDateTime now = QDateTime::currentDateTime();
    HistoryStore store(directory, now);
    // The end is exclusive: with both dates on 1 March the span runs from 04:00 on the 1st to
    // 04:00 on the 2nd.
    const QList<history::DepartedOrder> orders =
        store.shownBetween(serviceDay(arguments.from), serviceDay(arguments.to.addDays(1)));
    // The preparation times as the display fires by them today.
    const history::PrepTimeTable learned(store.learnedPrepTimes(now));
    // The store opens on its own thread. The two blocking reads above have waited for that, so a
    // failed open is known by now.
    if (!store.working()) {
        err << "korvel-kds: o histórico em " << file << " não pôde ser lido" << Qt::endl;
        return 1;
    }
    out.setEncoding(QStringConverter::Utf8);
    out << QChar(history::kCsvByteOrderMark) << history::csvHeader(format);
    for (const history::DepartedOrder& order : orders)
        out << history::csvRecords(order, format, &learned);
    out.flush();
    return 0;
}

int runHistory(const HistoryArguments& arguments)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    return writeHistoryCsv(LocalStorageHive::defaultDirectory(), arguments, out, err);
}
