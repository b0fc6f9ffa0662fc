// A single station's sibling stations over the real request chain, against the simulator run as
// its own process: their orders are read at each poll, their lines of the same sale move this
// station's start times, and a sibling that stops answering holds nothing until it answers again.
#include "app/modules/home/presenter/fire/fire_plan.h"
#include "app/modules/home/presenter/fire/sibling_stations.h"
#include "app/shared/custom_dio.h"
#include "app/shared/http_client.h"
#include "app/shared/localstorage/local_storage_hive.h"
#include "support/sim_process.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "support/test_main.h"

namespace test_sibling_stations {

using testsupport::SimProcess;

namespace {
// The fire plan of this station's order with the siblings' orders as read now: the minutes after
// the order's arrival its line starts (-1: at once).
int startOf(const Pedidos& own, const FirePlanner::Siblings& siblings)
{
    std::vector<Pedidos> pedidos {own};
    fire::applyPlan(pedidos, QStringLiteral("1"), siblings, history::PrepTimeTable(), 30);
    const ItensPedido& line = pedidos[0].itensPedido->front();
    return line.inicioPreparo.isValid() ? int(fire::arrivalOf(pedidos[0]).secsTo(line.inicioPreparo) / 60) : -1;
}

bool pollOnce(SiblingOrders& siblings)
{
    QSignalSpy answered(&siblings, &SiblingOrders::answered);
    siblings.poll(5);
    return answered.wait(10'000);
}
} // namespace

class TestSiblingStations final : public QObject {
    Q_OBJECT

private slots:
    void siblingMovesTheTargetUntilItStopsAnswering()
    {
        SimProcess sim(QStringLiteral(SIM_EXE));
        SimProcess::Options options;
        options.initialOrders = 0;
        QVERIFY2(sim.start(options), qPrintable(sim.output()));
        QTemporaryDir home;
        LocalStorageHive store(home.path());
        HttpOptions http;
        http.baseUrl = QStringLiteral("http://127.0.0.1:%1/datasnap/rest/TServerMethods").arg(sim.port());
        HttpClient client(http);
        CustomDio dio(client, store);

        // One sale: a 4-minute line here at station 1, a 15-minute grill at station 2.
        const std::vector<std::int64_t> parts = sim.addSale({QStringLiteral("1"), QStringLiteral("2")});
        QCOMPARE(parts.size(), std::size_t(2));
        nlohmann::json own;
        for (const auto& pedido : sim.pedidos(QStringLiteral("1"))) {
            if (pedido.value("KDSPedidoId", std::int64_t(0)) == parts[0])
                own = pedido;
        }
        QVERIFY(own.is_object());
        own["ItensPedido"] = nlohmann::json::array({own["ItensPedido"][0]});
        own["ItensPedido"][0]["TempoPreparo"] = 4;
        own["ItensPedido"][0]["Status"] = 0;
        own["ItensPedido"][0]["Cancelado"] = 0;
        const Pedidos ownOrder = Pedidos::fromJson(own);
        int longest = 0;
        for (const auto& pedido : sim.pedidos(QStringLiteral("2"))) {
            if (pedido.value("KDSPedidoId", std::int64_t(0)) != parts[1])
                continue;
            for (const auto& item : pedido["ItensPedido"]) {
                if (item.value("Cancelado", 0) != 1)
                    longest = std::max(longest, item.value("TempoPreparo", 0) == 0 ? 30 : item.value("TempoPreparo", 0));
            }
        }
        QVERIFY(longest > 4);

        SiblingOrders siblings(dio, store);
        siblings.setStations({QStringLiteral("2"), QStringLiteral("3")});
        QVERIFY(pollOnce(siblings));
        QTRY_COMPARE(siblings.orders().size(), std::size_t(2));
        // Within its own lines the order starts at once; with station 2's grill it waits.
        QCOMPARE(startOf(ownOrder, {}), -1);
        QCOMPARE(startOf(ownOrder, siblings.orders()), longest - 4);

        // Station 2 stops answering: it holds nothing; station 3 still counts as read.
        QVERIFY(sim.setFault(QStringLiteral("http500@2")));
        QTRY_VERIFY_WITH_TIMEOUT((pollOnce(siblings), siblings.orders().size() == 1), 10'000);
        QCOMPARE(siblings.orders().front().first, QStringLiteral("3"));
        QCOMPARE(startOf(ownOrder, siblings.orders()), -1);

        // Back again: it holds again.
        QVERIFY(sim.setFault(QStringLiteral("none")));
        QTRY_VERIFY_WITH_TIMEOUT((pollOnce(siblings), siblings.orders().size() == 2), 10'000);
        QCOMPARE(startOf(ownOrder, siblings.orders()), longest - 4);

        // A station taken off the list is forgotten.
        siblings.setStations({QStringLiteral("3")});
        QCOMPARE(siblings.orders().size(), std::size_t(1));
    }
};

KDS_TEST_GUILESS_MAIN(TestSiblingStations)
} // namespace test_sibling_stations
#include "test_sibling_stations.moc"
