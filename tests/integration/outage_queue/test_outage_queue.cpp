// What the cooks did while the back office could not hear them, and what becomes of it: the real
// orders state on the real request chain and the real settings store in a scratch HOME, against
// the simulator run as its own process.
#include "app/modules/configuracoes/domain/errors/failure.h"
#include "app/modules/home/domain/usecases/alterar_status_item_pedido.h"
#include "app/modules/home/domain/usecases/finalizar_pedido.h"
#include "app/modules/home/domain/usecases/korvel_kds_pedidos.h"
#include "app/modules/home/external/home_datasource.h"
#include "app/modules/home/infra/repositories/home_repository_impl.h"
#include "app/modules/home/presenter/actions/station_requests.h"
#include "app/modules/home/presenter/board/home_bloc.h"
#include "app/shared/custom_dio.h"
#include "app/shared/http_client.h"
#include "app/shared/localstorage/local_storage_hive.h"
#include "support/app_fixture.h"
#include "support/private_namespaces.h"
#include "support/sim_process.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QQuickItem>
#include <QQuickStyle>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <qcoro/qcorotask.h>

#include <algorithm>
#include <memory>

namespace test_outage_queue {

namespace ns = testsupport::namespaces;
using testsupport::SimProcess;
using Status = ResponseState::Status;

namespace {

// The reply time-out of these displays: short, so a slow answer is slower than it.
constexpr std::chrono::milliseconds kReplyTimeout {600};

// One kitchen display: its store in `documents`, its requests to the simulator, its orders state.
struct Display {
    Display(const QString& documents, quint16 port)
        : store(documents)
    {
        HttpOptions options;
        options.baseUrl = QStringLiteral("http://127.0.0.1:%1/datasnap/rest/TServerMethods").arg(port);
        client = std::make_unique<HttpClient>(options);
        client->setReplyTimeout(kReplyTimeout);
        dio = std::make_unique<CustomDio>(*client, store);
        datasource = std::make_unique<HomeDatasource>(*dio, store);
        repository = std::make_unique<HomeRepositoryImpl>(*datasource);
        pedidos = std::make_unique<KorvelKdsPedidosImpl>(*repository);
        finalizar = std::make_unique<FinalizarPedidoImpl>(*repository);
        alterar = std::make_unique<AlterarStatusItemPedidoImpl>(*repository);
        bloc = std::make_unique<HomeBloc>(*pedidos, *finalizar, *alterar, &store);
        bloc->setQueueing(true);
        // As the home module's bindings make it.
        bloc->setReplyWait(kReplyTimeout);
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
    // Polls as the screen's timer does, until `done` holds or the time is up.
    template <class Done>
    bool pollUntil(Done done, int ms = 10'000)
    {
        QElapsedTimer clock;
        clock.start();
        while (!done()) {
            if (clock.elapsed() > ms)
                return false;
            (void)poll();
            QTest::qWait(150);
        }
        return true;
    }
    [[nodiscard]] bool showing(std::int64_t kdsPedidoId) const
    {
        const std::vector<std::int64_t> ids = shown();
        return std::find(ids.begin(), ids.end(), kdsPedidoId) != ids.end();
    }
    [[nodiscard]] std::vector<std::int64_t> shown() const
    {
        std::vector<std::int64_t> ids;
        const auto reply = bloc->pedidosValue().dataAs<ResponseKorvelKdsPedidos>();
        if (reply && reply->pedidos) {
            for (const Pedidos& pedido : *reply->pedidos) {
                if (pedido.kdsPedidoId && !(pedido.sequencia && *pedido.sequencia < Number(0)))
                    ids.push_back(pedido.kdsPedidoId->toInt());
            }
        }
        return ids;
    }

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
    QCOMPARE(QCoro::waitFor(store.putAll({{QStringLiteral("locImpId"), station}})).written, true);
}

bool closedOnServer(SimProcess& sim, std::int64_t kdsPedidoId)
{
    const auto closed = sim.state().value("PedidosFechados", nlohmann::json::array());
    return std::find(closed.begin(), closed.end(), nlohmann::json(kdsPedidoId)) != closed.end();
}

struct Line {
    std::int64_t order = -1;
    std::int64_t item = -1;
    std::vector<std::int64_t> others; // the order's other lines
};

// A waiting line of an order that has at least one more line not ready.
Line waitingLine(SimProcess& sim, const QString& station)
{
    for (const auto& pedido : sim.pedidos(station)) {
        std::vector<std::pair<std::int64_t, int>> items;
        for (const auto& item : pedido["ItensPedido"])
            items.emplace_back(item.value("KDSItemId", std::int64_t(0)), item.value("Status", -1));
        for (const auto& [item, status] : items) {
            Line line {pedido.value("KDSPedidoId", std::int64_t(0)), item, {}};
            for (const auto& [other, otherStatus] : items) {
                if (other != item && otherStatus != 2)
                    line.others.push_back(other);
            }
            if (status == 0 && !line.others.empty())
                return line;
        }
    }
    return {};
}

// What the notices raised by the queue said, one text each.
QStringList noticesOf(const QSignalSpy& spy)
{
    QStringList texts;
    for (const QList<QVariant>& args : spy)
        texts << args.value(0).toString() + QStringLiteral(": ") + args.value(1).toString();
    return texts;
}

// A HOME of its own for one case.
class ScratchHome final {
public:
    ScratchHome() : _saved(qgetenv("HOME")) { qputenv("HOME", QFile::encodeName(_dir.path())); }
    ~ScratchHome()
    {
        (void)ns::unmount(documents());
        qputenv("HOME", _saved);
    }
    [[nodiscard]] QString documents() const { return QDir(_dir.path()).filePath(QStringLiteral("Documents")); }

private:
    QTemporaryDir _dir;
    QByteArray _saved;
};

QString simulator() { return QStringLiteral(BACKOFFICE_SIM_EXE); }

} // namespace

class TestOutageQueue final : public QObject {
    Q_OBJECT

private slots:
    // A line tapped during the outage while another display moved it on: the other display's
    // newer state stands, and the cook reads that it was done elsewhere.
    void queuedLineDoesNotUndoAnotherDisplay_data()
    {
        QTest::addColumn<bool>("wholeOrder"); // the other display made every line ready: the order left
        QTest::newRow("the line made ready elsewhere") << false;
        QTest::newRow("the order done elsewhere") << true;
    }
    void queuedLineDoesNotUndoAnotherDisplay()
    {
        QFETCH(bool, wholeOrder);
        ScratchHome home;
        SimProcess sim(simulator());
        QVERIFY2(sim.start({}), qPrintable(sim.output()));
        Display display(home.documents(), sim.port());
        setStation(display.store, QStringLiteral("1"));
        QVERIFY(display.poll());
        const Line line = waitingLine(sim, QStringLiteral("1"));
        QVERIFY(line.order > 0);
        QSignalSpy notices(display.bloc.get(), &OrdersBoard::queuedActionRefused);

        QVERIFY(sim.setFault(QStringLiteral("refuse")));
        QVERIFY(!display.poll());
        QCoro::waitFor(display.bloc->postAlterarStatusItemPedido(line.item, 1, line.order));
        QVERIFY(display.bloc->lineQueued(line.order, line.item));
        QVERIFY(sim.setLine(line.item, 2));
        if (wholeOrder) {
            for (const std::int64_t other : line.others)
                QVERIFY(sim.setLine(other, 2));
            QVERIFY(closedOnServer(sim, line.order));
        }

        QVERIFY(sim.setFault(QStringLiteral("none")));
        QVERIFY(display.pollUntil([&] { return display.bloc->queued().empty(); }));
        (void)display.poll();
        if (!wholeOrder)
            QCOMPARE(sim.itemStatus(QStringLiteral("1"), line.item), std::optional<int>(2));
        QTRY_COMPARE(notices.size(), 1);
        QVERIFY2(!noticesOf(notices).join('\n').isEmpty(), "the notice says nothing");
    }

    // The station is changed while a bump waits: the bump still reaches its own station, and a
    // queue the last run kept under a key of its own is read too.
    void queuedFinishFollowsItsStation()
    {
        ScratchHome home;
        SimProcess sim(simulator());
        QVERIFY2(sim.start({}), qPrintable(sim.output()));
        Display display(home.documents(), sim.port());
        setStation(display.store, QStringLiteral("1"));
        QVERIFY(display.poll());
        const std::int64_t bumped = display.shown().front();

        QVERIFY(sim.setFault(QStringLiteral("refuse")));
        QVERIFY(!display.poll());
        QCoro::waitFor(display.bloc->postFinalizarPedido(Number(bumped)));
        QVERIFY(display.bloc->finishQueued(bumped));
        setStation(display.store, QStringLiteral("2"));

        QVERIFY(sim.setFault(QStringLiteral("none")));
        QVERIFY(display.pollUntil([&] { return closedOnServer(sim, bumped); }));
        QVERIFY(display.pollUntil([&] { return display.bloc->queued().empty(); }));
        QCOMPARE(sim.finishesReceived(bumped), 1);
    }

    void queueOfAnotherModeIsRead()
    {
        ScratchHome home;
        SimProcess sim(simulator());
        QVERIFY2(sim.start({}), qPrintable(sim.output()));
        const std::int64_t ofStation3 = sim.pedidos(QStringLiteral("3")).at(0).value("KDSPedidoId", std::int64_t(0));
        QVERIFY(ofStation3 > 0);
        {
            // What an expo run of stations 1 and 3 left: each station's queue under its own key.
            LocalStorageHive store(home.documents());
            const QString left = QStringLiteral(R"([{"Tipo":"finalizar","KDSPedidoId":%1,"Identificacao":"Mesa 3"}])")
                                     .arg(ofStation3);
            QVERIFY(QCoro::waitFor(store.putAll({{QStringLiteral("filaAcoes.3"), left},
                                       {QStringLiteral("locImpId"), QStringLiteral("1")}}))
                        .written);
        }
        Display display(home.documents(), sim.port());
        QVERIFY(display.pollUntil([&] { return closedOnServer(sim, ofStation3); }));
        QVERIFY(display.pollUntil([&] { return display.bloc->queued().empty(); }));
    }

    // Restarted while the back office is away: the last orders come back under the outage, with
    // the time they were answered and the actions still queued.
    void restartDuringOutageShowsTheLastOrders()
    {
        ScratchHome home;
        SimProcess sim(simulator());
        QVERIFY2(sim.start({}), qPrintable(sim.output()));
        std::vector<std::int64_t> before;
        QDateTime answeredAt;
        std::int64_t bumped = 0;
        {
            Display display(home.documents(), sim.port());
            setStation(display.store, QStringLiteral("1"));
            QVERIFY(display.poll());
            answeredAt = display.bloc->ordersAt();
            QVERIFY(sim.setFault(QStringLiteral("refuse")));
            QVERIFY(!display.poll());
            bumped = display.shown().front();
            const std::size_t count = display.shown().size();
            QCoro::waitFor(display.bloc->postFinalizarPedido(Number(bumped)));
            // The card shrank away and the others slid into place.
            QTRY_COMPARE(display.shown().size(), count - 1);
            QVERIFY(!display.showing(bumped));
            before = display.shown();
            QTest::qWait(300); // the queue's write ends
        }
        Display again(home.documents(), sim.port());
        QVERIFY(!again.poll());
        QCOMPARE(again.bloc->pedidosValue().status(), Status::SUCCESS);
        QCOMPARE(again.shown(), before);
        QVERIFY(again.bloc->outageSince().isValid());
        QCOMPARE(again.bloc->ordersAt().toSecsSinceEpoch(), answeredAt.toSecsSinceEpoch());
        QCOMPARE(again.bloc->queueStream().value(), std::optional<std::size_t>(1));
        QVERIFY(again.bloc->finishQueued(bumped));
    }

    // A finish answered later than the reply time-out while the polls answer: sent once, and
    // taken as done once its answer comes.
    void slowFinishIsSentOnce()
    {
        ScratchHome home;
        SimProcess sim(simulator());
        QVERIFY2(sim.start({}), qPrintable(sim.output()));
        Display display(home.documents(), sim.port());
        setStation(display.store, QStringLiteral("1"));
        QVERIFY(display.poll());
        const std::int64_t bumped = display.shown().front();
        QVERIFY(sim.setFault(QStringLiteral("slow-finish=2500")));

        auto finish = display.bloc->postFinalizarPedido(Number(bumped));
        QVERIFY(display.pollUntil([&] { return closedOnServer(sim, bumped); }, 8000));
        // A few more periods: anything judged lost would go out again now.
        for (int i = 0; i < 8; ++i) {
            (void)display.poll();
            QTest::qWait(150);
        }
        QCoro::waitFor(std::move(finish));
        QCOMPARE(sim.finishesReceived(bumped), 1);
        QVERIFY(display.bloc->queued().empty());
    }

    // A queued finish whose send gets no answer (the connection broke after it went out) is kept
    // for the next poll to decide, never taken for a refusal.
    void queuedFinishWithoutAnswerIsKept()
    {
        ScratchHome home;
        SimProcess sim(simulator());
        QVERIFY2(sim.start({}), qPrintable(sim.output()));
        Display display(home.documents(), sim.port());
        setStation(display.store, QStringLiteral("1"));
        QVERIFY(display.poll());
        const std::int64_t bumped = display.shown().front();
        QSignalSpy notices(display.bloc.get(), &OrdersBoard::queuedActionRefused);
        QVERIFY(sim.setFault(QStringLiteral("refuse")));
        QVERIFY(!display.poll());
        QCoro::waitFor(display.bloc->postFinalizarPedido(Number(bumped)));

        // Back, but every change it carries out loses its answer on the way.
        QVERIFY(sim.setFault(QStringLiteral("drop-changes")));
        QVERIFY(display.pollUntil([&] { return sim.finishesReceived(bumped) >= 1; }));
        QTest::qWait(300);
        QCOMPARE(notices.size(), 0);
        QVERIFY2(display.bloc->finishQueued(bumped) || closedOnServer(sim, bumped), "the finish was dropped");
        QVERIFY(sim.setFault(QStringLiteral("none")));
        QVERIFY(display.pollUntil([&] { return display.bloc->queued().empty(); }));
        QVERIFY(closedOnServer(sim, bumped));
        QCOMPARE(notices.size(), 0);
    }

    // The disk is full when the queue is written: it is written again once there is room.
    void failedQueueWriteIsRetried()
    {
        if (!ns::entered())
            QSKIP(qPrintable(QStringLiteral("needs mount and network namespaces of its own: ") + ns::whyNot()));
        ScratchHome home;
        QCOMPARE(ns::mountTmpfs(home.documents(), 512 * 1024), QString());
        SimProcess sim(simulator());
        QVERIFY2(sim.start({}), qPrintable(sim.output()));
        std::int64_t bumped = 0;
        {
            Display display(home.documents(), sim.port());
            setStation(display.store, QStringLiteral("1"));
            QVERIFY(display.poll());
            bumped = display.shown().front();
            QVERIFY(sim.setFault(QStringLiteral("refuse")));
            QVERIFY(!display.poll());
            QTest::qWait(300);
            QCOMPARE(ns::fillUp(home.documents()), QString());
            QCoro::waitFor(display.bloc->postFinalizarPedido(Number(bumped)));
            QVERIFY(display.bloc->finishQueued(bumped));
            // Said, for the screen's banner: taps may be lost.
            LatestValue<QString>& problem = display.bloc->queueWriteProblemStream();
            QTRY_VERIFY(!problem.value().value_or(QString()).isEmpty());
            QTest::qWait(1000);
            QVERIFY(QFile::remove(QDir(home.documents()).filePath(QStringLiteral("filler"))));
            // Written again once there is room, and the banner goes.
            QTRY_VERIFY_WITH_TIMEOUT(problem.value().value_or(QStringLiteral("?")).isEmpty(), 10'000);
        }
        LocalStorageHive reopened(home.documents());
        const QString kept = QCoro::waitFor(reopened.get(QStringLiteral("filaAcoes")));
        QVERIFY2(kept.contains(QString::number(bumped)), qPrintable(QStringLiteral("on disk: ") + kept));
    }

    // The same on the kitchen's screen: with the server answering, a banner of its own says that
    // taps may be lost, and it goes once the queue is on disk.
    void failedQueueWriteShowsOnScreen()
    {
        if (!ns::entered())
            QSKIP(qPrintable(QStringLiteral("needs mount and network namespaces of its own: ") + ns::whyNot()));
        QQuickStyle::setStyle(QStringLiteral("Material"));
        ScratchHome home;
        QCOMPARE(ns::mountTmpfs(home.documents(), 512 * 1024), QString());
        SimProcess sim(simulator());
        QVERIFY2(sim.start({}), qPrintable(sim.output()));
        {
            LocalStorageHive store(home.documents());
            QVERIFY(QCoro::waitFor(store.putAll({{QStringLiteral("ip"), QStringLiteral("127.0.0.1")},
                                       {QStringLiteral("porta"), QString::number(sim.port())},
                                       {QStringLiteral("locImpId"), QStringLiteral("1")}}))
                        .written);
        }
        testsupport::AppFixture app;
        QVERIFY(app.start());
        HomeBloc& bloc = Modular::get<HomeBloc>();
        QTRY_VERIFY_WITH_TIMEOUT(bloc.pedidosValue().status() == Status::SUCCESS, 15'000);
        const auto reply = bloc.pedidosValue().dataAs<ResponseKorvelKdsPedidos>();
        QVERIFY(reply && reply->pedidos && !reply->pedidos->empty());
        const std::int64_t bumped = reply->pedidos->front().kdsPedidoId->toInt();
        const auto banner = [&app] {
            QQuickItem* shown = app.find("outageBanner");
            QQuickItem* text = app.find("outageText");
            return shown && shown->isVisible() && text ? text->property("text").toString() : QString();
        };
        QCOMPARE(banner(), QString());

        // The finish reaches the server, its answer is lost: it waits in the queue, which the full
        // disk refuses.
        QCOMPARE(ns::fillUp(home.documents()), QString());
        QVERIFY(sim.setFault(QStringLiteral("drop-changes")));
        QCoro::waitFor(bloc.postFinalizarPedido(Number(bumped)));
        QVERIFY(bloc.finishQueued(bumped));
        QTRY_VERIFY2(banner().contains(QStringLiteral("toques podem se perder")), qPrintable(banner()));
        QVERIFY(!bloc.outageSince().isValid()); // the server answers: the banner is the queue's own

        QVERIFY(QFile::remove(QDir(home.documents()).filePath(QStringLiteral("filler"))));
        QTRY_COMPARE_WITH_TIMEOUT(banner(), QString(), 10'000);
        QVERIFY(sim.setFault(QStringLiteral("none")));
    }
};

KDS_TEST_MAIN_IN_PRIVATE_NAMESPACES(TestOutageQueue)
} // namespace test_outage_queue
#include "test_outage_queue.moc"
