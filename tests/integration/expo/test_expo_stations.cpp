// The expo board over the real request chain of each printing location, against the simulator run
// as its own process: which orders become one card, that a card keeps its identity while the sale
// gains or loses locations, and that each finish reads its own answer.
#include "app/modules/configuracoes/domain/errors/failure.h"
#include "app/modules/home/domain/usecases/alterar_status_item_pedido.h"
#include "app/modules/home/domain/usecases/finalizar_pedido.h"
#include "app/modules/home/domain/usecases/korvel_kds_pedidos.h"
#include "app/modules/home/external/home_datasource.h"
#include "app/modules/home/infra/repositories/home_repository_impl.h"
#include "app/modules/home/presenter/expo/expo_board.h"
#include "app/modules/home/presenter/expo/station_strip.h"
#include "app/modules/home/presenter/board/home_bloc.h"
#include "app/modules/home/presenter/grid/grid_selection.h"
#include "app/shared/custom_dio.h"
#include "app/shared/http_client.h"
#include "app/shared/localstorage/local_storage_hive.h"
#include "support/await_task.h"
#include "support/sim_process.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <qcoro/qcorotask.h>

#include "support/test_main.h"

namespace test_expo_stations {

using testsupport::SimProcess;

namespace {
using Status = ResponseState::Status;

// One printing location's requests, as the display builds them.
struct Location final {
    Location(CustomDio& dio, ILocalStorage& store, const QString& station)
        : datasource(dio, store, station), repository(datasource), pedidos(repository), finalizar(repository),
          alterar(repository)
    {
    }
    HomeDatasource datasource;
    HomeRepositoryImpl repository;
    KorvelKdsPedidosImpl pedidos;
    FinalizarPedidoImpl finalizar;
    AlterarStatusItemPedidoImpl alterar;
};

// An expo of locations 1, 2 and 3 against the simulator, queueing as the display does by default.
struct Expo final {
    explicit Expo(quint16 port)
    {
        HttpOptions options;
        options.baseUrl = QStringLiteral("http://127.0.0.1:%1/datasnap/rest/TServerMethods").arg(port);
        client = std::make_unique<HttpClient>(options);
        dio = std::make_unique<CustomDio>(*client, store);
        std::vector<ExpoBoard::Location> locations;
        for (const QString& station : {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}) {
            auto services = std::make_shared<Location>(*dio, store, station);
            auto bloc = std::make_unique<HomeBloc>(services->pedidos, services->finalizar, services->alterar, &store,
                QStringLiteral("filaAcoes.") + station);
            bloc->setQueueing(true);
            locations.push_back({station, QStringLiteral("Local ") + station, services, std::move(bloc)});
        }
        board = std::make_unique<ExpoBoard>(std::move(locations));
        for (std::size_t i = 0; i < board->locationCount(); ++i)
            QObject::connect(&board->location(i), &HomeBloc::polled, board.get(), [this, i] { ++polls[i]; });
    }

    // Every location asked once and answered (or failed).
    bool pollAll()
    {
        const std::array<int, 3> before = polls;
        board->poll(5, std::chrono::milliseconds(30));
        return QTest::qWaitFor([&] {
            for (std::size_t i = 0; i < 3; ++i) {
                if (polls[i] <= before[i] || board->location(i).pedidosPending())
                    return false;
            }
            return true;
        }, 10'000);
    }

    // The cards on screen, an expo card starred: "1002*".
    [[nodiscard]] QStringList cards() const
    {
        QStringList ids;
        const auto shown = board->pedidosValue().dataAs<ResponseKorvelKdsPedidos>();
        if (!shown)
            return ids;
        for (const Pedidos& p : shown->pedidos.value_or(std::vector<Pedidos>()))
            ids << p.kdsPedidoId->toText() + (p.expo ? "*" : "");
        return ids;
    }
    [[nodiscard]] std::vector<GridSelection::Card> selectionCards() const
    {
        std::vector<GridSelection::Card> cards;
        const auto shown = board->pedidosValue().dataAs<ResponseKorvelKdsPedidos>();
        for (const Pedidos& p : shown ? shown->pedidos.value_or(std::vector<Pedidos>()) : std::vector<Pedidos>())
            cards.push_back({p.kdsPedidoId->toInt(), false});
        return cards;
    }
    void finish(std::int64_t cardId) { QCoro::waitFor(board->postFinalizarPedido(Number(cardId))); }

    QTemporaryDir home;
    LocalStorageHive store {home.path()};
    std::unique_ptr<HttpClient> client;
    std::unique_ptr<CustomDio> dio;
    std::unique_ptr<ExpoBoard> board;
    std::array<int, 3> polls {};
};

QString card(std::int64_t id, bool expo = false) { return QString::number(id) + (expo ? "*" : ""); }

// The ids of a location's open orders on the server.
QList<std::int64_t> openAt(SimProcess& sim, const QString& locImpId)
{
    QList<std::int64_t> ids;
    for (const auto& pedido : sim.pedidos(locImpId))
        ids << pedido.value("KDSPedidoId", std::int64_t(-1));
    return ids;
}

bool startSimulator(SimProcess& sim)
{
    SimProcess::Options options;
    options.initialOrders = 0;
    return sim.start(options);
}

} // namespace

class TestExpoStations final : public QObject {
    Q_OBJECT

private slots:
    // A sale shown by location 2 alone becomes shared when location 1 lists it too: whether
    // location 1 was down until then (its part has the smaller id) or the sale reaches it later.
    // The card keeps its id, so the selection stays on it, and its bump finishes exactly its parts,
    // each at its own location; the next sale stays.
    void saleBecomesSharedKeepsItsCard_data()
    {
        QTest::addColumn<bool>("firstLocationBackLater");
        QTest::newRow("location 1 answers again") << true;
        QTest::newRow("sale reaches location 1") << false;
    }
    void saleBecomesSharedKeepsItsCard()
    {
        QFETCH(bool, firstLocationBackLater);
        SimProcess sim(QStringLiteral(EXPO_SIM_EXE));
        QVERIFY2(startSimulator(sim), qPrintable(sim.output()));
        std::int64_t atOne = -1;
        std::int64_t atTwo = -1;
        if (firstLocationBackLater) {
            const std::vector<std::int64_t> sale = sim.addSale({"1", "2"});
            QCOMPARE(sale.size(), std::size_t(2));
            atOne = sale[0];
            atTwo = sale[1];
            QVERIFY(sim.setFault("http500@1"));
        } else {
            const std::vector<std::int64_t> sale = sim.addSale({"2"});
            QCOMPARE(sale.size(), std::size_t(1));
            atTwo = sale[0];
        }
        QVERIFY(sim.addOrder("3"));
        const std::int64_t next = openAt(sim, "3").back();

        Expo expo(sim.port());
        QVERIFY(expo.pollAll());
        QCOMPARE(expo.cards(), (QStringList {card(atTwo), card(next)}));
        GridSelection selection;
        selection.update(expo.selectionCards());
        QVERIFY(selection.select(0));

        if (firstLocationBackLater) {
            QVERIFY(sim.setFault("none"));
        } else {
            atOne = sim.addToSale(atTwo, "1");
            QVERIFY(atOne > 0);
        }
        QVERIFY(expo.pollAll());
        QCOMPARE(expo.cards(), (QStringList {card(atTwo, true), card(next)}));
        selection.update(expo.selectionCards());
        QCOMPARE(selection.kdsPedidoId(), std::optional<std::int64_t>(atTwo));
        QVERIFY(expo.board->finishWarning(atTwo).isEmpty());

        // The bump on the selection: the first press warns (lines not ready), the second finishes.
        expo.finish(*selection.kdsPedidoId());
        QVERIFY(!expo.board->finishWarning(atTwo).isEmpty());
        expo.finish(*selection.kdsPedidoId());
        QVERIFY(!openAt(sim, "1").contains(atOne));
        QVERIFY(!openAt(sim, "2").contains(atTwo));
        QCOMPARE(openAt(sim, "3"), QList<std::int64_t> {next});
        QTRY_COMPARE_WITH_TIMEOUT(expo.cards(), QStringList {card(next)}, 5000);
    }

    // A location that lists a sale twice (a second round) while another lists its first round:
    // the rounds are two cards, each warned and finished on its own. The second location's second
    // round joins the second card.
    void secondRoundIsACardOfItsOwn()
    {
        SimProcess sim(QStringLiteral(EXPO_SIM_EXE));
        QVERIFY2(startSimulator(sim), qPrintable(sim.output()));
        const std::vector<std::int64_t> sale = sim.addSale({"1", "2"});
        QCOMPARE(sale.size(), std::size_t(2));
        const std::int64_t round = sim.addToSale(sale[1]);
        QVERIFY(round > 0);

        Expo expo(sim.port());
        QVERIFY(expo.pollAll());
        QCOMPARE(expo.cards(), (QStringList {card(sale[0], true), card(round)}));

        // Location 1 lists its second round too: it joins the second card.
        const std::int64_t roundAtOne = sim.addToSale(sale[0]);
        QVERIFY(roundAtOne > round);
        QVERIFY(expo.pollAll());
        QCOMPARE(expo.cards(), (QStringList {card(sale[0], true), card(round, true)}));

        // A press on the first round warns there only; the second finishes the first round only.
        expo.finish(sale[0]);
        QVERIFY(!expo.board->finishWarning(sale[0]).isEmpty());
        QVERIFY(expo.board->finishWarning(round).isEmpty());
        expo.finish(sale[0]);
        QCOMPARE(openAt(sim, "1"), QList<std::int64_t> {roundAtOne});
        QCOMPARE(openAt(sim, "2"), QList<std::int64_t> {round});
        QTRY_COMPARE_WITH_TIMEOUT(expo.cards(), QStringList {card(round, true)}, 5000);

        // Then the second round, both its parts.
        expo.finish(round);
        expo.finish(round);
        QVERIFY(openAt(sim, "1").isEmpty());
        QVERIFY(openAt(sim, "2").isEmpty());
    }

    // "PedidoId" 0 is no sale: orders of two locations under it stay two cards, and a bump finishes
    // one of them.
    void pedidoIdZeroNeverMerges()
    {
        SimProcess sim(QStringLiteral(EXPO_SIM_EXE));
        QVERIFY2(startSimulator(sim), qPrintable(sim.output()));
        const std::int64_t first = sim.addOrder(QStringLiteral("1"), 0);
        const std::int64_t second = sim.addOrder(QStringLiteral("2"), 0);
        QVERIFY(first > 0 && second > 0);
        QCOMPARE(sim.pedidos("1").front().value("PedidoId", -1), 0);

        Expo expo(sim.port());
        QVERIFY(expo.pollAll());
        QCOMPARE(expo.cards(), (QStringList {card(first), card(second)}));
        expo.finish(first);
        QVERIFY(openAt(sim, "1").isEmpty());
        QCOMPARE(openAt(sim, "2"), QList<std::int64_t> {second});
    }

    // Two shared cards bumped one after the other, both with a part at location 2: location 1
    // answers slowly, location 2 refuses the first card's part (finished on another display
    // meanwhile) and accepts the second's. The first card still learns of its refusal.
    void eachFinishReadsItsOwnAnswer()
    {
        SimProcess sim(QStringLiteral(EXPO_SIM_EXE));
        QVERIFY2(startSimulator(sim), qPrintable(sim.output()));
        const std::vector<std::int64_t> first = sim.addSale({"1", "2"});
        const std::vector<std::int64_t> second = sim.addSale({"1", "2"});
        QCOMPARE(first.size(), std::size_t(2));
        QCOMPARE(second.size(), std::size_t(2));
        Expo expo(sim.port());
        QVERIFY(expo.pollAll());
        QCOMPARE(expo.cards(), (QStringList {card(first[0], true), card(second[0], true)}));

        // Another display finishes the first sale's part at location 2.
        Location elsewhere(*expo.dio, expo.store, QStringLiteral("2"));
        QVERIFY(testsupport::awaitTask(elsewhere.finalizar.call(first[1])).isSuccess());
        QVERIFY(sim.setFault("delay=1500@1"));

        expo.finish(first[0]); // warns: lines not ready
        expo.finish(second[0]);
        QCoro::Task<> bumpFirst = expo.board->postFinalizarPedido(Number(first[0]));
        QCoro::Task<> bumpSecond = expo.board->postFinalizarPedido(Number(second[0]));
        QCoro::waitFor(std::move(bumpFirst));
        QCoro::waitFor(std::move(bumpSecond));

        QVERIFY2(expo.board->finishWarning(first[0]).startsWith(QStringLiteral("Local 2: ")),
            qPrintable(expo.board->finishWarning(first[0])));
        QVERIFY2(expo.board->finishWarning(second[0]).isEmpty(), qPrintable(expo.board->finishWarning(second[0])));
        QVERIFY(openAt(sim, "1").isEmpty());
        QVERIFY(openAt(sim, "2").isEmpty());
    }

    // A location that goes down with no orders of its own on screen is named in the stations'
    // strip with the time of its last answer; the strip names every location, and goes once all
    // answer again.
    void silentLocationWithoutOrdersIsNamed()
    {
        SimProcess sim(QStringLiteral(EXPO_SIM_EXE));
        QVERIFY2(startSimulator(sim), qPrintable(sim.output()));
        const std::vector<std::int64_t> sale = sim.addSale({"1", "2"});
        QCOMPARE(sale.size(), std::size_t(2));
        Expo expo(sim.port());
        StationStrip strip(*expo.board);
        QVERIFY(expo.pollAll());
        QCOMPARE(expo.cards(), QStringList {card(sale[0], true)});
        QVERIFY(!strip.shown());

        QVERIFY(sim.setFault("http500@3"));
        QVERIFY(expo.pollAll());
        QVERIFY(strip.shown());
        QStringList texts;
        for (const QVariant& entry : strip.stations())
            texts << entry.toMap().value("text").toString() + (entry.toMap().value("answering").toBool() ? "" : "!");
        QCOMPARE(texts.size(), 3);
        QCOMPARE(texts.mid(0, 2), (QStringList {"Local 1", "Local 2"}));
        QVERIFY2(QRegularExpression(QStringLiteral("^Local 3 · sem resposta desde \\d\\d:\\d\\d!$")).match(texts[2]).hasMatch(),
            qPrintable(texts[2]));
        // Nothing of location 3 is on any card, and the others go on.
        QCOMPARE(expo.cards(), QStringList {card(sale[0], true)});

        QVERIFY(sim.setFault("none"));
        QVERIFY(expo.pollAll());
        QVERIFY(!strip.shown());
        QVERIFY(strip.stations().isEmpty());
    }
};

KDS_TEST_MAIN(TestExpoStations)
} // namespace test_expo_stations
#include "test_expo_stations.moc"
