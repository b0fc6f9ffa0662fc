// When the order history takes an order as gone, against the simulator run as its own process: the
// real requests, the real orders state and its queue, the real history file in a throw-away folder.
#include "app/modules/home/presenter/board/history_feed.h"
#include "app/history/history_store.h"
#include "app/history/service_speed.h"
#include "app/modules/home/domain/usecases/alterar_status_item_pedido.h"
#include "app/modules/home/domain/usecases/finalizar_pedido.h"
#include "app/modules/home/domain/usecases/korvel_kds_pedidos.h"
#include "app/modules/home/external/home_datasource.h"
#include "app/modules/home/infra/repositories/home_repository_impl.h"
#include "app/modules/home/presenter/board/home_bloc.h"
#include "app/modules/home/presenter/home_rules.h"
#include "app/shared/custom_dio.h"
#include "app/shared/http_client.h"
#include "app/shared/localstorage/local_storage_hive.h"
#include "support/sim_process.h"

#include <QDir>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

#include "support/test_main.h"

namespace test_history_departures {

using testsupport::SimProcess;

namespace {

// One display's orders state for one printing location (null: the one the settings name), with its
// queue in the settings store and its history recorder.
struct Display {
    Display(quint16 port, LocalStorageHive& settings, HistoryStore& history, const QString& station = QString())
        : client(HttpOptions {QStringLiteral("http://127.0.0.1:%1/datasnap/rest/TServerMethods").arg(port)}),
          dio(client, settings),
          datasource(dio, settings, station),
          repository(datasource),
          pedidos(repository),
          finalizar(repository),
          alterar(repository),
          bloc(pedidos, finalizar, alterar, &settings,
              station.isNull() ? QStringLiteral("filaAcoes") : QStringLiteral("filaAcoes-") + station),
          recorder(bloc, history, settings, station)
    {
        bloc.setQueueing(true);
    }

    void poll() { QCoro::waitFor(bloc.getPedidosKds(5)); }

    HttpClient client;
    CustomDio dio;
    HomeDatasource datasource;
    HomeRepositoryImpl repository;
    KorvelKdsPedidosImpl pedidos;
    FinalizarPedidoImpl finalizar;
    AlterarStatusItemPedidoImpl alterar;
    HomeBloc bloc;
    HistoryFeed recorder;
};

SimProcess::Options options(int initialOrders)
{
    SimProcess::Options options;
    options.initialOrders = initialOrders;
    return options;
}

QString simulator()
{
    return QStringLiteral(BACKOFFICE_SIM_EXE);
}

QList<std::int64_t> serverOrders(SimProcess& sim, const QString& locImpId)
{
    QList<std::int64_t> ids;
    for (const auto& pedido : sim.pedidos(locImpId))
        ids.append(pedido.at("KDSPedidoId").get<std::int64_t>());
    return ids;
}

int linesOf(SimProcess& sim, const QString& locImpId, std::int64_t kdsPedidoId)
{
    for (const auto& pedido : sim.pedidos(locImpId)) {
        if (pedido.at("KDSPedidoId").get<std::int64_t>() == kdsPedidoId)
            return int(pedido.at("ItensPedido").size());
    }
    return -1;
}

// Another display of the kitchen finishes the order: the back office drops it from its list.
bool finishElsewhere(quint16 port, std::int64_t kdsPedidoId, const QString& locImpId)
{
    QNetworkAccessManager network;
    QNetworkRequest request(
        QUrl(QStringLiteral("http://127.0.0.1:%1/datasnap/rest/TServerMethods/KorvelKDSFinalizarPreparoPedido").arg(port)));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    QNetworkReply* reply = network.post(
        request, QStringLiteral(R"({"KDSPedidoId": %1, "LocImpId": "%2"})").arg(kdsPedidoId).arg(locImpId).toUtf8());
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    const bool ok = reply->error() == QNetworkReply::NoError && reply->readAll().contains("\"CodigoRetorno\":1");
    reply->deleteLater();
    return ok;
}

void putSetting(LocalStorageHive& settings, const QString& key, const QString& value)
{
    QCoro::waitFor(settings.put(key, value));
}

const history::DepartedOrder* find(const QList<history::DepartedOrder>& orders, const QString& station, std::int64_t id)
{
    for (const history::DepartedOrder& order : orders) {
        if (order.station == station && order.kdsPedidoId == id)
            return &order;
    }
    return nullptr;
}

QDateTime today()
{
    return history::serviceDayStart(QDateTime::currentDateTime());
}

history::ServiceSpeed speedOfToday(HistoryStore& store)
{
    std::optional<history::ServiceSpeed> speed;
    QObject receiver;
    store.speedBetween(today(), today().addDays(1), std::nullopt, &receiver, [&](history::ServiceSpeed got) { speed = got; });
    if (!QTest::qWaitFor([&] { return speed.has_value(); }))
        return {};
    return *speed;
}

// What another reader of the history file sees now: how the order left ("" while open), or
// nothing when the file does not hold it.
std::optional<QString> onDisk(const QString& folder, const QString& station, std::int64_t kdsPedidoId)
{
    std::optional<QString> how;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("reader"));
        db.setDatabaseName(QDir(folder).filePath(QStringLiteral("history.sqlite")));
        if (db.open()) {
            QSqlQuery query(db);
            query.prepare(QStringLiteral("SELECT left_how FROM orders WHERE station = ? AND kds_pedido_id = ?"));
            query.addBindValue(station);
            query.addBindValue(qint64(kdsPedidoId));
            if (query.exec() && query.next())
                how = query.value(0).isNull() ? QString() : query.value(0).toString();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("reader"));
    return how;
}

} // namespace

class TestHistoryDepartures final : public QObject {
    Q_OBJECT

private slots:
    // A bump queued in an outage that the queue dropped (the station was changed meanwhile, and the
    // new station's list lacks the order) is done only if the back office has it done: until then
    // the history, the recall after a restart and the day's count do not take it as gone.
    void queuedFinishIsDoneOnlyOnceAccepted()
    {
        SimProcess sim(simulator());
        QVERIFY2(sim.start(options(4)), qPrintable(sim.output()));
        QTemporaryDir folder;
        LocalStorageHive settings(folder.path());
        putSetting(settings, QStringLiteral("locImpId"), QStringLiteral("1"));
        HistoryStore history(folder.path(), QDateTime::currentDateTime());
        Display display(sim.port(), settings, history);
        display.poll();
        display.poll();
        const std::int64_t bumped = serverOrders(sim, QStringLiteral("1")).front();

        QVERIFY(sim.setFault(QStringLiteral("http500")));
        display.poll();
        QCoro::waitFor(display.bloc.postFinalizarPedido(Number(bumped)));
        QVERIFY(display.bloc.finishQueued(bumped));
        putSetting(settings, QStringLiteral("locImpId"), QStringLiteral("2"));
        QVERIFY(sim.setFault(QStringLiteral("none")));
        display.poll();
        display.poll();
        history.flush();

        const bool doneThere = !serverOrders(sim, QStringLiteral("1")).contains(bumped);
        const QList<history::DepartedOrder> departed = history.departedSince(today(), 50);
        QCOMPARE(find(departed, QStringLiteral("1"), bumped) != nullptr, doneThere);
        QCOMPARE(speedOfToday(history).finished, doneThere ? 1 : 0);
    }

    // The finish is on disk as accepted by the time the card starts shrinking away: a display
    // killed right after keeps it.
    void acceptedFinishIsOnDiskBeforeTheCardLeaves()
    {
        SimProcess sim(simulator());
        QVERIFY2(sim.start(options(3)), qPrintable(sim.output()));
        QTemporaryDir folder;
        LocalStorageHive settings(folder.path());
        putSetting(settings, QStringLiteral("locImpId"), QStringLiteral("1"));
        HistoryStore history(folder.path(), QDateTime::currentDateTime());
        Display display(sim.port(), settings, history);
        display.poll();
        display.poll();
        const std::int64_t finished = serverOrders(sim, QStringLiteral("1")).front();
        history.flush();
        QCOMPARE(onDisk(folder.path(), QStringLiteral("1"), finished), std::optional<QString>(QString()));

        std::optional<QString> whenLeaving;
        Subscription watching = display.bloc.pedidosStream().listen([&](const ResponseState& outcome) {
            const auto reply = outcome.dataAs<ResponseKorvelKdsPedidos>();
            if (whenLeaving || !reply || !reply->pedidos)
                return;
            for (const Pedidos& pedido : *reply->pedidos) {
                if (pedido.kdsPedidoId && pedido.kdsPedidoId->toInt() == finished && pedido.sequencia
                    && *pedido.sequencia == Number(home_rules::kMarcaSaindo))
                    whenLeaving = onDisk(folder.path(), QStringLiteral("1"), finished).value_or(QStringLiteral("?"));
            }
        });
        QCoro::waitFor(display.bloc.postFinalizarPedido(Number(finished)));
        QVERIFY(!serverOrders(sim, QStringLiteral("1")).contains(finished));
        QVERIFY(whenLeaving.has_value());
        QCOMPARE(*whenLeaving, QStringLiteral("toque"));
    }

    // A new run takes up what the last one left open at its station: gone from the first answered
    // list, an order leaves then; still listed, it is followed on and leaves when it goes.
    void restartTakesUpTheOrdersLeftOpen()
    {
        SimProcess sim(simulator());
        QVERIFY2(sim.start(options(4)), qPrintable(sim.output()));
        QTemporaryDir folder;
        LocalStorageHive settings(folder.path());
        putSetting(settings, QStringLiteral("locImpId"), QStringLiteral("1"));
        const QList<std::int64_t> open = serverOrders(sim, QStringLiteral("1"));
        QVERIFY(open.size() >= 3);
        {
            HistoryStore history(folder.path(), QDateTime::currentDateTime());
            Display display(sim.port(), settings, history);
            display.poll();
            display.poll();
        }
        // While the display is off another display finishes one.
        QVERIFY(finishElsewhere(sim.port(), open[0], QStringLiteral("1")));

        HistoryStore history(folder.path(), QDateTime::currentDateTime());
        Display display(sim.port(), settings, history);
        display.poll();
        display.poll();
        history.flush();
        QList<history::DepartedOrder> departed = history.departedSince(today(), 50);
        const history::DepartedOrder* gone = find(departed, QStringLiteral("1"), open[0]);
        QVERIFY(gone);
        QCOMPARE(int(*gone->how), int(history::Departure::GoneFromList));
        QVERIFY(!find(departed, QStringLiteral("1"), open[1]));

        // Taken up: a touch here finishes it as in the run that first showed it.
        QCoro::waitFor(display.bloc.postFinalizarPedido(Number(open[1])));
        QVERIFY(finishElsewhere(sim.port(), open[2], QStringLiteral("1")));
        display.poll();
        history.flush();
        departed = history.departedSince(today(), 50);
        QVERIFY(find(departed, QStringLiteral("1"), open[1]));
        QCOMPARE(int(*find(departed, QStringLiteral("1"), open[1])->how), int(history::Departure::FinishedByTouch));
        QVERIFY(find(departed, QStringLiteral("1"), open[2]));
        QCOMPARE(departed.size(), 3);
        QCOMPARE(speedOfToday(history).finished, 3);
    }

    // Expo: one sale over three stations leaves once, as one recall row with every station's
    // lines, and counts once in the day's figures, in this run and after a restart.
    void expoSaleLeavesOnce()
    {
        SimProcess sim(simulator());
        QVERIFY2(sim.start(options(2)), qPrintable(sim.output()));
        const QStringList stations {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
        const std::vector<std::int64_t> parts = sim.addSale(stations);
        QCOMPARE(parts.size(), std::size_t(3));
        int lines = 0;
        for (int i = 0; i < 3; ++i)
            lines += linesOf(sim, stations[i], parts[std::size_t(i)]);
        QTemporaryDir folder;
        LocalStorageHive settings(folder.path());
        {
            HistoryStore history(folder.path(), QDateTime::currentDateTime());
            std::vector<std::unique_ptr<Display>> displays;
            for (const QString& station : stations)
                displays.push_back(std::make_unique<Display>(sim.port(), settings, history, station));
            for (auto& display : displays)
                display->poll();
            for (int i = 0; i < 3; ++i)
                QCoro::waitFor(displays[std::size_t(i)]->bloc.postFinalizarPedido(Number(parts[std::size_t(i)])));
            for (auto& display : displays)
                display->poll();
            history.flush();
            const QList<history::DepartedOrder> departed = history.departedSince(today(), 50);
            QCOMPARE(departed.size(), 1);
            QCOMPARE(departed[0].lines.size(), lines);
            QCOMPARE(speedOfToday(history).finished, 1);
        }
        HistoryStore history(folder.path(), QDateTime::currentDateTime());
        QCOMPARE(history.departedSince(today(), 50).size(), 1);
        QCOMPARE(speedOfToday(history).finished, 1);
    }
};

KDS_TEST_GUILESS_MAIN(TestHistoryDepartures)
} // namespace test_history_departures
#include "test_history_departures.moc"
