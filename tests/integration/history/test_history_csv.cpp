// `korvel-kds --history` as a manager runs it, on a real history in a throw-away HOME: the CSV a
// spreadsheet of the display's language opens in columns, with nothing in it run as a formula, and
// the orders of whole service days.
#include "app/history/history_store.h"
#include "app/shared/localstorage/local_storage_hive.h"

#include <QDir>
#include <QProcess>
#include <QTest>

#include <qcoro/qcorotask.h>

#include <nlohmann/json.hpp>

#include "support/test_main.h"

namespace test_history_csv {

namespace {

const QString kStation = QStringLiteral("2");
// readBack() strips these three bytes; left in place, they would stick to the first header cell,
// since Python's utf-8 decoding keeps them.
const QByteArray kByteOrderMark("\xEF\xBB\xBF");

// It follows HOME, which must already be the throw-away one, because init() deletes this folder
// with all its contents. The display started by history() inherits the same HOME, so it reads what
// the tests wrote here.
QString documents() { return QDir::home().filePath(QStringLiteral("Documents")); }

// Order `id` of table `identificacao`, shown at `shown` (launched ten minutes before) and finished
// by touch `minutes` after its launch, with one line of each description.
void order(history::Batch& batch, std::int64_t id, const QString& identificacao, const QDateTime& shown,
    const QStringList& descriptions, double minutes = 12.5)
{
    history::OrderSeen seen;
    seen.station = kStation;
    seen.kdsPedidoId = id;
    seen.pedidoId = 9000 + id;
    seen.origem = QStringLiteral("M");
    seen.identificacao = identificacao;
    // An order shown at 12:00 is launched at 11:50, the time the CSV check expects.
    seen.launchedAt = shown.addSecs(-600);
    seen.shownAt = shown;
    // Line ids stay unique for up to ten descriptions per order: order 1 takes 10 to 19, and an
    // eleventh would collide with order 2's first.
    for (qsizetype i = 0; i < descriptions.size(); ++i)
        seen.lines.append({id * 10 + i, QStringLiteral("0.5"), descriptions[i], QString(), {}, {}});
    batch.seen.append(seen);
    // Counted from the launch, not from the showing: 12.5 minutes is 750 seconds, so an order
    // launched at 11:50:00 leaves at 12:02:30.
    batch.left.append({kStation, id, seen.launchedAt.addSecs(static_cast<qint64>(minutes * 60)),
        history::Departure::FinishedByTouch});
}

// The exit code starts at -1, so a run that never finished fails the tests' comparison with 0.
struct Run {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs the display to its end with --history and collects both output streams. A null language
// leaves KDS_LANGUAGE unset.
Run history(const QStringList& arguments, const QString& language)
{
    QProcess display;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Without this, a KDS_LANGUAGE set in the shell running the tests would decide the rows that
    // expect it unset.
    environment.remove(QStringLiteral("KDS_LANGUAGE"));
    if (!language.isNull())
        environment.insert(QStringLiteral("KDS_LANGUAGE"), language);
    display.setProcessEnvironment(environment);
    display.start(QStringLiteral(KORVEL_KDS_EXE), QStringList {"--history"} + arguments);
    if (!display.waitForFinished(30000))
        return {};
    return {display.exitCode(), display.readAllStandardOutput(), display.readAllStandardError()};
}

// The records as Python's csv module reads them with this separator (the byte-order mark taken off
// first, as a spreadsheet does).
nlohmann::json readBack(QByteArray csv, char separator)
{
    if (csv.startsWith(kByteOrderMark))
        csv.remove(0, kByteOrderMark.size());
    QProcess python;
    // newline='' keeps carriage returns and line feeds inside quoted fields as they are; the
    // "\rRetorno" and "Linha 1\nLinha 2" cells would not compare equal otherwise.
    python.start(QStringLiteral("python3"),
        {"-c", QStringLiteral("import csv, io, json, sys\n"
                              "rows = list(csv.reader(io.StringIO(sys.stdin.buffer.read().decode('utf-8'), newline=''),"
                              " delimiter='%1'))\n"
                              "print(json.dumps(rows))")
                   .arg(QLatin1Char(separator))});
    // A null value is returned on failure; its size is 0, so the callers' comparisons fail instead
    // of passing on missing rows.
    if (!python.waitForStarted())
        return {};
    python.write(csv);
    // The script reads its input to the end, so it would wait until the timeout if this channel
    // stayed open.
    python.closeWriteChannel();
    if (!python.waitForFinished(30000) || python.exitCode() != 0)
        return {};
    return nlohmann::json::parse(python.readAllStandardOutput().toStdString());
}

QString cell(const nlohmann::json& rows, std::size_t row, std::size_t column)
{
    // at() throws on a missing row or column, where operator[] on a const array would be undefined
    // behaviour.
    return QString::fromStdString(rows.at(row).at(column).get<std::string>());
}

// Stores the language under "idioma" in the folder the display reads; the store is flushed and
// closed on return, before the display starts.
void storeLanguage(const QString& code)
{
    LocalStorageHive settings(documents());
    QCoro::waitFor(settings.put(QStringLiteral("idioma"), code));
    settings.flush();
}

} // namespace

// Each test writes a history through HistoryStore, closes it, runs the display as a separate
// process on the same folder and checks the CSV after Python has parsed it.
class TestHistoryCsv final : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test and each data row, so a language or history stored by
    // one row cannot reach the next. A folder that does not exist yet counts as removed.
    void init() { QVERIFY(QDir(documents()).removeRecursively()); }

    // The display's language, as it chooses it, or the switch, decides the separator and the decimal
    // mark; a UTF-8 byte-order mark always comes first; a field a spreadsheet would take for a
    // formula is written as text.
    void opensInTheLanguagesSpreadsheet_data()
    {
        QTest::addColumn<QString>("environment"); // KDS_LANGUAGE; null: unset
        QTest::addColumn<QString>("stored");      // the language --configure stored; empty: none
        QTest::addColumn<QStringList>("extra");
        QTest::addColumn<char>("separator");
        QTest::addColumn<QString>("decimal");

        QTest::newRow("nothing chosen: Portuguese") << QString() << QString() << QStringList {} << ';' << ",";
        QTest::newRow("KDS_LANGUAGE=pt_BR") << "pt_BR" << QString() << QStringList {} << ';' << ",";
        QTest::newRow("KDS_LANGUAGE=es") << "es" << QString() << QStringList {} << ';' << ",";
        QTest::newRow("KDS_LANGUAGE=en") << "en" << QString() << QStringList {} << ',' << ".";
        QTest::newRow("stored English") << QString() << "en" << QStringList {} << ',' << ".";
        QTest::newRow("KDS_LANGUAGE wins over the stored one") << "es" << "en" << QStringList {} << ';' << ",";
        // The decimal mark follows the separator rather than the language: Portuguese with a comma
        // separator writes 12.5, and English with a semicolon writes 12,5. The two rows also cover
        // both ways of passing the switch.
        QTest::newRow("--csv-separator , in Portuguese") << "pt_BR" << QString() << QStringList {"--csv-separator", ","}
                                                         << ',' << ".";
        QTest::newRow("--csv-separator ; in English") << "en" << QString() << QStringList {"--csv-separator=;"} << ';'
                                                      << ",";
    }
    void opensInTheLanguagesSpreadsheet()
    {
        QFETCH(QString, environment);
        QFETCH(QString, stored);
        QFETCH(QStringList, extra);
        QFETCH(char, separator);
        QFETCH(QString, decimal);

        const QDateTime noon(QDate(2026, 12, 17), QTime(12, 0));
        // The first text holds both separators and quotes, so it needs quoting in either language.
        // The next six start with a character that gets the apostrophe; the last two must come
        // through unchanged.
        const QStringList awkward {QStringLiteral("Pão; queijo, e \"presunto\""), QStringLiteral("=1+1"),
            QStringLiteral("+55 11 98888-7777"), QStringLiteral("-2+3"), QStringLiteral("@SUM(A1)"),
            QStringLiteral("\tTab"), QStringLiteral("\rRetorno"), QStringLiteral("Linha 1\nLinha 2"),
            QStringLiteral("Açaí")};
        {
            // The inner scope closes the store before the display process opens the same history.
            HistoryStore store(documents(), noon);
            history::Batch batch;
            order(batch, 1, QStringLiteral("=HYPERLINK(\"http://x\")"), noon, awkward);
            store.write(batch);
            store.flush();
            QVERIFY(store.working());
        }
        if (!stored.isEmpty())
            storeLanguage(stored);

        const Run run = history(QStringList {"--from", "2026-12-17", "--to", "2026-12-17"} + extra, environment);
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.out.startsWith(kByteOrderMark), run.out.left(20).toHex().constData());
        const auto rows = readBack(run.out, separator);
        // One header row and one row per order line: nine descriptions give ten rows.
        QCOMPARE(rows.size(), std::size_t(1 + awkward.size()));
        QCOMPARE(cell(rows, 0, 12), QStringLiteral("descricao"));
        // The apostrophe depends on the first character only: the line feed within "Linha 1\nLinha
        // 2" and the quotes within the first text add none.
        const QStringList written {QStringLiteral("Pão; queijo, e \"presunto\""), QStringLiteral("'=1+1"),
            QStringLiteral("'+55 11 98888-7777"), QStringLiteral("'-2+3"), QStringLiteral("'@SUM(A1)"),
            QStringLiteral("'\tTab"), QStringLiteral("'\rRetorno"), QStringLiteral("Linha 1\nLinha 2"),
            QStringLiteral("Açaí")};
        for (qsizetype i = 0; i < written.size(); ++i) {
            const std::size_t row = std::size_t(1 + i);
            // A field split at an unquoted separator would change this count.
            QCOMPARE(rows[row].size(), std::size_t(19));
            QCOMPARE(cell(rows, row, 12), written[i]);
            // The order's own fields repeat on every line's row, and they get the apostrophe too.
            QCOMPARE(cell(rows, row, 4), QStringLiteral("'=HYPERLINK(\"http://x\")"));
            QCOMPARE(cell(rows, row, 9), QStringLiteral("12") + decimal + QStringLiteral("5"));
            // The quantity was recorded as "0.5" with a point, so the export has to convert it for
            // the semicolon form.
            QCOMPARE(cell(rows, row, 11), QStringLiteral("0") + decimal + QStringLiteral("5"));
            QCOMPARE(cell(rows, row, 5), QStringLiteral("2026-12-17 11:50:00"));
        }
    }

    // --from and --to name service days, each from 04:00 to 04:00 the next morning: the night's late
    // orders belong to the evening before.
    void selectsServiceDays()
    {
        const QDate day(2026, 12, 17);
        {
            HistoryStore store(documents(), QDateTime(day, QTime(12, 0)));
            history::Batch batch;
            // The time shown decides the day, not launch or departure. Order 2, launched at 03:50,
            // counts because it was shown at 04:00 exactly; order 4 counts although it left at
            // 04:02:29 the next morning; order 5, launched at 03:50 that morning, does not. Order
            // 1 belongs to the 16th.
            order(batch, 1, QStringLiteral("1"), QDateTime(day, QTime(3, 30)), {QStringLiteral("Sopa")});
            order(batch, 2, QStringLiteral("2"), QDateTime(day, QTime(4, 0)), {QStringLiteral("Sopa")});
            order(batch, 3, QStringLiteral("3"), QDateTime(day, QTime(23, 50)), {QStringLiteral("Sopa")});
            order(batch, 4, QStringLiteral("4"), QDateTime(day.addDays(1), QTime(3, 59, 59)), {QStringLiteral("Sopa")});
            order(batch, 5, QStringLiteral("5"), QDateTime(day.addDays(1), QTime(4, 0)), {QStringLiteral("Sopa")});
            store.write(batch);
            store.flush();
            QVERIFY(store.working());
        }
        // English makes the separator a comma, which readBack() is given below.
        const Run run = history({"--from", "2026-12-17", "--to", "2026-12-17"}, QStringLiteral("en"));
        QCOMPARE(run.exitCode, 0);
        const auto rows = readBack(run.out, ',');
        QStringList ids;
        // Row 0 is the header. Each order has a single line, so each id appears once.
        for (std::size_t row = 1; row < rows.size(); ++row)
            ids << cell(rows, row, 1);
        // The comparison also fixes the row order, earliest shown first.
        QCOMPARE(ids, (QStringList {"2", "3", "4"}));
    }
};

KDS_TEST_GUILESS_MAIN(TestHistoryCsv)
} // namespace test_history_csv
#include "test_history_csv.moc"
