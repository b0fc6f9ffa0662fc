/*
 * Runs the order history end to end against real SQLite files. Lists of orders and local actions
 * go into an OrderWatch with explicit times, take() hands over what it gathered,
 * HistoryStore::write() stores that, and the tests read it back through the store's queries.
 * Because the times are passed in, the expected moments and durations can be exact. A restart is
 * played by destroying the store and the watch and opening new ones on the same folder. Further
 * tests spoil the file or its folder beforehand, and the last one runs the real executable and
 * parses its CSV with Python.
 */
#include "app/cli/history_command.h"
#include "app/history/history_store.h"
#include "app/history/order_watch.h"
#include "app/history/service_speed.h"
#include "support/stdout_capture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

#include <tuple>

#include <nlohmann/json.hpp>

#include "support/test_main.h"

namespace test_history_store {

using history::Departure;

namespace {
// The reference moment of the tests, in local time. The orders built below carry a launch at 11:50
// on the same date, so an order that leaves at kNoon plus 300 seconds took 15 minutes.
const QDateTime kNoon(QDate(2026, 12, 17), QTime(12, 0));

// Order `id` of table `id`, launched at 11:50, with two lines at the given statuses.
Pedidos order(std::int64_t id, int first = 0, int second = 0, const std::string& description = "X-Tudo")
{
    return Pedidos::fromJson({{"KDSPedidoId", id}, {"PedidoId", 9000 + id}, {"Origem", "M"},
        {"Identificacao", std::to_string(id)}, {"SubIdentificacao", ""},
        {"ItensPedido",
            {{{"KDSItemId", id * 10 + 1}, {"Qtd", 1}, {"Descricao", description}, {"Status", first},
                 {"DataLancto", "20261217"}, {"HorarioLancto", "115000"}, {"ModoPreparo1", "Sem cebola"}},
                {{"KDSItemId", id * 10 + 2}, {"Qtd", 0.5}, {"Descricao", "Batata frita"}, {"Status", second},
                    {"DataLancto", "20261217"}, {"HorarioLancto", "115000"}}}}});
}

QString documents(const QTemporaryDir& home)
{
    // The folder is only named here, not created. Most tests pass it on as it is, so they also
    // rely on HistoryStore making a missing folder itself.
    return home.filePath(QStringLiteral("Documents"));
}
} // namespace

// Qt Test runs a function once for each row of its _data partner. Nearly every test has a
// QTemporaryDir of its own, so rows cannot see each other's file; the CSV test works in the home
// folder instead.
class TestHistoryStore final : public QObject {
    Q_OBJECT

private slots:
    // How an order lives on the display → what the history keeps of it.
    void orderLives_data()
    {
        QTest::addColumn<QString>("life");
        QTest::addColumn<int>("how"); // -1: still shown
        // Counted from one: the departure is expected at kNoon plus (value - 1) minutes. The two
        // opening polls are at 12:00 and 12:01, so the next event falls at 12:02 and is written as
        // 3. The restart adds three polls, which moves the finish to 12:05, written as 6.
        QTest::addColumn<int>("leftAfterMinutes");
        QTest::newRow("finished by touch") << "touch" << int(Departure::FinishedByTouch) << 3;
        QTest::newRow("finished by key") << "key" << int(Departure::FinishedByKey) << 3;
        QTest::newRow("last line made ready here") << "last line" << int(Departure::LastLineReady) << 3;
        QTest::newRow("gone from the server's list") << "gone" << int(Departure::GoneFromList) << 3;
        QTest::newRow("finish queued in an outage, gone from the screen") << "queued" << int(Departure::FinishedByTouch) << 3;
        QTest::newRow("restart in the middle, then finished") << "restart" << int(Departure::FinishedByKey) << 6;
        QTest::newRow("still on screen") << "shown" << -1 << 0;
    }
    // Plays one life of order 1 beside order 2, which stays on screen throughout as the control.
    // Each life shares the same two opening polls, then takes its own branch, and a single set of
    // checks at the end covers them all.
    void orderLives()
    {
        QFETCH(QString, life);
        QFETCH(int, how);
        QFETCH(int, leftAfterMinutes);
        QTemporaryDir home;
        const QString station = QStringLiteral("3");
        // Held by pointer so that the restart can replace both objects halfway through. The poll
        // lambda captures the pointers by reference and therefore goes on with the new ones.
        auto store = std::make_unique<HistoryStore>(documents(home), kNoon);
        auto watch = std::make_unique<OrderWatch>();
        QDateTime now = kNoon;
        // One poll of the server: observe the list, store what changed, then move the clock on a
        // minute. After a poll, now is already the time of the next event, so the branches below
        // use it directly.
        auto poll = [&](std::vector<Pedidos> shown) {
            watch->observe(station, shown, now);
            store->write(watch->take());
            now = now.addSecs(60);
        };

        poll({order(1), order(2)});
        poll({order(1, 1, 0), order(2)});
        if (life == QLatin1String("restart")) {
            // The old store goes before the new one opens the same file. The watch is replaced as
            // well, so the new one meets order 1 as if for the first time, and the file alone can
            // supply the original shown time checked below.
            store.reset();
            watch = std::make_unique<OrderWatch>();
            store = std::make_unique<HistoryStore>(documents(home), now);
            poll({order(1, 1, 0), order(2)});
            // The second line turns to status 2 in the polled list, not through lineAccepted().
            // This is how the restart case gets a ready time for that line without any local
            // action.
            poll({order(1, 1, 2), order(2)});
            poll({order(1, 1, 2), order(2)});
        }
        // The flag of finishAccepted() separates the two ways to finish: false is stored as
        // FinishedByTouch, true as FinishedByKey.
        if (life == QLatin1String("touch"))
            watch->finishAccepted(station, 1, false, now);
        if (life == QLatin1String("key") || life == QLatin1String("restart"))
            watch->finishAccepted(station, 1, true, now);
        if (life == QLatin1String("last line")) {
            watch->lineAccepted(station, 1, 11, 2, now);
            watch->lineAccepted(station, 1, 12, 2, now);
        }
        // A queued finish takes the card off the screen while polls fail (no poll, a local list):
        // the order is still open until the back office accepts it.
        if (life == QLatin1String("queued")) {
            watch->finishedHere(station, 1, false);
            // Waiting names the orders whose finish is still queued. Order 1 is missing from the
            // next list, which would otherwise count as GoneFromList, as in the "gone" life; named
            // here, it stays open and the recall is still empty.
            OrderWatch::Waiting waiting;
            waiting.orders.insert(1);
            watch->observe(station, {order(2)}, now, waiting);
            store->write(watch->take());
            QCOMPARE(store->departedSince(kNoon, 50).size(), 0);
            // The clock has not moved since 12:02, as this branch calls observe() directly and not
            // poll(). The departure therefore gets the same minute as in the touch life.
            watch->finishAccepted(station, 1, false, now);
        } else if (life != QLatin1String("shown"))
            poll({order(2)});
        else
            poll({order(1, 1, 0), order(2)});
        // Needed for the queued life, whose acceptance has not been taken yet. In the other lives
        // the last poll() has already handed everything over.
        store->write(watch->take());

        // Reads follow write() without a flush(), so the test also relies on a query seeing the
        // batches handed over before it.
        const QList<history::DepartedOrder> shown = store->shownBetween(kNoon.addDays(-1), kNoon.addDays(1));
        QCOMPARE(shown.size(), 2);
        const history::DepartedOrder& first = shown[0];
        QCOMPARE(first.kdsPedidoId, 1);
        QCOMPARE(first.pedidoId, std::optional<std::int64_t>(9001));
        QCOMPARE(first.station, station);
        QCOMPARE(first.identificacao, QStringLiteral("1"));
        // Shown once: a restart keeps the first moment.
        QCOMPARE(first.shownAt, kNoon);
        QCOMPARE(first.launchedAt, QDateTime(QDate(2026, 12, 17), QTime(11, 50)));
        QCOMPARE(first.lines.size(), 2);
        QCOMPARE(first.lines[0].descricao, QStringLiteral("X-Tudo"));
        QCOMPARE(first.lines[0].notas, QStringLiteral("Sem cebola"));
        QCOMPARE(first.lines[1].qtd, QStringLiteral("0.5"));
        if (how < 0) {
            QVERIFY(!first.leftAt.isValid());
            QVERIFY(!first.how);
        } else {
            // For orders finished by touch, by key or by their last line, the list without order 1
            // comes after the departure was recorded. Time and manner must remain those of the
            // finish and not turn into GoneFromList.
            QCOMPARE(first.leftAt, kNoon.addSecs(60 * (leftAfterMinutes - 1)));
            QCOMPARE(int(*first.how), how);
        }
        if (life == QLatin1String("last line") || life == QLatin1String("restart"))
            QVERIFY(first.readyAt[1].isValid());
        else
            QVERIFY(!first.readyAt[1].isValid());
        // The order that stayed has not left.
        QVERIFY(!shown[1].leftAt.isValid());

        const QList<history::DepartedOrder> recall = store->departedSince(kNoon, 50);
        QCOMPARE(recall.size(), how < 0 ? 0 : 1);
    }

    // Lines the back office adds to an order after it first showed join it, in this run and when
    // a restart finds them; the lines kept stay as they were.
    void linesAddedLaterJoinTheOrder()
    {
        QTemporaryDir home;
        const QString station = QStringLiteral("1");
        // Starts from the usual two lines of order 1 and appends the given ones, so the known
        // lines keep ids 11 and 12 and the new ones come last.
        const auto withLines = [](std::vector<std::pair<std::int64_t, std::string>> added) {
            Pedidos pedido = order(1);
            for (const auto& [id, description] : added) {
                pedido.itensPedido->push_back(ItensPedido::fromJson({{"KDSItemId", id}, {"Qtd", 2},
                    {"Descricao", description}, {"Status", 0}, {"DataLancto", "20261217"}, {"HorarioLancto", "120500"}}));
            }
            return pedido;
        };
        {
            HistoryStore store(documents(home), kNoon);
            OrderWatch watch;
            // Both observations go into one batch: the order and its later line must be stored
            // together although neither was in the file before.
            watch.observe(station, {order(1)}, kNoon);
            watch.observe(station, {withLines({{13, "Refrigerante"}})}, kNoon.addSecs(60));
            store.write(watch.take());
            const QList<history::DepartedOrder> shown = store.shownBetween(kNoon.addDays(-1), kNoon.addDays(1));
            QCOMPARE(shown.size(), 1);
            QCOMPARE(shown[0].lines.size(), 3);
        }
        HistoryStore store(documents(home), kNoon);
        OrderWatch watch;
        watch.observe(station, {withLines({{13, "Refrigerante"}, {14, "Pudim"}})}, kNoon.addSecs(120));
        store.write(watch.take());
        const QList<history::DepartedOrder> shown = store.shownBetween(kNoon.addDays(-1), kNoon.addDays(1));
        QCOMPARE(shown.size(), 1);
        QStringList descriptions;
        for (const history::LineRecord& line : shown[0].lines)
            descriptions << line.descricao;
        QCOMPARE(descriptions, (QStringList {"X-Tudo", "Batata frita", "Refrigerante", "Pudim"}));
        QCOMPARE(shown[0].lines[2].qtd, QStringLiteral("2"));
        QCOMPARE(shown[0].shownAt, kNoon);
    }

    // Ninety days kept: what showed earlier goes when the store opens.
    void prunedAfterNinetyDays()
    {
        QTemporaryDir home;
        {
            HistoryStore store(documents(home), kNoon);
            OrderWatch watch;
            // Gives orders 191, 189 and 100, oldest first. Each list lacks the order before it, so
            // 191 leaves the list 89 days ago, inside the limit. It must still be pruned, which
            // shows that the age counts from when an order was shown and not from when it left.
            for (const int daysAgo : {91, 89, 0}) {
                watch.observe(QStringLiteral("1"), {order(100 + daysAgo)}, kNoon.addDays(-daysAgo));
                store.write(watch.take());
            }
            store.flush();
            // All three are still there: this store was opened before the rows were written, and
            // writing an old order does not prune it.
            QCOMPARE(store.shownBetween(kNoon.addYears(-1), kNoon.addDays(1)).size(), 3);
        }
        // Opening again is what prunes. Order 189, shown 89 days ago, stays, and the rest come
        // back in the order they were shown.
        HistoryStore reopened(documents(home), kNoon.addSecs(1));
        const auto kept = reopened.shownBetween(kNoon.addYears(-1), kNoon.addDays(1));
        QCOMPARE(kept.size(), 2);
        QCOMPARE(kept[0].kdsPedidoId, 189);
        QCOMPARE(kept[1].kdsPedidoId, 100);
    }

    // The strip's and the page's figures are read on the worker after the writes handed over before
    // them, and answered on the caller's thread; a receiver gone by then gets nothing.
    void figuresReadFromTheStore()
    {
        QTemporaryDir home;
        HistoryStore store(documents(home), kNoon);
        OrderWatch watch;
        const QString station = QStringLiteral("1");
        // Launched 11:50: 1 finished at 12:05 (15 min), 2 gone at 12:30 (40 min), 3 still shown;
        // 4 left a week before, at 12:20.
        watch.observe(station, {order(4)}, kNoon.addDays(-7).addSecs(-60));
        // Left at 12:20 a week earlier, so it belongs to the second report below and must not
        // enter today's figures.
        watch.finishAccepted(station, 4, false, kNoon.addDays(-7).addSecs(20 * 60));
        watch.observe(station, {order(1), order(2), order(3)}, kNoon.addSecs(-60));
        watch.lineAccepted(station, 1, 11, 2, kNoon.addSecs(4 * 60));
        watch.finishAccepted(station, 1, true, kNoon.addSecs(5 * 60));
        watch.observe(station, {order(2), order(3)}, kNoon.addSecs(5 * 60));
        watch.observe(station, {order(3)}, kNoon.addSecs(30 * 60));
        store.write(watch.take());

        const QDateTime day = history::serviceDayStart(kNoon);
        std::optional<history::ServiceSpeed> speed;
        QObject receiver;
        // The answer comes through the event loop of this thread, so the test has to wait with
        // QTRY_VERIFY; checking speed straight after the call would find it empty.
        store.speedBetween(day, day.addDays(1), 20, &receiver, [&](history::ServiceSpeed got) { speed = got; });
        QTRY_VERIFY(speed.has_value());
        // Two orders left today, after 15 and 40 minutes, and the limit of 20 passed above lies
        // between them. Order 3 is still shown and adds no time.
        QCOMPARE(*speed, (history::ServiceSpeed {2, 15 * 60, 40 * 60, 1}));

        QList<history::DayReport> reports;
        store.dayReports({day, day.addDays(-7)}, &receiver, [&](QList<history::DayReport> got) { reports = got; });
        QTRY_COMPARE(reports.size(), 2);
        QCOMPARE(reports[0].total.orders, 2);
        // Index 8 for noon means the service day starts at 04:00. Both departures, at 12:05 and
        // 12:30, fall into that hour, and so does the one at 12:20 a week before.
        QCOMPARE(reports[0].hours[8].orders, 2); // 12:00 is the service day's ninth hour
        QCOMPARE(reports[0].slowest.size(), 1);
        QCOMPARE(reports[0].slowest[0].descricao, QString("X-Tudo"));
        QCOMPARE(reports[0].slowest[0].medianMinutes, 14.0);
        QCOMPARE(reports[1].total.orders, 1);
        QCOMPARE(reports[1].hours[8].orders, 1);

        bool called = false;
        {
            // The receiver dies at the end of this block, before the test goes back to its event
            // loop. An answer that is ready early therefore still cannot be delivered while the
            // receiver lives.
            QObject gone;
            store.speedBetween(day, day.addDays(1), 20, &gone, [&](history::ServiceSpeed) { called = true; });
        }
        // flush() lets the worker finish the query first, and the wait then runs the event loop so
        // that a wrongly delivered answer would arrive. Without both, called could be false merely
        // because it was too early.
        store.flush();
        QTest::qWait(50);
        QVERIFY(!called);
    }

    // How long an order took to reach the display is kept with it where it was measured, survives
    // the order being seen again with more lines, and the day's late arrivals are counted from it.
    void arrivalLagsKeptAndCounted()
    {
        QTemporaryDir home;
        HistoryStore store(documents(home), kNoon);
        OrderWatch watch;
        const QString station = QStringLiteral("1");
        // 1 came six and a half minutes late, 2 in a minute; 3 was not measured (open at start).
        watch.observe(station, {order(1), order(2), order(3)}, kNoon, {}, {{1, 390}, {2, 60}});
        // Seen again with a line more, and no lag this time: the first one stands.
        Pedidos more = order(1);
        more.itensPedido->push_back(order(9).itensPedido->front());
        watch.observe(station, {more, order(2), order(3)}, kNoon.addSecs(30));
        // The week before: one more late arrival, which today's figures leave out.
        watch.observe(station, {order(4)}, kNoon.addDays(-7), {}, {{4, 900}});
        store.write(watch.take());

        // The window of a minute on either side of noon leaves out order 4, which was shown a week
        // before.
        const QList<history::DepartedOrder> shown = store.shownBetween(kNoon.addSecs(-60), kNoon.addSecs(60));
        QCOMPARE(shown.size(), 3);
        QCOMPARE(shown[0].arrivalLagSeconds, std::optional<std::int64_t>(390));
        QCOMPARE(shown[0].lines.size(), 3);
        QCOMPARE(shown[1].arrivalLagSeconds, std::optional<std::int64_t>(60));
        QCOMPARE(shown[2].arrivalLagSeconds, std::nullopt);

        const QDateTime day = history::serviceDayStart(kNoon);
        QObject receiver;
        // With lags of 390 and 60 seconds, a limit of 120 counts one late order, 30 counts both,
        // and 400 counts none. In the last case there is no worst lag either: -1 in the table
        // stands for nullopt, not for a stored value.
        for (const auto& [late, count, worst] : {std::tuple {120, 1, 390}, std::tuple {30, 2, 390}, std::tuple {400, 0, -1}}) {
            QList<history::DayReport> reports;
            store.dayReports({day, day.addDays(-7)}, &receiver, [&](QList<history::DayReport> got) { reports = got; }, late);
            QTRY_COMPARE(reports.size(), 2);
            QCOMPARE(reports[0].lateArrivals, count);
            QCOMPARE(reports[0].worstArrivalSeconds, worst < 0 ? std::nullopt : std::optional<std::int64_t>(worst));
            // Order 4, with 900 seconds, is late under each of the three limits but belongs to the
            // day a week earlier, so it shows up here and never in reports[0].
            QCOMPARE(reports[1].lateArrivals, late < 900 ? 1 : 0);
        }
    }

    // A file from before the schema had a version opens; one from a newer display is left alone.
    void schemaVersions_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<bool>("works");
        QTest::newRow("no version yet (an empty file)") << 0 << true;
        QTest::newRow("this version") << HistoryStore::kSchemaVersion << true;
        // One above the current schema, derived from the constant so that the row stays "newer"
        // when the schema version is raised.
        QTest::newRow("a newer display's file") << HistoryStore::kSchemaVersion + 1 << false;
    }
    // Seeds a file that holds nothing but a version number, then lets the store open it. A refused
    // file must leave the store usable but inert: the write is dropped, the query returns an empty
    // list and one message tells the user.
    void schemaVersions()
    {
        QFETCH(int, version);
        QFETCH(bool, works);
        QTemporaryDir home;
        QVERIFY(QDir().mkpath(documents(home)));
        const QString file = QDir(documents(home)).filePath(QStringLiteral("history.sqlite"));
        {
            // The connection and its query live in an inner block because Qt requires them to be
            // gone before removeDatabase() is called with their name.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("seed"));
            db.setDatabaseName(file);
            QVERIFY(db.open());
            QSqlQuery query(db);
            QVERIFY(query.exec(QStringLiteral("PRAGMA user_version = %1").arg(version)));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("seed"));

        QByteArray printed;
        {
            // Declared before the store, so that anything printed while the store opens is
            // captured too.
            testsupport::StdoutCapture capture;
            HistoryStore store(documents(home), kNoon);
            OrderWatch watch;
            watch.observe(QStringLiteral("1"), {order(1)}, kNoon);
            store.write(watch.take());
            store.flush();
            QCOMPARE(store.working(), works);
            QCOMPARE(store.shownBetween(kNoon.addDays(-1), kNoon.addDays(1)).size(), works ? 1 : 0);
            printed = capture.take();
        }
        QCOMPARE(printed.contains("Histórico de pedidos desligado"), !works);
    }

    // A history that cannot be kept costs the history only: one console line, writes dropped, no
    // crash; the next start on a sound disk works again.
    void faultsCostTheHistoryOnly_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("damaged file") << "damaged";
        QTest::newRow("documents is a file") << "not a folder";
        QTest::newRow("read-only folder") << "read-only";
    }
    // Each fault is set up before the first store opens, then taken away, and a second store on
    // the same path must work. That shows the failure belongs to one run and leaves nothing behind
    // that blocks the next.
    void faultsCostTheHistoryOnly()
    {
        QFETCH(QString, fault);
        QTemporaryDir home;
        const QString folder = documents(home);
        const QString file = QDir(folder).filePath(QStringLiteral("history.sqlite"));
        if (fault == QLatin1String("damaged")) {
            QVERIFY(QDir().mkpath(folder));
            QFile damaged(file);
            QVERIFY(damaged.open(QIODevice::WriteOnly));
            // Two pages' worth of a repeated byte, without the header SQLite expects at the start
            // of a database, so the file exists but cannot be read as one.
            damaged.write(QByteArray(8192, '\x5a'));
        } else if (fault == QLatin1String("not a folder")) {
            // Opening for writing creates an ordinary file under the folder's name, so the folder
            // can neither be created nor entered.
            QFile blocker(folder);
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        } else {
            // Permission bits do not stop root, so the fault could not be produced and the checks
            // below would fail for the wrong reason.
            if (::geteuid() == 0)
                QSKIP("root writes into a read-only folder");
            QVERIFY(QDir().mkpath(folder));
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        }

        QByteArray printed;
        {
            testsupport::StdoutCapture capture;
            HistoryStore store(folder, kNoon);
            OrderWatch watch;
            // Three batches, because the message has to appear once per run and not once per
            // failed write; the count below tells these apart.
            for (int poll = 0; poll < 3; ++poll) {
                watch.observe(QStringLiteral("1"), {order(1 + poll)}, kNoon.addSecs(poll));
                store.write(watch.take());
            }
            store.flush();
            QVERIFY(!store.working());
            printed = capture.take();
        }
        QCOMPARE(printed.count("Histórico de pedidos desligado"), 1);

        // Mended: the next start keeps history again.
        if (fault == QLatin1String("read-only"))
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        else if (fault == QLatin1String("not a folder"))
            QVERIFY(QFile::remove(folder));
        else
            QVERIFY(QFile::remove(file));
        // In the "not a folder" case the path is now empty, so this start also has to create the
        // folder before it can create the file.
        HistoryStore mended(folder, kNoon);
        OrderWatch watch;
        watch.observe(QStringLiteral("1"), {order(7)}, kNoon);
        mended.write(watch.take());
        mended.flush();
        QVERIFY(mended.working());
        QCOMPARE(mended.shownBetween(kNoon.addDays(-1), kNoon.addDays(1)).size(), 1);
    }

    // `korvel-kds --history` as a manager runs it; the CSV read back by Python's csv module.
    void csvReadsBackInASpreadsheet()
    {
        // Each text strains the CSV in its own way: separator and quotes, a bare line feed,
        // accented letters, a CR LF pair, and a leading equals sign that a spreadsheet would
        // calculate.
        const QStringList awkward {QStringLiteral("Pão, queijo e \"presunto\""), QStringLiteral("Linha 1\nLinha 2"),
            QStringLiteral("Açaí com granola"), QStringLiteral("Café\r\nforte"), QStringLiteral("=1+1")};
        // The command below gets no folder, so the data has to be where the display looks by
        // itself. The removal deletes whatever Documents holds in this process's home, so the test
        // must run with a throw-away home.
        const QString folder = QDir::home().filePath(QStringLiteral("Documents"));
        QDir(folder).removeRecursively();
        {
            HistoryStore store(folder, kNoon);
            OrderWatch watch;
            std::vector<Pedidos> shown;
            for (int i = 0; i < awkward.size(); ++i)
                shown.push_back(order(i + 1, 0, 0, awkward[i].toStdString()));
            watch.observe(QStringLiteral("2"), shown, kNoon);
            // Order 1 leaves at 12:05 by touch. The last three checks read this back as the time,
            // "toque" and 15.0 minutes since the launch at 11:50.
            watch.finishAccepted(QStringLiteral("2"), 1, false, kNoon.addSecs(300));
            store.write(watch.take());
            watch.observe(QStringLiteral("2"), std::vector<Pedidos>(shown.begin() + 1, shown.end()), kNoon.addSecs(300));
            store.write(watch.take());
            // A day outside the range.
            watch.observe(QStringLiteral("2"), {order(50)}, kNoon.addDays(-2));
            store.write(watch.take());
            store.flush();
        }

        QProcess display;
        // The range takes in two days; the order shown on 15 December falls just before it. The
        // comma is requested because Python's csv.reader splits on commas by default.
        display.start(QStringLiteral(KORVEL_KDS_EXE),
            {"--history", "--from", "2026-12-16", "--to", "2026-12-17", "--csv-separator", ","});
        QVERIFY(display.waitForFinished(30000));
        QCOMPARE(display.exitCode(), 0);
        const QByteArray csv = display.readAllStandardOutput();

        QProcess python;
        // newline='' keeps Python from translating line ends, so CR LF inside a quoted field comes
        // through unchanged. Printing the rows as JSON makes them easy to compare exactly here.
        python.start(QStringLiteral("python3"),
            {"-c", "import csv, io, json, sys\n"
                   "rows = list(csv.reader(io.StringIO(sys.stdin.buffer.read().decode('utf-8'), newline='')))\n"
                   "print(json.dumps(rows))"});
        QVERIFY(python.waitForStarted());
        python.write(csv);
        // Python reads its input to the end, so without closing the channel it would wait until
        // the timeout.
        python.closeWriteChannel();
        QVERIFY(python.waitForFinished(30000));
        QCOMPARE(python.exitCode(), 0);
        const auto rows = nlohmann::json::parse(python.readAllStandardOutput().toStdString());
        // The header, then two records per order (two lines each); the order of two days ago is out.
        QCOMPARE(rows.size(), std::size_t(1 + 2 * awkward.size()));
        QCOMPARE(QString::fromStdString(rows[0][12].get<std::string>()), QStringLiteral("descricao"));
        for (qsizetype i = 0; i < awkward.size(); ++i) {
            // Skips the header and then every second record, since an order's other record is its
            // "Batata frita" line: i = 0 reads row 1, i = 4 reads row 9 of 11.
            const auto& row = rows[std::size_t(1 + 2 * i)];
            QCOMPARE(row.size(), std::size_t(19));
            // A formula is written as text.
            const QString written = awkward[i].startsWith(QLatin1Char('=')) ? QLatin1Char('\'') + awkward[i] : awkward[i];
            QCOMPARE(QString::fromStdString(row[12].get<std::string>()), written);
            QCOMPARE(QString::fromStdString(row[0].get<std::string>()), QStringLiteral("2"));
        }
        QCOMPARE(QString::fromStdString(rows[1][8].get<std::string>()), QStringLiteral("toque"));
        QCOMPARE(QString::fromStdString(rows[1][7].get<std::string>()), QStringLiteral("2026-12-17 12:05:00"));
        QCOMPARE(QString::fromStdString(rows[1][9].get<std::string>()), QStringLiteral("15.0"));
    }
};

KDS_TEST_GUILESS_MAIN(TestHistoryStore)
} // namespace test_history_store
#include "test_history_store.moc"
