// Orders the kitchen may have missed, on the real display against the simulator: orders that leave
// the back office's list with lines still to do and no finish from here, and a reply whose "Resumo"
// counts an order it does not list. Each is one console line; the cooks' screen hears of them only
// once three came within half an hour; the speed page counts them.
#include "acceptance.h"

#include "app/modules/home/presenter/speed/speed_page_state.h"
#include "app/shared/components/notice_host.h"
#include "support/stdout_capture.h"

#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

namespace {

using acceptance::App;
using testsupport::SimProcess;

const QString kLocal = QStringLiteral("1");

// An order on screen whose lines all still wait, none cancelled.
std::int64_t waitingOrder(SimProcess& sim, App& app)
{
    const QList<std::int64_t> shown = acceptance::shownOrders(*app);
    for (const auto& pedido : sim.pedidos(kLocal)) {
        const std::int64_t id = pedido.value("KDSPedidoId", std::int64_t(0));
        bool waiting = shown.contains(id) && !pedido["ItensPedido"].empty();
        for (const auto& item : pedido["ItensPedido"])
            waiting = waiting && item.value("Status", -1) == 0 && item.value("Cancelado", 0) == 0;
        if (waiting)
            return id;
    }
    return -1;
}

} // namespace

class TestMissedOrders final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QQuickStyle::setStyle(QStringLiteral("Material")); }

    void toldOnTheConsoleShownWhenTheyRepeat()
    {
        SimProcess sim(acceptance::simulatorExecutable());
        QVERIFY2(sim.start({}), qPrintable(sim.output()));
        for (int i = 0; i < 3; ++i)
            QVERIFY(sim.addOrder(kLocal));
        QVERIFY(acceptance::installBeforehand(sim.port(), kLocal));
        App app;
        QVERIFY(app.show());
        QVERIFY(app->waitForHome());
        QTRY_VERIFY_WITH_TIMEOUT(acceptance::shownOrders(*app).size() >= 5, 15'000);
        QSignalSpy notices(app->notices(), &NoticeHost::shown);
        testsupport::StdoutCapture console;

        // Another display bumps an order that still has everything to do.
        const std::int64_t first = waitingOrder(sim, app);
        QVERIFY(first > 0);
        QVERIFY(acceptance::finishElsewhere(sim.port(), first, kLocal));
        QTRY_VERIFY_WITH_TIMEOUT(!acceptance::shownOrders(*app).contains(first), 15'000);
        // The back office counts an order it does not list yet, poll after poll: told once.
        QVERIFY(sim.addHeldOrder(kLocal, 3600) > 0);
        const int polls = acceptance::ordersRequests(sim);
        QTRY_VERIFY_WITH_TIMEOUT(acceptance::ordersRequests(sim) >= polls + 3, 20'000);
        // Two of them: nothing on the cooks' screen yet.
        QTest::qWait(500);
        QCOMPARE(notices.size(), 0);

        const std::int64_t second = waitingOrder(sim, app);
        QVERIFY(second > 0);
        QVERIFY(acceptance::finishElsewhere(sim.port(), second, kLocal));
        QTRY_VERIFY_WITH_TIMEOUT(!acceptance::shownOrders(*app).contains(second), 15'000);
        // The third within half an hour: one notice.
        QTRY_COMPARE_WITH_TIMEOUT(notices.size(), 1, 10'000);
        QCOMPARE(notices[0][0].value<NoticeHost::Kind>(), NoticeHost::Kind::Error);
        QVERIFY2(notices[0][1].toString().contains(QStringLiteral("3 pedidos")), qPrintable(notices[0][1].toString()));

        const QString said = QString::fromUtf8(console.take());
        QCOMPARE(said.count(QStringLiteral("Pedido possivelmente perdido")), 2);
        QVERIFY(said.contains(QStringLiteral("KDSPedidoId %1,").arg(first)));
        QVERIFY(said.contains(QStringLiteral("KDSPedidoId %1,").arg(second)));
        QCOMPARE(said.count(QStringLiteral("conta 1 pedido(s) a mais do que lista")), 1);

        // The speed page counts the three.
        app->window()->requestActivate();
        QVERIFY(app->tap("speedButton"));
        QTRY_VERIFY(app->find("speedView"));
        auto* state = app->find("speedView")->findChild<SpeedPageState*>();
        QVERIFY(state);
        QTRY_VERIFY_WITH_TIMEOUT(!state->loading(), 20'000);
        QVERIFY2(state->arrivalsText().endsWith(QStringLiteral("Pedidos possivelmente perdidos: 3")),
            qPrintable(state->arrivalsText()));
    }
};

QTEST_MAIN(TestMissedOrders)
#include "test_missed_orders_shift.moc"
