// Preparation times learned from a real history file: what counts as a line's time, the two weeks
// of service days across midnight and a restart, a file of the version before, and the learner's
// once-a-minute reads by an injected clock.
#include "app/history/history_store.h"
#include "app/history/order_watch.h"
#include "app/history/prep_time_learner.h"

#include <QDir>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include "support/test_main.h"

namespace test_prep_learning {

namespace {
const QString kStation = QStringLiteral("2");
const QString kFish = QStringLiteral("#77\n");
const QString kFries = QStringLiteral("#78\nsem sal");

nlohmann::json line(std::int64_t itemId, int productId, const char* description, int status, int typed,
    const char* mode = "")
{
    return {{"KDSItemId", itemId}, {"ProdutoId", productId}, {"Qtd", 1}, {"Descricao", description},
        {"ModoPreparo1", mode}, {"Status", status}, {"TempoPreparo", typed}, {"DataLancto", "20261217"},
        {"HorarioLancto", "115000"}};
}

// Order `id` with a grilled fish (product 77) and fries without salt (product 78).
Pedidos order(std::int64_t id, int fish = 0, int fries = 0)
{
    return Pedidos::fromJson({{"KDSPedidoId", id}, {"PedidoId", 9000 + id}, {"Origem", "M"},
        {"Identificacao", std::to_string(id)},
        {"ItensPedido", {line(id * 10 + 1, 77, "Peixe grelhado", fish, 15), line(id * 10 + 2, 78, "Batata frita", fries, 0, "sem sal")}}});
}

QString documents(const QTemporaryDir& home)
{
    return home.filePath(QStringLiteral("Documents"));
}

QList<history::LearnedPrep> learnNow(HistoryStore& store, const QDateTime& now)
{
    QList<history::LearnedPrep> learned;
    bool done = false;
    store.learnPrepTimes(now, &store, [&](QList<history::LearnedPrep> got) {
        learned = std::move(got);
        done = true;
    });
    if (!QTest::qWaitFor([&] { return done; }, 5000))
        qWarning("no answer from the history");
    return learned;
}

std::optional<history::LearnedPrep> find(const QList<history::LearnedPrep>& learned, const QString& key)
{
    for (const history::LearnedPrep& prep : learned) {
        if (prep.station == kStation && prep.productKey == key)
            return prep;
    }
    return std::nullopt;
}

// An order shown at `shown`, its fish made ready `fishMinutes` later (never tapped: < 0) and the
// order finished `leftMinutes` after it showed.
void makeOrder(HistoryStore& store, OrderWatch& watch, std::int64_t id, const QDateTime& shown, double fishMinutes,
    double leftMinutes)
{
    watch.observe(kStation, {order(id)}, shown);
    if (fishMinutes >= 0)
        watch.observe(kStation, {order(id, 2, 0)}, shown.addSecs(qint64(fishMinutes * 60)));
    watch.finishAccepted(kStation, id, false, shown.addSecs(qint64(leftMinutes * 60)));
    store.write(watch.take());
}
} // namespace

class TestPrepLearning final : public QObject {
    Q_OBJECT

private slots:
    // A line's time runs from its first showing to ready, or to its order's departure when nobody
    // tapped it; the typed minutes and the newest description go beside it.
    void timesFromTheHistory()
    {
        QTemporaryDir home;
        const QDateTime day(QDate(2026, 12, 17), QTime(12, 0));
        HistoryStore store(documents(home), day);
        OrderWatch watch;
        for (int i = 0; i < 5; ++i)
            makeOrder(store, watch, 100 + i, day.addSecs(i * 900), 10 + i, 20);
        // Still open: nothing to learn from it yet.
        watch.observe(kStation, {order(200)}, day.addSecs(5 * 900));
        store.write(watch.take());

        const QList<history::LearnedPrep> learned = learnNow(store, day.addSecs(6 * 3600));
        const auto fish = find(learned, kFish);
        QVERIFY(fish);
        QCOMPARE(fish->samples, 5);
        QCOMPARE(fish->medianSeconds, std::optional<std::int64_t>(12 * 60));
        QCOMPARE(fish->typedMinutes, std::optional<std::int64_t>(15));
        QCOMPARE(fish->descricao, QStringLiteral("Peixe grelhado"));
        // The fries were never tapped: their time is the order's, 20 minutes.
        const auto fries = find(learned, kFries);
        QVERIFY(fries);
        QCOMPARE(fries->samples, 5);
        QCOMPARE(fries->medianSeconds, std::optional<std::int64_t>(20 * 60));
        QCOMPARE(fries->typedMinutes, std::optional<std::int64_t>(0));
    }

    // A line the back office adds to an order later is timed from when it showed, not from its order.
    void lineAddedLaterFromItsOwnShowing()
    {
        QTemporaryDir home;
        const QDateTime day(QDate(2026, 12, 17), QTime(12, 0));
        HistoryStore store(documents(home), day);
        OrderWatch watch;
        for (int i = 0; i < 5; ++i) {
            const std::int64_t id = 300 + i;
            const QDateTime shown = day.addSecs(i * 1800);
            Pedidos first = order(id);
            first.itensPedido->pop_back();
            watch.observe(kStation, {first}, shown);
            // The fries join 10 minutes later and are ready 4 minutes after that.
            watch.observe(kStation, {order(id)}, shown.addSecs(600));
            watch.observe(kStation, {order(id, 0, 2)}, shown.addSecs(840));
            watch.finishAccepted(kStation, id, false, shown.addSecs(1200));
            store.write(watch.take());
        }
        const auto fries = find(learnNow(store, day.addSecs(4 * 3600)), kFries);
        QVERIFY(fries);
        QCOMPARE(fries->medianSeconds, std::optional<std::int64_t>(4 * 60));
    }

    // The last 14 service days count, a service day running from 04:00 to 04:00; what the history
    // learned is the same after a restart.
    void fourteenServiceDays_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<int>("samples");
        // Five lines on the evening of 4 December (20:00) and five past midnight (02:00 on the
        // 5th, still the service day of the 4th); five more on the 17th.
        QTest::newRow("the 17th: all fifteen") << QDateTime(QDate(2026, 12, 17), QTime(22, 0)) << 15;
        QTest::newRow("the 18th before 04:00: still the 17th's window") << QDateTime(QDate(2026, 12, 18), QTime(3, 59)) << 15;
        QTest::newRow("the 18th from 04:00: the 4th's service day is out, past midnight too")
            << QDateTime(QDate(2026, 12, 18), QTime(4, 0)) << 5;
    }
    void fourteenServiceDays()
    {
        QFETCH(QDateTime, now);
        QFETCH(int, samples);
        QTemporaryDir home;
        const QDateTime first(QDate(2026, 12, 4), QTime(20, 0));
        {
            HistoryStore store(documents(home), first);
            OrderWatch watch;
            for (int i = 0; i < 5; ++i) {
                makeOrder(store, watch, 400 + i, first.addSecs(i * 600), 8, 12);
                makeOrder(store, watch, 500 + i, first.addSecs(6 * 3600 + i * 600), 8, 12);
                makeOrder(store, watch, 600 + i, QDateTime(QDate(2026, 12, 17), QTime(19, 0)).addSecs(i * 600), 8, 12);
            }
            const auto before = find(learnNow(store, now), kFish);
            QVERIFY(before);
            QCOMPARE(before->samples, samples);
        }
        // A restart: the same file, a fresh store.
        HistoryStore store(documents(home), now);
        const auto after = find(learnNow(store, now), kFish);
        QVERIFY(after);
        QCOMPARE(after->samples, samples);
        QCOMPARE(after->medianSeconds, std::optional<std::int64_t>(8 * 60));
    }

    // A file of the version before keeps its lines readable; they have no product and do not count,
    // the lines written after the upgrade do.
    void fileOfTheVersionBefore()
    {
        QTemporaryDir home;
        QVERIFY(QDir().mkpath(documents(home)));
        const QString file = QDir(documents(home)).filePath(QStringLiteral("history.sqlite"));
        const QDateTime day(QDate(2026, 12, 17), QTime(12, 0));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("seed"));
            db.setDatabaseName(file);
            QVERIFY(db.open());
            QSqlQuery query(db);
            for (const char* statement : {
                     "CREATE TABLE orders (id INTEGER PRIMARY KEY, station TEXT NOT NULL, kds_pedido_id INTEGER NOT NULL,"
                     " pedido_id INTEGER, origem TEXT NOT NULL DEFAULT '', identificacao TEXT NOT NULL DEFAULT '',"
                     " launched_at INTEGER, shown_at INTEGER NOT NULL, left_at INTEGER, left_how TEXT, sale INTEGER,"
                     " UNIQUE (station, kds_pedido_id))",
                     "CREATE TABLE lines (order_id INTEGER NOT NULL REFERENCES orders(id) ON DELETE CASCADE,"
                     " position INTEGER NOT NULL, kds_item_id INTEGER NOT NULL, qtd TEXT NOT NULL DEFAULT '',"
                     " descricao TEXT NOT NULL DEFAULT '', notas TEXT NOT NULL DEFAULT '',"
                     " PRIMARY KEY (order_id, kds_item_id))",
                     "CREATE TABLE status_changes (order_id INTEGER NOT NULL, kds_item_id INTEGER NOT NULL,"
                     " status INTEGER NOT NULL, at INTEGER NOT NULL, made_here INTEGER NOT NULL)",
                     "PRAGMA user_version = 2"})
                QVERIFY2(query.exec(QString::fromLatin1(statement)), statement);
            QVERIFY(query.exec(QStringLiteral("INSERT INTO orders (id, station, kds_pedido_id, shown_at, left_at)"
                                              " VALUES (1, '2', 1, %1, %2)")
                                   .arg(day.toMSecsSinceEpoch())
                                   .arg(day.addSecs(600).toMSecsSinceEpoch())));
            QVERIFY(query.exec(QStringLiteral("INSERT INTO lines (order_id, position, kds_item_id, descricao)"
                                              " VALUES (1, 0, 11, 'Peixe grelhado')")));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("seed"));

        HistoryStore store(documents(home), day);
        OrderWatch watch;
        for (int i = 0; i < 5; ++i)
            makeOrder(store, watch, 700 + i, day.addSecs(3600 + i * 600), 6, 9);
        store.flush();
        QVERIFY(store.working());
        QCOMPARE(store.shownBetween(day.addDays(-1), day.addDays(1)).size(), 6);
        const auto fish = find(learnNow(store, day.addSecs(4 * 3600)), kFish);
        QVERIFY(fish);
        QCOMPARE(fish->samples, 5);
        QCOMPARE(fish->medianSeconds, std::optional<std::int64_t>(6 * 60));
    }

    // The learner reads once a minute by the clock it is given, and nothing before that clock is
    // known.
    void learnerReadsOnceAMinute()
    {
        QTemporaryDir home;
        const QDateTime day(QDate(2026, 12, 17), QTime(12, 0));
        HistoryStore store(documents(home), day);
        OrderWatch watch;
        for (int i = 0; i < 4; ++i)
            makeOrder(store, watch, 800 + i, day.addSecs(i * 600), 5, 9);
        QDateTime now;
        PrepTimeLearner learner(store, [&] { return now; });
        QSignalSpy learned(&learner, &PrepTimeLearner::learned);

        learner.refreshIfDue();
        store.flush();
        QCoreApplication::processEvents();
        QCOMPARE(learned.count(), 0);

        now = day.addSecs(3600);
        learner.refreshIfDue();
        QVERIFY(learned.wait(5000));
        // Four lines: the typed 15 minutes still stand.
        QCOMPARE(learner.table().lookup(kStation, kFish, 15, 30)->source, history::PrepTime::Source::Typed);

        // The fifth line is made; 59 seconds on, the learner has not looked yet.
        makeOrder(store, watch, 804, day.addSecs(2400), 5, 9);
        now = now.addSecs(59);
        learner.refreshIfDue();
        store.flush();
        QCoreApplication::processEvents();
        QCOMPARE(learned.count(), 1);
        QCOMPARE(learner.table().lookup(kStation, kFish, 15, 30)->seconds, 15 * 60);

        now = now.addSecs(1);
        learner.refreshIfDue();
        QVERIFY(learned.wait(5000));
        const auto time = learner.table().lookup(kStation, kFish, 15, 30);
        QVERIFY(time);
        QCOMPARE(time->source, history::PrepTime::Source::Learned);
        QCOMPARE(time->seconds, 5 * 60);
    }
};

KDS_TEST_GUILESS_MAIN(TestPrepLearning)
} // namespace test_prep_learning
#include "test_prep_learning.moc"
