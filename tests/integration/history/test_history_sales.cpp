// Expo sales in the order history, on a real SQLite file in a throw-away folder: the parts of one
// sale at several printing locations leave as one, and files of the earlier version stay readable.
#include "app/history/history_store.h"
#include "app/history/order_watch.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include "support/test_main.h"

namespace test_history_sales {

namespace {
const QDateTime kNoon(QDate(2026, 12, 17), QTime(12, 0));

// Order `id` of a station, under sale `pedidoId` (none when negative), with one line.
Pedidos part(std::int64_t id, std::int64_t pedidoId, const std::string& description)
{
    nlohmann::json json {{"KDSPedidoId", id}, {"Origem", "M"}, {"Identificacao", "7"},
        {"ItensPedido", {{{"KDSItemId", id * 10}, {"Qtd", 1}, {"Descricao", description}, {"Status", 0},
                            {"DataLancto", "20261217"}, {"HorarioLancto", "115000"}}}}};
    if (pedidoId >= 0)
        json["PedidoId"] = pedidoId;
    return Pedidos::fromJson(json);
}

std::optional<history::ServiceSpeed> speedOf(HistoryStore& store, const QDateTime& from)
{
    std::optional<history::ServiceSpeed> speed;
    QObject receiver;
    store.speedBetween(from, from.addDays(1), std::nullopt, &receiver, [&](history::ServiceSpeed got) { speed = got; });
    if (!QTest::qWaitFor([&] { return speed.has_value(); }))
        return std::nullopt;
    return speed;
}

QStringList descriptions(const history::DepartedOrder& order)
{
    QStringList texts;
    for (const history::LineRecord& line : order.lines)
        texts << line.descricao;
    return texts;
}
} // namespace

class TestHistorySales final : public QObject {
    Q_OBJECT

private slots:
    // Parts at stations 1, 2 and 3 of one sale, and what the recall and the day's figures read.
    void partsOfOneSale_data()
    {
        QTest::addColumn<qint64>("pedidoId");  // -1: none
        QTest::addColumn<bool>("expo");        // recorded by an expo's stations
        QTest::addColumn<int>("openParts");    // parts still shown at the end
        QTest::addColumn<int>("departures");   // sales read back
        QTest::newRow("one sale over three stations") << qint64(9001) << true << 0 << 1;
        QTest::newRow("a part still open: not left yet") << qint64(9001) << true << 1 << 0;
        QTest::newRow("PedidoId 0 is no sale") << qint64(0) << true << 0 << 3;
        QTest::newRow("no PedidoId") << qint64(-1) << true << 0 << 3;
        QTest::newRow("one station's display keeps orders apart") << qint64(9001) << false << 0 << 3;
    }
    void partsOfOneSale()
    {
        QFETCH(qint64, pedidoId);
        QFETCH(bool, expo);
        QFETCH(int, openParts);
        QFETCH(int, departures);
        QTemporaryDir home;
        const QStringList stations {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
        const std::vector<std::string> dishes {"Picanha", "Salada", "Caipirinha"};
        {
            HistoryStore store(home.path(), kNoon);
            OrderWatch watch(expo);
            for (int i = 0; i < 3; ++i)
                watch.observe(stations[i], {part(100 + i, pedidoId, dishes[std::size_t(i)])}, kNoon);
            // The bar's part goes first, the kitchen's last.
            for (int i = 2; i >= openParts; --i)
                watch.finishAccepted(stations[i], 100 + i, i == 0, kNoon.addSecs(60LL * (10 - i)));
            store.write(watch.take());
            store.flush();
        }
        // As read after a restart.
        HistoryStore store(home.path(), kNoon);
        const QList<history::DepartedOrder> recall = store.departedSince(kNoon.addSecs(-3600), 50);
        QCOMPARE(recall.size(), departures);
        const auto speed = speedOf(store, kNoon.addSecs(-3600));
        QVERIFY(speed);
        QCOMPARE(speed->finished, departures);
        if (departures == 1) {
            const history::DepartedOrder& sale = recall.front();
            QCOMPARE(descriptions(sale), (QStringList {"Picanha", "Salada", "Caipirinha"}));
            // It left with its last part, as that part left; its time runs from the launch.
            QCOMPARE(sale.leftAt, kNoon.addSecs(600));
            QCOMPARE(int(*sale.how), int(history::Departure::FinishedByKey));
            QCOMPARE(speed->medianSeconds, std::optional<std::int64_t>(20 * 60));
            // The export still has every station's own part.
            QCOMPARE(store.leftBetween(kNoon.addDays(-1), kNoon.addDays(1)).size(), 3);
        }
    }

    // A file of the first version (no sales) opens, keeps its orders, and takes sales from then on.
    void firstVersionFileStaysReadable()
    {
        QTemporaryDir home;
        const QString file = QDir(home.path()).filePath(QStringLiteral("history.sqlite"));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("v1"));
            db.setDatabaseName(file);
            QVERIFY(db.open());
            QSqlQuery query(db);
            for (const char* statement : {
                     "CREATE TABLE orders (id INTEGER PRIMARY KEY, station TEXT NOT NULL, kds_pedido_id INTEGER NOT NULL,"
                     " pedido_id INTEGER, origem TEXT NOT NULL DEFAULT '', identificacao TEXT NOT NULL DEFAULT '',"
                     " launched_at INTEGER, shown_at INTEGER NOT NULL, left_at INTEGER, left_how TEXT,"
                     " UNIQUE (station, kds_pedido_id))",
                     "CREATE TABLE lines (order_id INTEGER NOT NULL REFERENCES orders(id) ON DELETE CASCADE,"
                     " position INTEGER NOT NULL, kds_item_id INTEGER NOT NULL, qtd TEXT NOT NULL DEFAULT '',"
                     " descricao TEXT NOT NULL DEFAULT '', notas TEXT NOT NULL DEFAULT '',"
                     " PRIMARY KEY (order_id, kds_item_id))",
                     "CREATE TABLE status_changes (order_id INTEGER NOT NULL REFERENCES orders(id) ON DELETE CASCADE,"
                     " kds_item_id INTEGER NOT NULL, status INTEGER NOT NULL, at INTEGER NOT NULL, made_here INTEGER NOT NULL)",
                     "PRAGMA user_version = 1"}) {
                QVERIFY2(query.exec(QString::fromLatin1(statement)), qPrintable(query.lastError().text()));
            }
            query.prepare(QStringLiteral("INSERT INTO orders (station, kds_pedido_id, pedido_id, identificacao, launched_at,"
                                         " shown_at, left_at, left_how) VALUES ('1', 5, 9001, '7', ?, ?, ?, 'toque')"));
            query.addBindValue(kNoon.addSecs(-600).toMSecsSinceEpoch());
            query.addBindValue(kNoon.addSecs(-590).toMSecsSinceEpoch());
            query.addBindValue(kNoon.toMSecsSinceEpoch());
            QVERIFY(query.exec());
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("v1"));

        HistoryStore store(home.path(), kNoon);
        OrderWatch watch(true);
        watch.observe(QStringLiteral("1"), {part(6, 9002, "Picanha")}, kNoon);
        watch.observe(QStringLiteral("2"), {part(7, 9002, "Salada")}, kNoon);
        watch.finishAccepted(QStringLiteral("1"), 6, false, kNoon.addSecs(60));
        watch.finishAccepted(QStringLiteral("2"), 7, false, kNoon.addSecs(120));
        store.write(watch.take());
        store.flush();
        QVERIFY(store.working());
        const QList<history::DepartedOrder> recall = store.departedSince(kNoon.addSecs(-3600), 50);
        QCOMPARE(recall.size(), 2);
        QCOMPARE(recall[0].lines.size(), 2);
        QCOMPARE(recall[1].kdsPedidoId, 5);
        QCOMPARE(recall[1].sale, std::nullopt);
        QCOMPARE(recall[1].arrivalLagSeconds, std::nullopt);
    }
};

KDS_TEST_GUILESS_MAIN(TestHistorySales)
} // namespace test_history_sales
#include "test_history_sales.moc"
