// A finish taken back within its window: the real orders state (and the expo board) on the real
// request chain and the real settings store, against the simulator run as its own process. The
// windows run on a clock of the test's own, moved on by hand, so no case waits them out.
#include "app/modules/configuracoes/domain/errors/failure.h"
#include "app/modules/home/domain/usecases/alterar_status_item_pedido.h"
#include "app/modules/home/domain/usecases/finalizar_pedido.h"
#include "app/modules/home/domain/usecases/korvel_kds_pedidos.h"
#include "app/modules/home/external/home_datasource.h"
#include "app/modules/home/infra/repositories/home_repository_impl.h"
#include "app/modules/home/presenter/actions/station_requests.h"
#include "app/modules/home/presenter/actions/undo_window.h"
#include "app/modules/home/presenter/board/home_bloc.h"
#include "app/modules/home/presenter/expo/expo_board.h"
#include "app/shared/custom_dio.h"
#include "app/shared/http_client.h"
#include "app/shared/localstorage/local_storage_hive.h"
#include "support/await_task.h"
#include "support/sim_process.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <qcoro/qcorotask.h>

#include <algorithm>
#include <memory>

#include "support/test_main.h"

namespace test_undo_window {

using testsupport::SimProcess;
using Status = ResponseState::Status;
using namespace std::chrono_literals;

namespace {

const QString kStation = QStringLiteral("1");

// The windows' clock: stands still until the test moves it.
struct HandClock {
    UndoWindow::TimePoint now = std::chrono::steady_clock::now();
    void attach(UndoWindow& window, std::chrono::milliseconds length)
    {
        window.setClock([this] { return now; });
        window.setWindow(length);
    }
    void pass(UndoWindow& window, std::chrono::milliseconds time)
    {
        now += time;
        window.check();
    }
};

// The ids of the orders shown (not shrinking away), in grid order.
QList<std::int64_t> shownIn(const ResponseState& outcome)
{
    QList<std::int64_t> ids;
    const auto reply = outcome.dataAs<ResponseKorvelKdsPedidos>();
    if (reply && reply->pedidos) {
        for (const Pedidos& pedido : *reply->pedidos) {
            if (pedido.kdsPedidoId && !(pedido.sequencia && *pedido.sequencia == Number(-5)))
                ids << pedido.kdsPedidoId->toInt();
        }
    }
    return ids;
}

// One kitchen display of location 1: its store in a folder of its own, its requests to the
// simulator, its orders state, made as the home module makes it.
struct Display {
    Display(const QString& documents, quint16 port) : store(documents)
    {
        HttpOptions options;
        options.baseUrl = QStringLiteral("http://127.0.0.1:%1/datasnap/rest/TServerMethods").arg(port);
        client = std::make_unique<HttpClient>(options);
        dio = std::make_unique<CustomDio>(*client, store);
        datasource = std::make_unique<HomeDatasource>(*dio, store);
        repository = std::make_unique<HomeRepositoryImpl>(*datasource);
        pedidos = std::make_unique<KorvelKdsPedidosImpl>(*repository);
        finalizar = std::make_unique<FinalizarPedidoImpl>(*repository);
        alterar = std::make_unique<AlterarStatusItemPedidoImpl>(*repository);
        bloc = std::make_unique<HomeBloc>(*pedidos, *finalizar, *alterar, &store);
        bloc->setQueueing(true);
        bloc->setStationRequests(std::make_shared<StationRequests>(*dio, store));
    }
    ~Display()
    {
        bloc.reset();
        store.flush();
    }

    bool poll()
    {
        QCoro::waitFor(bloc->getPedidosKds(0));
        return bloc->pedidosValue().status() == Status::SUCCESS && !bloc->unreachable();
    }
    template <class Done>
    bool pollUntil(Done done, int ms = 10'000)
    {
        QElapsedTimer clock;
        clock.start();
        while (!done()) {
            if (clock.elapsed() > ms)
                return false;
            (void)poll();
            QTest::qWait(100);
        }
        return true;
    }
    [[nodiscard]] QList<std::int64_t> shown() const { return shownIn(bloc->pedidosValue()); }
    void finish(std::int64_t kdsPedidoId) { QCoro::waitFor(bloc->postFinalizarPedido(Number(kdsPedidoId))); }
    [[nodiscard]] UndoWindow& undo() { return bloc->undoWindow(); }

    LocalStorageHive store;
    std::unique_ptr<HttpClient> client;
    std::unique_ptr<CustomDio> dio;
    std::unique_ptr<HomeDatasource> datasource;
    std::unique_ptr<HomeRepositoryImpl> repository;
    std::unique_ptr<KorvelKdsPedidosImpl> pedidos;
    std::unique_ptr<FinalizarPedidoImpl> finalizar;
    std::unique_ptr<AlterarStatusItemPedidoImpl> alterar;
    std::unique_ptr<HomeBloc> bloc;
};

void setStation(LocalStorageHive& store, const QString& station)
{
    QVERIFY(QTest::qWaitFor([&] { return store.isOpen(); }));
    QCOMPARE(QCoro::waitFor(store.putAll({{QStringLiteral("locImpId"), station}})).written, true);
}

bool closedOnServer(SimProcess& sim, std::int64_t kdsPedidoId)
{
    const auto closed = sim.state().value("PedidosFechados", nlohmann::json::array());
    return std::find(closed.begin(), closed.end(), nlohmann::json(kdsPedidoId)) != closed.end();
}

int lineRequests(SimProcess& sim)
{
    (void)sim.state(); // reads what the process printed so far
    return int(sim.output().count(QStringLiteral("AlterarStatusPreparoItemPedido")));
}

QString simulator() { return QStringLiteral(BACKOFFICE_SIM_EXE); }

// One printing location's requests, as an expo builds them.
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

} // namespace

class TestUndoWindow final : public QObject {
    Q_OBJECT

private slots:
    // Taken back within the window, at once (the card still shrinking away) or later (gone from
    // the grid, a poll in between): the card is back in its own place, the queue holds nothing, and
    // the server never hears of it, however long after the window one looks.
    void undoneFinishSendsNothing_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<bool>("afterExit"); // undone once the card has left the grid
        QTest::addColumn<bool>("pollBetween");
        QTest::newRow("first card, at once") << 0 << false << false;
        QTest::newRow("middle card, after its exit") << 2 << true << false;
        QTest::newRow("last card, a poll in the window") << -1 << true << true;
    }
    void undoneFinishSendsNothing()
    {
        QFETCH(int, position);
        QFETCH(bool, afterExit);
        QFETCH(bool, pollBetween);
        SimProcess sim(simulator());
        QVERIFY2(sim.start({}), qPrintable(sim.output()));
        QTemporaryDir documents;
        Display display(documents.path(), sim.port());
        setStation(display.store, kStation);
        HandClock clock;
        clock.attach(display.undo(), 5s);
        QVERIFY(display.poll());
        const QList<std::int64_t> before = display.shown();
        QVERIFY(before.size() >= 3);
        const std::int64_t bumped = before.at(position < 0 ? before.size() - 1 : position);

        display.finish(bumped);
        QVERIFY(!display.shown().contains(bumped));
        QVERIFY(display.undo().shown());
        QVERIFY(display.bloc->holding(bumped));
        if (afterExit)
            QTRY_VERIFY(!shownIn(display.bloc->pedidosValue()).contains(bumped) &&
                        display.bloc->pedidosValue().dataAs<ResponseKorvelKdsPedidos>()->pedidos->size() ==
                            std::size_t(before.size() - 1));
        if (pollBetween) {
            QVERIFY(display.poll());
            QVERIFY2(!display.shown().contains(bumped), "a poll in the window brought the card back");
        }
        clock.pass(display.undo(), 4s);
        QCOMPARE(sim.finishesReceived(bumped), 0);

        QVERIFY(display.undo().undoLatest());
        QCOMPARE(display.shown(), before);
        QVERIFY(!display.undo().shown());
        QVERIFY(!display.bloc->holding(bumped));
        QVERIFY(display.bloc->queued().empty());

        clock.pass(display.undo(), 60s);
        QTest::qWait(900); // past the card's exit pause, had it gone on
        QVERIFY(display.poll());
        QVERIFY(display.poll());
        QCOMPARE(display.shown(), before);
        QCOMPARE(sim.finishesReceived(bumped), 0);
        QVERIFY(!closedOnServer(sim, bumped));
    }

    // Its window over, the finish goes out once, through the queue; the card never came back.
    // With a window of 0 it goes at once and no bar opens, as before there was an undo.
    void finishGoesOutOnce_data()
    {
        QTest::addColumn<int>("windowMs");
        QTest::newRow("after its window") << 5000;
        QTest::newRow("no window") << 0;
    }
    void finishGoesOutOnce()
    {
        QFETCH(int, windowMs);
        SimProcess sim(simulator());
        QVERIFY2(sim.start({}), qPrintable(sim.output()));
        QTemporaryDir documents;
        Display display(documents.path(), sim.port());
        setStation(display.store, kStation);
        HandClock clock;
        clock.attach(display.undo(), std::chrono::milliseconds(windowMs));
        QVERIFY(display.poll());
        const std::int64_t bumped = display.shown().at(1);

        display.finish(bumped);
        QVERIFY(!display.shown().contains(bumped));
        if (windowMs == 0) {
            QVERIFY(!display.undo().shown());
            QCOMPARE(sim.finishesReceived(bumped), 1);
        } else {
            QVERIFY(display.undo().shown());
            QCOMPARE(display.undo().secondsLeft(), 5);
            clock.pass(display.undo(), 4001ms);
            QCOMPARE(display.undo().secondsLeft(), 1);
            QVERIFY(display.poll());
            QCOMPARE(sim.finishesReceived(bumped), 0);
            clock.pass(display.undo(), 1000ms);
            QVERIFY(!display.undo().shown());
            QVERIFY(!display.undo().undoLatest());
        }
        QVERIFY(display.pollUntil([&] { return closedOnServer(sim, bumped) && display.bloc->queued().empty(); }));
        QVERIFY(display.poll());
        QVERIFY(display.poll());
        QCOMPARE(sim.finishesReceived(bumped), 1);
        QVERIFY(!display.shown().contains(bumped));
    }

    // Three finishes in a row, a second apart: the bar names the latest and counts the others;
    // taking the latest back leaves the other two to their own windows, each sent once.
    void severalFinishesInARow()
    {
        SimProcess sim(simulator());
        QVERIFY2(sim.start({}), qPrintable(sim.output()));
        QTemporaryDir documents;
        Display display(documents.path(), sim.port());
        setStation(display.store, kStation);
        HandClock clock;
        clock.attach(display.undo(), 5s);
        QVERIFY(display.poll());
        const QList<std::int64_t> before = display.shown();
        QVERIFY(before.size() >= 4);
        const QList<std::int64_t> bumped {before[0], before[1], before[2]};

        for (const std::int64_t id : bumped) {
            display.finish(id);
            clock.pass(display.undo(), 1s);
        }
        QCOMPARE(display.undo().othersWaiting(), 2);
        QCOMPARE(display.undo().secondsLeft(), 4);
        QVERIFY2(display.undo().text().contains(QStringLiteral(" finalizado")), qPrintable(display.undo().text()));
        QCOMPARE(display.shown(), before.mid(3));

        QVERIFY(display.undo().undoLatest());
        QCOMPARE(display.undo().othersWaiting(), 1);
        QCOMPARE(display.shown(), before.mid(2));
        // The first window ends; the second is the one left.
        clock.pass(display.undo(), 2s);
        QVERIFY(display.undo().shown());
        QVERIFY(display.pollUntil([&] { return closedOnServer(sim, bumped[0]); }));
        QCOMPARE(sim.finishesReceived(bumped[1]), 0);
        clock.pass(display.undo(), 1s);
        QVERIFY(!display.undo().shown());
        QVERIFY(display.pollUntil([&] { return closedOnServer(sim, bumped[1]) && display.bloc->queued().empty(); }));
        QVERIFY(display.poll());
        QCOMPARE(sim.finishesReceived(bumped[0]), 1);
        QCOMPARE(sim.finishesReceived(bumped[1]), 1);
        QCOMPARE(sim.finishesReceived(bumped[2]), 0);
        QCOMPARE(display.shown(), before.mid(2));
    }

    // Another display finishes the order while its window is open here: the next poll says so, the
    // bar closes with nothing to take back, and nothing more is sent from here.
    void finishedElsewhereInTheWindow()
    {
        SimProcess sim(simulator());
        QVERIFY2(sim.start({}), qPrintable(sim.output()));
        QTemporaryDir documents;
        Display display(documents.path(), sim.port());
        setStation(display.store, kStation);
        HandClock clock;
        clock.attach(display.undo(), 5s);
        QVERIFY(display.poll());
        const std::int64_t bumped = display.shown().front();
        QSignalSpy notices(display.bloc.get(), &OrdersBoard::queuedActionRefused);

        display.finish(bumped);
        QVERIFY(display.undo().shown());
        QVERIFY(testsupport::awaitTask(display.finalizar->call(bumped)).isSuccess()); // the other display
        QVERIFY(display.poll());
        clock.pass(display.undo(), 100ms);
        QVERIFY(!display.undo().shown());
        QVERIFY(!display.undo().undoLatest());
        QCOMPARE(notices.size(), 1);
        QVERIFY(display.bloc->queued().empty());
        clock.pass(display.undo(), 10s);
        QVERIFY(display.poll());
        QCOMPARE(sim.finishesReceived(bumped), 1);
        QVERIFY(!display.shown().contains(bumped));
    }

    // The display goes away inside the window (closed, or its module released): the held finish is
    // on disk, and the next run sends it once, with no bar (the cook meant it).
    void heldFinishOutlivesTheDisplay()
    {
        SimProcess sim(simulator());
        QVERIFY2(sim.start({}), qPrintable(sim.output()));
        QTemporaryDir documents;
        std::int64_t bumped = -1;
        {
            Display display(documents.path(), sim.port());
            setStation(display.store, kStation);
            HandClock clock;
            clock.attach(display.undo(), 30s);
            QVERIFY(display.poll());
            bumped = display.shown().front();
            display.finish(bumped);
            QVERIFY(display.bloc->holding(bumped));
        }
        QCOMPARE(sim.finishesReceived(bumped), 0);
        Display again(documents.path(), sim.port());
        again.undo().setWindow(30s);
        QVERIFY(again.pollUntil([&] { return closedOnServer(sim, bumped) && again.bloc->queued().empty(); }));
        QVERIFY(!again.undo().shown());
        QVERIFY(again.poll());
        QCOMPARE(sim.finishesReceived(bumped), 1);
        QVERIFY(!again.shown().contains(bumped));
    }

    // The window is open while the back office does not answer: nothing goes in the window, then the
    // finish waits in the queue as any other and goes once the server is back; taken back during
    // the outage, it never goes.
    void windowDuringAnOutage_data()
    {
        QTest::addColumn<bool>("undone");
        QTest::newRow("let go") << false;
        QTest::newRow("taken back") << true;
    }
    void windowDuringAnOutage()
    {
        QFETCH(bool, undone);
        SimProcess sim(simulator());
        QVERIFY2(sim.start({}), qPrintable(sim.output()));
        QTemporaryDir documents;
        Display display(documents.path(), sim.port());
        setStation(display.store, kStation);
        HandClock clock;
        clock.attach(display.undo(), 5s);
        QVERIFY(display.poll());
        const QList<std::int64_t> before = display.shown();
        const std::int64_t bumped = before.front();

        QVERIFY(sim.setFault(QStringLiteral("refuse")));
        QVERIFY(!display.poll());
        display.finish(bumped);
        QVERIFY(display.undo().shown());
        if (undone)
            QVERIFY(display.undo().undoLatest());
        else
            clock.pass(display.undo(), 5s);
        QVERIFY(!display.poll());
        QCOMPARE(display.bloc->finishQueued(bumped), !undone);
        QCOMPARE(display.shown().contains(bumped), undone);

        QVERIFY(sim.setFault(QStringLiteral("none")));
        QVERIFY(display.pollUntil([&] { return display.bloc->queued().empty(); }));
        QVERIFY(display.poll());
        QCOMPARE(sim.finishesReceived(bumped), undone ? 0 : 1);
        QCOMPARE(display.shown().contains(bumped), undone);
    }

    // The tap that made the order's last line ready took the order off: the bar offers to take it
    // back, which brings the card with the line at its old status and sends that status.
    void lastLineTapUndone()
    {
        SimProcess sim(simulator());
        QVERIFY2(sim.start({}), qPrintable(sim.output()));
        QTemporaryDir documents;
        Display display(documents.path(), sim.port());
        setStation(display.store, kStation);
        HandClock clock;
        clock.attach(display.undo(), 5s);
        QVERIFY(display.poll());
        // An order whose lines are all ready but one, at "in preparation".
        const nlohmann::json order = sim.pedidos(kStation).at(0);
        const std::int64_t id = order.value("KDSPedidoId", std::int64_t(0));
        const auto& items = order["ItensPedido"];
        QVERIFY(!items.empty());
        const std::int64_t last = items.back().value("KDSItemId", std::int64_t(0));
        for (const auto& item : items) {
            const std::int64_t itemId = item.value("KDSItemId", std::int64_t(0));
            QVERIFY(sim.setLine(itemId, itemId == last ? 1 : 2));
        }
        QVERIFY(display.poll());
        const QList<std::int64_t> before = display.shown();
        QVERIFY(before.contains(id));
        const int requestsBefore = lineRequests(sim);

        QCoro::waitFor(display.bloc->postAlterarStatusItemPedido(last, 2, id));
        QVERIFY(closedOnServer(sim, id));
        QVERIFY(!display.shown().contains(id));
        QVERIFY(display.undo().shown());
        QCOMPARE(lineRequests(sim), requestsBefore + 1);

        QVERIFY(display.undo().undoLatest());
        QCOMPARE(display.shown(), before);
        const auto shown = display.bloc->pedidosValue().dataAs<ResponseKorvelKdsPedidos>();
        const auto pedido = std::find_if(shown->pedidos->begin(), shown->pedidos->end(),
            [&](const Pedidos& p) { return p.kdsPedidoId && p.kdsPedidoId->toInt() == id; });
        QVERIFY(pedido != shown->pedidos->end());
        const auto line = std::find_if(pedido->itensPedido->begin(), pedido->itensPedido->end(),
            [&](const ItensPedido& i) { return i.kdsItemId && i.kdsItemId->toInt() == last; });
        QVERIFY(line != pedido->itensPedido->end() && line->status && *line->status == Number(1));
        // The old status went to the server (this one closed the order for good and says so).
        QTRY_COMPARE(lineRequests(sim), requestsBefore + 2);
    }

    // An expo's shared sale finished and taken back: no location's part is sent, the card is back
    // whole; let go, each part is sent once at its own location.
    void expoSharedSale_data()
    {
        QTest::addColumn<bool>("undone");
        QTest::newRow("taken back") << true;
        QTest::newRow("let go") << false;
    }
    void expoSharedSale()
    {
        QFETCH(bool, undone);
        SimProcess sim(simulator());
        SimProcess::Options options;
        options.initialOrders = 0;
        QVERIFY2(sim.start(options), qPrintable(sim.output()));
        const std::vector<std::int64_t> sale = sim.addSale({"1", "2"});
        QCOMPARE(sale.size(), std::size_t(2));
        const std::int64_t alone = sim.addOrder(QStringLiteral("2"), 0);
        QVERIFY(alone > 0);

        QTemporaryDir home;
        LocalStorageHive store(home.path());
        HttpOptions http;
        http.baseUrl = QStringLiteral("http://127.0.0.1:%1/datasnap/rest/TServerMethods").arg(sim.port());
        HttpClient client(http);
        CustomDio dio(client, store);
        std::vector<ExpoBoard::Location> locations;
        for (const QString& station : {QStringLiteral("1"), QStringLiteral("2")}) {
            auto services = std::make_shared<Location>(dio, store, station);
            auto bloc = std::make_unique<HomeBloc>(services->pedidos, services->finalizar, services->alterar, &store,
                QStringLiteral("filaAcoes.") + station);
            bloc->setQueueing(true);
            locations.push_back({station, QStringLiteral("Local ") + station, services, std::move(bloc)});
        }
        ExpoBoard board(std::move(locations));
        HandClock clock;
        clock.attach(board.undoWindow(), 5s);
        int polls = 0;
        for (std::size_t i = 0; i < board.locationCount(); ++i)
            QObject::connect(&board.location(i), &HomeBloc::polled, &board, [&polls] { ++polls; });
        const auto pollAll = [&] {
            const int before = polls;
            board.poll(5, std::chrono::milliseconds(20));
            return QTest::qWaitFor([&] {
                return polls >= before + 2 && !board.location(0).pedidosPending() && !board.location(1).pedidosPending();
            }, 10'000);
        };
        QVERIFY(pollAll());
        const QList<std::int64_t> before = shownIn(board.pedidosValue());
        QCOMPARE(before.size(), 2);
        const std::int64_t cardId = before.front();
        QVERIFY(cardId == sale[0] || cardId == sale[1]);

        // Its lines are not ready: the first press warns, the second finishes.
        QCoro::waitFor(board.postFinalizarPedido(Number(cardId)));
        QVERIFY(!board.undoWindow().shown());
        QCoro::waitFor(board.postFinalizarPedido(Number(cardId)));
        QVERIFY(board.undoWindow().shown());
        QTRY_VERIFY(!shownIn(board.pedidosValue()).contains(cardId));
        QVERIFY(pollAll());
        QVERIFY(!shownIn(board.pedidosValue()).contains(cardId));

        if (undone) {
            QVERIFY(board.undoWindow().undoLatest());
            QCOMPARE(shownIn(board.pedidosValue()), before);
            clock.pass(board.undoWindow(), 60s);
        } else {
            clock.pass(board.undoWindow(), 5s);
        }
        QVERIFY(QTest::qWaitFor([&] {
            (void)pollAll();
            return board.queuedActions().empty();
        }, 10'000));
        QVERIFY(pollAll());
        QCOMPARE(sim.finishesReceived(sale[0]), undone ? 0 : 1);
        QCOMPARE(sim.finishesReceived(sale[1]), undone ? 0 : 1);
        QCOMPARE(sim.finishesReceived(alone), 0);
        QCOMPARE(shownIn(board.pedidosValue()).contains(cardId), undone);
    }

    // In an expo, a lone location's order taken off by its last line's tap gets the bar too, and
    // "Desfazer" brings its card back with the line at its old status, which is sent.
    void expoLastLineTapUndone()
    {
        SimProcess sim(simulator());
        SimProcess::Options options;
        options.initialOrders = 0;
        QVERIFY2(sim.start(options), qPrintable(sim.output()));
        QVERIFY(!sim.addSale({"1", "2"}).empty());
        const std::int64_t alone = sim.addOrder(QStringLiteral("2"), 0);
        QVERIFY(alone > 0);
        nlohmann::json order;
        for (const auto& pedido : sim.pedidos(QStringLiteral("2"))) {
            if (pedido.value("KDSPedidoId", std::int64_t(0)) == alone)
                order = pedido;
        }
        const auto& items = order["ItensPedido"];
        QVERIFY(!items.empty());
        const std::int64_t last = items.back().value("KDSItemId", std::int64_t(0));
        for (const auto& item : items) {
            const std::int64_t itemId = item.value("KDSItemId", std::int64_t(0));
            QVERIFY(sim.setLine(itemId, itemId == last ? 0 : 2));
        }

        QTemporaryDir home;
        LocalStorageHive store(home.path());
        HttpOptions http;
        http.baseUrl = QStringLiteral("http://127.0.0.1:%1/datasnap/rest/TServerMethods").arg(sim.port());
        HttpClient client(http);
        CustomDio dio(client, store);
        std::vector<ExpoBoard::Location> locations;
        for (const QString& station : {QStringLiteral("1"), QStringLiteral("2")}) {
            auto services = std::make_shared<Location>(dio, store, station);
            auto bloc = std::make_unique<HomeBloc>(services->pedidos, services->finalizar, services->alterar, &store,
                QStringLiteral("filaAcoes.") + station);
            bloc->setQueueing(true);
            locations.push_back({station, QStringLiteral("Local ") + station, services, std::move(bloc)});
        }
        ExpoBoard board(std::move(locations));
        HandClock clock;
        clock.attach(board.undoWindow(), 5s);
        int polls = 0;
        for (std::size_t i = 0; i < board.locationCount(); ++i)
            QObject::connect(&board.location(i), &HomeBloc::polled, &board, [&polls] { ++polls; });
        board.poll(5, std::chrono::milliseconds(20));
        QVERIFY(QTest::qWaitFor([&] { return polls >= 2; }, 10'000));
        const QList<std::int64_t> before = shownIn(board.pedidosValue());
        QVERIFY(before.contains(alone));
        const int requestsBefore = lineRequests(sim);

        QCoro::waitFor(board.postAlterarStatusItemPedido(last, 2, alone));
        QVERIFY(closedOnServer(sim, alone));
        QVERIFY(!shownIn(board.pedidosValue()).contains(alone));
        QVERIFY(board.undoWindow().shown());

        QVERIFY(board.undoWindow().undoLatest());
        QCOMPARE(shownIn(board.pedidosValue()), before);
        QTRY_COMPARE(lineRequests(sim), requestsBefore + 2);
    }

    // The window's seconds: the environment's, else the stored setting's, else 5; a text that is
    // not a whole number from 0 to 60 is passed over and named.
    void windowSeconds_data()
    {
        QTest::addColumn<QString>("environment");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("problem");
        QTest::newRow("nothing set") << "" << "" << 5 << "";
        QTest::newRow("stored") << "" << "8" << 8 << "";
        QTest::newRow("stored 0: no window") << "" << "0" << 0 << "";
        QTest::newRow("environment wins") << "2" << "8" << 2 << "";
        QTest::newRow("environment 0 wins") << "0" << "8" << 0 << "";
        QTest::newRow("environment not a number") << "rápido" << "8" << 8 << "rápido";
        QTest::newRow("stored too long") << "" << "600" << 5 << "600";
        QTest::newRow("negative") << "-1" << "" << 5 << "-1";
        QTest::newRow("spaces around") << " 3 " << "" << 3 << "";
    }
    void windowSeconds()
    {
        QFETCH(QString, environment);
        QFETCH(QString, stored);
        QFETCH(int, seconds);
        QFETCH(QString, problem);
        QString said;
        QCOMPARE(UndoWindow::secondsFrom(environment, stored, &said).count(), seconds);
        QCOMPARE(said, problem);
    }
};

KDS_TEST_MAIN(TestUndoWindow)
} // namespace test_undo_window
#include "test_undo_window.moc"
