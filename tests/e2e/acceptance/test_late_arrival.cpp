// A back office that hands an order on five minutes after it was launched, to a display that polled
// all along: the card says so ("chegou +5 min"), the console says it once, the history keeps the
// lag and the speed page counts the late arrival. An order handed on at once gets no mark. Five
// minutes pass in no time: the simulator's clock is moved on.
#include "acceptance.h"

#include "app/history/history_store.h"
#include "app/modules/home/presenter/speed/speed_page_state.h"
#include "support/stdout_capture.h"

#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTest>

namespace {

using acceptance::App;
using testsupport::SimProcess;

const QString kLocal = QStringLiteral("1");

QQuickItem* cardOf(testsupport::AppFixture& app, std::int64_t kdsPedidoId)
{
    return app.find(qPrintable(QStringLiteral("cardKds_%1").arg(kdsPedidoId)));
}

QQuickItem* child(QQuickItem* root, const QString& name)
{
    if (!root)
        return nullptr;
    for (QQuickItem* item : root->childItems()) {
        if (item->objectName() == name)
            return item;
        if (QQuickItem* found = child(item, name))
            return found;
    }
    return nullptr;
}

} // namespace

class TestLateArrival final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QQuickStyle::setStyle(QStringLiteral("Material")); }

    void orderHandedOnFiveMinutesLate()
    {
        SimProcess sim(acceptance::simulatorExecutable());
        QVERIFY2(sim.start({}), qPrintable(sim.output()));
        QVERIFY(acceptance::installBeforehand(sim.port(), kLocal));
        App app;
        QVERIFY(app.show());
        QVERIFY(app->waitForHome());
        QTRY_VERIFY_WITH_TIMEOUT(!acceptance::shownOrders(*app).isEmpty(), 15'000);
        // Polling runs from before the launch.
        const int polls = acceptance::ordersRequests(sim);
        QTRY_VERIFY_WITH_TIMEOUT(acceptance::ordersRequests(sim) >= polls + 1, 15'000);

        testsupport::StdoutCapture console;
        const std::int64_t late = sim.addHeldOrder(kLocal, 300);
        QVERIFY(late > 0);
        const int before = acceptance::ordersRequests(sim);
        QTRY_VERIFY_WITH_TIMEOUT(acceptance::ordersRequests(sim) >= before + 2, 15'000);
        QVERIFY2(!acceptance::shownOrders(*app).contains(late), "the back office listed the order before its time");
        QVERIFY(sim.advanceClock(300));
        QTRY_VERIFY_WITH_TIMEOUT(acceptance::shownOrders(*app).contains(late), 15'000);

        // An order the back office hands on at once.
        QVERIFY(sim.addOrder(kLocal));
        const std::int64_t onTime = acceptance::serverOrders(sim, kLocal).back();
        QTRY_VERIFY_WITH_TIMEOUT(acceptance::shownOrders(*app).contains(onTime), 15'000);
        const QString said = QString::fromUtf8(console.take());

        QQuickItem* mark = child(cardOf(*app, late), QStringLiteral("cardArrivalMark"));
        QVERIFY(mark);
        QTRY_VERIFY(mark->isVisible());
        QCOMPARE(child(mark, QStringLiteral("arrivalMarkText"))->property("text").toString(), QStringLiteral("chegou +5 min"));
        QQuickItem* noMark = child(cardOf(*app, onTime), QStringLiteral("cardArrivalMark"));
        QVERIFY(noMark);
        QVERIFY(!noMark->isVisible());
        // The mark sits on the header's edge, inside the card.
        const QRectF card = cardOf(*app, late)->mapRectToScene(QRectF(QPointF(), cardOf(*app, late)->size()));
        QVERIFY(card.contains(mark->mapRectToScene(QRectF(QPointF(), mark->size()))));

        // One console line, for the late one only.
        QCOMPARE(said.count(QStringLiteral("Pedido chegou atrasado")), 1);
        QVERIFY2(said.contains(QStringLiteral("KDSPedidoId %1,").arg(late)), qPrintable(said));
        QVERIFY(said.contains(QStringLiteral("+5 min")));

        // The history keeps the lag of both, measured.
        auto& store = Modular::get<HistoryStore>();
        store.flush();
        const auto shown = store.shownBetween(QDateTime::currentDateTime().addDays(-1), QDateTime::currentDateTime().addDays(1));
        std::optional<std::int64_t> lateLag;
        std::optional<std::int64_t> onTimeLag;
        for (const auto& order : shown) {
            if (order.kdsPedidoId == late)
                lateLag = order.arrivalLagSeconds;
            if (order.kdsPedidoId == onTime)
                onTimeLag = order.arrivalLagSeconds;
        }
        QVERIFY(lateLag);
        QVERIFY2(*lateLag >= 300 && *lateLag < 330, qPrintable(QString::number(*lateLag)));
        QVERIFY(onTimeLag);
        QVERIFY(*onTimeLag < 60);

        // The speed page counts it, apart from the kitchen's times.
        app->window()->requestActivate();
        QVERIFY(app->tap("speedButton"));
        QTRY_VERIFY(app->find("speedView"));
        auto* state = app->find("speedView")->findChild<SpeedPageState*>();
        QVERIFY(state);
        QTRY_VERIFY_WITH_TIMEOUT(!state->loading(), 20'000);
        // (The back office counted the held order before it listed it: also a possibly missed one.)
        QVERIFY2(state->arrivalsText().startsWith(QStringLiteral("Pedidos que chegaram atrasados: 1 (o pior, +5 min)")),
            qPrintable(state->arrivalsText()));
        QVERIFY(app->find("speedArrivals")->isVisible());
    }
};

QTEST_MAIN(TestLateArrival)
#include "test_late_arrival.moc"
