// A back office whose orders query is slow (it reads the orders when the request arrives and
// answers two seconds later) while it carries out the cooks' actions at once. What a cook finishes
// or changes while a poll is out must not come back when that poll answers with what it read
// before: not the finished order, not the line's old status, not the order whose last line was
// made ready, not even until the next poll.
#include "app/modules/home/presenter/home_rules.h"
#include "acceptance.h"

#include "app/modules/home/presenter/board/home_bloc.h"

#include <QQuickStyle>
#include <QTest>

#include <functional>

#include "support/test_main.h"

namespace test_slow_back_office {

using acceptance::App;
using testsupport::SimProcess;

namespace {

const QString kLocal = QStringLiteral("1");
// Three seconds late, so a tap lands well inside the window; the display polls every five.
const QString kSlowOrders = QStringLiteral("slow-orders=3000");

struct ServerItem {
    std::int64_t id = 0;
    int status = 0;
};

std::vector<ServerItem> itemsOf(SimProcess& sim, std::int64_t kdsPedidoId)
{
    std::vector<ServerItem> items;
    for (const auto& pedido : sim.pedidos(kLocal)) {
        if (pedido.value("KDSPedidoId", std::int64_t(0)) != kdsPedidoId)
            continue;
        for (const auto& item : pedido["ItensPedido"])
            items.push_back({item.value("KDSItemId", std::int64_t(0)), item.value("Status", -1)});
    }
    return items;
}

// Every orders list the display is given to draw once the server has accepted a cook's action,
// checked as it is published: the screen redraws from each one.
class Watch final {
public:
    using Check = std::function<QString(const ResponseKorvelKdsPedidos&)>; // empty when the list is right

    Watch(HomeBloc& bloc, LatestValue<ResponseState>& accepted, Check check) : _check(std::move(check))
    {
        // The stream hands over its last value at once: only an action started from now on counts.
        _accepted = accepted.listen([this](const ResponseState& s) {
            if (s.status() == ResponseState::Status::LOADING)
                _started = true;
            else if (s.status() == ResponseState::Status::SUCCESS && _started)
                _armed = true;
        });
        _orders = bloc.pedidosStream().listen([this](const ResponseState& s) {
            const auto reply = s.dataAs<ResponseKorvelKdsPedidos>();
            if (!_armed || !reply)
                return;
            ++_seen;
            if (const QString problem = _check(*reply); !problem.isEmpty())
                _problems << problem;
        });
    }

    [[nodiscard]] bool armed() const { return _armed; }
    [[nodiscard]] int seen() const { return _seen; }
    [[nodiscard]] const QStringList& problems() const { return _problems; }

private:
    Check _check;
    bool _started = false;
    bool _armed = false;
    int _seen = 0;
    QStringList _problems;
    Subscription _accepted;
    Subscription _orders;
};

const Pedidos* findOrder(const ResponseKorvelKdsPedidos& reply, std::int64_t id)
{
    if (!reply.pedidos)
        return nullptr;
    for (const Pedidos& p : *reply.pedidos) {
        if (p.kdsPedidoId && *p.kdsPedidoId == Number(id))
            return &p;
    }
    return nullptr;
}

// Listed and not shrinking away.
QString orderShown(const ResponseKorvelKdsPedidos& reply, std::int64_t id)
{
    const Pedidos* p = findOrder(reply, id);
    if (!p || (p->sequencia && *p->sequencia == Number(home_rules::kMarcaSaindo)))
        return {};
    return QStringLiteral("order %1 shown again").arg(id);
}

} // namespace

class TestSlowBackOffice final : public QObject {
    Q_OBJECT

private:
    SimProcess _sim {acceptance::simulatorExecutable()};
    App _app;
    int _answered = 0; // orders replies sent when the poll was seen held

    // An installed display showing the orders of location 1, the back office now slow to list them.
    bool startShift()
    {
        if (!_sim.start({}))
            return false;
        while (_sim.pedidos(kLocal).size() < 3) {
            if (!_sim.addOrder(kLocal))
                return false;
        }
        // "Bar": a tap makes a line ready at once.
        if (!_app.show() || !_app->waitForHome() || !acceptance::install(*_app, _sim.port(), QStringLiteral("Bar"), kLocal))
            return false;
        return QTest::qWaitFor([&] { return acceptance::shownOrders(*_app) == acceptance::serverOrders(_sim, kLocal); },
                               15'000) &&
               _sim.setFault(kSlowOrders);
    }

    // Waits until a poll has reached the back office, which has read the orders and holds its answer.
    bool pollOut()
    {
        const bool out = QTest::qWaitFor([&] { return _sim.state().value("RespostasAtrasadas", 0) > 0; }, 15'000);
        _answered = acceptance::ordersRequests(_sim);
        return out;
    }

    // The race is staged: the server accepted the action while the poll that read the orders before
    // it is still held (no orders reply has gone out since).
    bool stillOut() { return acceptance::ordersRequests(_sim) == _answered && _sim.state().value("RespostasAtrasadas", 0) > 0; }

    // Waits until the poll that was out has answered and one more, sent after the action, has too.
    bool twoPollsLater(const Watch& watch)
    {
        const int before = acceptance::ordersRequests(_sim);
        return QTest::qWaitFor([&] { return acceptance::ordersRequests(_sim) >= before + 2; }, 20'000) &&
               QTest::qWaitFor([&] { return !Modular::get<HomeBloc>().pedidosPending(); }, 10'000) && watch.seen() > 0;
    }

    // A fresh order of at least two lines, all waiting, on screen.
    std::int64_t freshOrder()
    {
        for (int attempt = 0; attempt < 10; ++attempt) {
            if (!_sim.addOrder(kLocal))
                return -1;
            const std::int64_t id = acceptance::serverOrders(_sim, kLocal).back();
            if (itemsOf(_sim, id).size() >= 2)
                return QTest::qWaitFor([&] { return acceptance::shownOrders(*_app).contains(id); }, 15'000) ? id : -1;
        }
        return -1;
    }

private slots:
    void initTestCase()
    {
        QQuickStyle::setStyle(QStringLiteral("Material"));
        QVERIFY(testsupport::AppFixture::removeStore());
        QVERIFY2(startShift(), qPrintable(_sim.output()));
    }

    void finishedWhileAPollIsOut()
    {
        HomeBloc& bloc = Modular::get<HomeBloc>();
        const std::int64_t id = acceptance::shownOrders(*_app).front();
        Watch watch(bloc, bloc.finalizarPedidoStream(), [id](const auto& reply) { return orderShown(reply, id); });

        QVERIFY(pollOut());
        QVERIFY(_app->tap(qPrintable(QStringLiteral("finalizar_%1").arg(id))));
        QTRY_VERIFY_WITH_TIMEOUT(!acceptance::serverOrders(_sim, kLocal).contains(id), 5'000);
        QTRY_VERIFY(watch.armed());
        QVERIFY(stillOut());
        QVERIFY(twoPollsLater(watch));
        QVERIFY2(watch.problems().isEmpty(), qPrintable(watch.problems().join(", ")));
        QVERIFY(!acceptance::shownOrders(*_app).contains(id));
    }

    void lineChangedWhileAPollIsOut()
    {
        HomeBloc& bloc = Modular::get<HomeBloc>();
        QVERIFY(_sim.setFault(QStringLiteral("none")));
        const std::int64_t order = freshOrder();
        QVERIFY(order >= 0);
        QVERIFY(_sim.setFault(kSlowOrders));
        const std::int64_t line = itemsOf(_sim, order).front().id;
        Watch watch(bloc, bloc.alterarStatusStream(), [order, line](const ResponseKorvelKdsPedidos& reply) {
            const Pedidos* p = findOrder(reply, order);
            if (!p)
                return QStringLiteral("order %1 gone").arg(order);

            for (const ItensPedido& item : p->itensPedido.value_or(std::vector<ItensPedido>())) {
                if (item.kdsItemId && *item.kdsItemId == Number(line) && !(item.status && *item.status == Number(2)))
                    return QStringLiteral("line %1 back at %2").arg(line).arg(item.status ? item.status->toText() : "none");
            }
            return QString();
        });

        QVERIFY(pollOut());
        QVERIFY(acceptance::tapLine(*_app, line));
        QTRY_COMPARE_WITH_TIMEOUT(_sim.itemStatus(kLocal, line), std::optional<int>(2), 5'000);
        QTRY_VERIFY(watch.armed());
        QVERIFY(stillOut());
        QVERIFY(twoPollsLater(watch));
        QVERIFY2(watch.problems().isEmpty(), qPrintable(watch.problems().join(", ")));
        QCOMPARE(acceptance::shownStatus(*_app, line), 2);
    }

    void lastLineMadeReadyWhileAPollIsOut()
    {
        HomeBloc& bloc = Modular::get<HomeBloc>();
        QVERIFY(_sim.setFault(QStringLiteral("none")));
        const std::int64_t order = freshOrder();
        QVERIFY(order >= 0);
        const std::vector<ServerItem> items = itemsOf(_sim, order);
        // Every line but the last made ready, with the back office answering at once.
        for (std::size_t i = 0; i + 1 < items.size(); ++i) {
            QVERIFY(acceptance::tapLine(*_app, items[i].id));
            QTRY_COMPARE_WITH_TIMEOUT(acceptance::shownStatus(*_app, items[i].id), 2, 10'000);
        }
        QVERIFY(_sim.setFault(kSlowOrders));
        Watch watch(bloc, bloc.alterarStatusStream(), [order](const auto& reply) { return orderShown(reply, order); });

        QVERIFY(pollOut());
        QVERIFY(acceptance::tapLine(*_app, items.back().id));
        QTRY_VERIFY_WITH_TIMEOUT(!acceptance::serverOrders(_sim, kLocal).contains(order), 5'000);
        QTRY_VERIFY(watch.armed());
        QVERIFY(stillOut());
        QVERIFY(twoPollsLater(watch));
        QVERIFY2(watch.problems().isEmpty(), qPrintable(watch.problems().join(", ")));
        QVERIFY(!acceptance::shownOrders(*_app).contains(order));
    }

    void cleanupTestCase()
    {
        // The application goes before the simulator it talks to.
        _app.fixture.reset();
        _sim.kill();
    }
};

KDS_TEST_MAIN(TestSlowBackOffice)
} // namespace test_slow_back_office
#include "test_slow_back_office.moc"
