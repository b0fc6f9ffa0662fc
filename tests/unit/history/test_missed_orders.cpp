// Orders the kitchen may have missed: which departures count (gone from the list with lines still to
// do and no finish from here), and when the cooks' screen hears of them (only when they repeat).
#include "app/history/order_watch.h"
#include "app/modules/home/presenter/board/missed_orders.h"

#include <QTest>

#include "support/test_main.h"

namespace test_missed_orders {

namespace {

const QDateTime kNoon(QDate(2027, 1, 2), QTime(12, 0));
const QString kStation = QStringLiteral("1");

// Order `id` with lines of these statuses; a status of -1 is a cancelled waiting line.
Pedidos order(std::int64_t id, const std::vector<int>& statuses)
{
    nlohmann::json items = nlohmann::json::array();
    for (std::size_t i = 0; i < statuses.size(); ++i) {
        nlohmann::json item {{"KDSItemId", id * 10 + std::int64_t(i)}, {"Descricao", "Feijoada"},
            {"Status", std::max(0, statuses[i])}, {"DataLancto", "20270102"}, {"HorarioLancto", "114500"}};
        if (statuses[i] < 0)
            item["Cancelado"] = 1;
        items.push_back(item);
    }
    return Pedidos::fromJson({{"KDSPedidoId", id}, {"Origem", "M"}, {"Identificacao", std::to_string(id)},
        {"SubIdentificacao", ""}, {"ItensPedido", items}});
}

} // namespace

class TestMissedOrders final : public QObject {
    Q_OBJECT

private slots:
    void departureUnfinished_data()
    {
        QTest::addColumn<std::vector<int>>("statuses");
        QTest::addColumn<QString>("ending"); // "gone", "finished here", "last line here"
        QTest::addColumn<bool>("unfinished");
        QTest::newRow("gone with a line waiting") << std::vector<int> {2, 0} << "gone" << true;
        QTest::newRow("gone with a line in preparation") << std::vector<int> {1} << "gone" << true;
        QTest::newRow("gone with every line ready") << std::vector<int> {2, 2} << "gone" << false;
        QTest::newRow("gone with the rest cancelled") << std::vector<int> {2, -1} << "gone" << false;
        QTest::newRow("finished here") << std::vector<int> {0, 0} << "finished here" << false;
        QTest::newRow("its last line made ready here") << std::vector<int> {2, 0} << "last line here" << false;
    }
    void departureUnfinished()
    {
        QFETCH(std::vector<int>, statuses);
        QFETCH(QString, ending);
        QFETCH(bool, unfinished);
        OrderWatch watch;
        watch.observe(kStation, {order(1, statuses), order(2, {0})}, kNoon);
        if (ending == QLatin1String("finished here"))
            watch.finishAccepted(kStation, 1, false, kNoon.addSecs(60));
        else if (ending == QLatin1String("last line here"))
            watch.lineAccepted(kStation, 1, 11, 2, kNoon.addSecs(60));
        watch.observe(kStation, {order(2, {0})}, kNoon.addSecs(65));
        const history::Batch batch = watch.take();
        QCOMPARE(batch.left.size(), 1);
        QCOMPARE(batch.left[0].kdsPedidoId, 1);
        QCOMPARE(batch.unfinished.size(), unfinished ? 1 : 0);
        if (unfinished) {
            QCOMPARE(batch.unfinished[0].kdsPedidoId, 1);
            QCOMPARE(batch.unfinished[0].station, kStation);
            QCOMPARE(batch.unfinished[0].identificacao, QStringLiteral("Mesa 1"));
        }
    }

    // An order the history held open from the last run, whose lines this run never saw: it cannot
    // tell whether they were done.
    void adoptedOrderNotCounted()
    {
        OrderWatch watch;
        watch.adoptOpen(kStation, {5});
        watch.observe(kStation, {order(2, {0})}, kNoon);
        const history::Batch batch = watch.take();
        QCOMPARE(batch.left.size(), 1);
        QVERIFY(batch.unfinished.isEmpty());
    }

    // Minutes from noon of each possibly missed order, and the notices the screen gets.
    void noticeOnlyWhenTheyRepeat_data()
    {
        QTest::addColumn<QList<int>>("minutes");
        QTest::addColumn<QList<int>>("shortBy"); // 0: one order gone; n: a reply n short
        QTest::addColumn<QList<int>>("noticed"); // the count a notice says, after each; 0 none
        QTest::newRow("one alone says nothing") << QList<int> {0} << QList<int> {0} << QList<int> {0};
        QTest::newRow("the third within half an hour") << QList<int> {0, 10, 25} << QList<int> {0, 0, 0}
                                                       << QList<int> {0, 0, 3};
        QTest::newRow("spread over more than half an hour") << QList<int> {0, 20, 40, 70} << QList<int> {0, 0, 0, 0}
                                                            << QList<int> {0, 0, 0, 0};
        QTest::newRow("a reply three short at once") << QList<int> {5} << QList<int> {3} << QList<int> {3};
        QTest::newRow("the next notice needs three new ones") << QList<int> {0, 1, 2, 3, 4, 5}
                                                              << QList<int> {0, 0, 0, 0, 0, 0}
                                                              << QList<int> {0, 0, 3, 0, 0, 6};
    }
    void noticeOnlyWhenTheyRepeat()
    {
        QFETCH(QList<int>, minutes);
        QFETCH(QList<int>, shortBy);
        QFETCH(QList<int>, noticed);
        MissedOrders missed;
        for (qsizetype i = 0; i < minutes.size(); ++i) {
            const QDateTime at = kNoon.addSecs(60LL * minutes[i]);
            const QString line = missed.note(kStation, shortBy[i] == 0 ? 100 + i : 0, QStringLiteral("Mesa 4"), shortBy[i], at);
            QVERIFY(line.contains(QStringLiteral("estação 1")));
            QVERIFY(line.contains(shortBy[i] == 0 ? QStringLiteral("Mesa 4") : QStringLiteral("%1 pedido").arg(shortBy[i])));
            const std::optional<int> notice = missed.warning(at);
            QCOMPARE(notice.value_or(0), noticed[i]);
        }
    }
};

KDS_TEST_GUILESS_MAIN(TestMissedOrders)
} // namespace test_missed_orders
#include "test_missed_orders.moc"
