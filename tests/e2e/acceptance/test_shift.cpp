// A cook's shift on an installed display: lines tapped through preparation, orders finished, new
// orders arriving, and the back office failing in the ways it does.
#include "acceptance.h"

#include <QQuickItem>
#include <QQuickStyle>
#include <QTest>

#include "support/test_main.h"

namespace test_shift {

using acceptance::App;
using testsupport::SimProcess;

namespace {

const QString kLocal = QStringLiteral("1");

} // namespace

class TestShift final : public QObject {
    Q_OBJECT

private:
    // A running simulator with a few orders at location 1 and an installed display showing them.
    bool startShift(SimProcess& sim, App& app, const QString& configuracao)
    {
        if (!sim.start({}))
            return false;
        while (sim.pedidos(kLocal).size() < 3) {
            if (!sim.addOrder(kLocal))
                return false;
        }
        if (!app.show() || !app->waitForHome() || !acceptance::install(*app, sim.port(), configuracao, kLocal))
            return false;
        return QTest::qWaitFor([&] { return acceptance::shownOrders(*app) == acceptance::serverOrders(sim, kLocal); },
                               15'000);
    }

    // A new order on the server, once the display shows it; -1 when it does not arrive.
    static std::int64_t freshOrder(SimProcess& sim, App& app)
    {
        if (!sim.addOrder(kLocal))
            return -1;
        const std::int64_t id = acceptance::serverOrders(sim, kLocal).back();
        return QTest::qWaitFor([&] { return acceptance::shownOrders(*app).contains(id); }, 12'000) ? id : -1;
    }

    // Taps the line once and waits until the server and the screen show `expected`.
    static bool tapAndSee(SimProcess& sim, App& app, std::int64_t kdsItemId, int expected)
    {
        if (!acceptance::tapLine(*app, kdsItemId)) {
            qWarning("line %lld is not on screen", static_cast<long long>(kdsItemId));
            return false;
        }
        const bool seen = QTest::qWaitFor(
            [&] {
                return sim.itemStatus(kLocal, kdsItemId) == expected && acceptance::shownStatus(*app, kdsItemId) == expected;
            },
            10'000);
        if (!seen)
            qWarning("line %lld: server %d, screen %d, expected %d", static_cast<long long>(kdsItemId),
                     sim.itemStatus(kLocal, kdsItemId).value_or(-1), acceptance::shownStatus(*app, kdsItemId), expected);
        return seen;
    }

private slots:
    void initTestCase() { QQuickStyle::setStyle(QStringLiteral("Material")); }
    void init() { QVERIFY(testsupport::AppFixture::removeStore()); }

    void cooksTapLinesFinishOrdersAndHearNewOnes()
    {
        SimProcess sim(acceptance::simulatorExecutable());
        App app;
        QVERIFY2(startShift(sim, app, QStringLiteral("Teste")), qPrintable(sim.output()));

        // Every line of a fresh order through preparation to ready: 0 -> 1 -> 2.
        const std::int64_t first = freshOrder(sim, app);
        QVERIFY(first >= 0);
        const auto items = acceptance::itemsOf(sim, kLocal, first);
        QVERIFY(!items.empty());
        for (const auto& [itemId, status] : items) {
            QCOMPARE(acceptance::shownStatus(*app, itemId), status);
            if (status == 0)
                QVERIFY2(tapAndSee(sim, app, itemId, 1), qPrintable(QString::number(itemId)));
            if (itemId == items.back().first)
                break; // the last line closes the order: checked below
            if (acceptance::shownStatus(*app, itemId) == 1)
                QVERIFY2(tapAndSee(sim, app, itemId, 2), qPrintable(QString::number(itemId)));
        }
        // The last line ready: the server closes the order and its card goes, with no finish request.
        QVERIFY(acceptance::tapLine(*app, items.back().first));
        QTRY_VERIFY_WITH_TIMEOUT(!acceptance::serverOrders(sim, kLocal).contains(first), 10'000);
        QTRY_VERIFY_WITH_TIMEOUT(!acceptance::shownOrders(*app).contains(first), 10'000);
        QVERIFY(!sim.output().contains(QStringLiteral("FinalizarPreparoPedido")));

        // "Finalizar" finishes the next order on the server and takes its card away.
        const std::int64_t second = acceptance::serverOrders(sim, kLocal).front();
        QTRY_VERIFY(app->find(qPrintable(QStringLiteral("finalizar_%1").arg(second))));
        QVERIFY(app->tap(qPrintable(QStringLiteral("finalizar_%1").arg(second))));
        QTRY_VERIFY_WITH_TIMEOUT(!acceptance::serverOrders(sim, kLocal).contains(second), 10'000);
        QTRY_VERIFY_WITH_TIMEOUT(!acceptance::shownOrders(*app).contains(second), 10'000);

        // A new order on the server arrives with the next poll, and the beep sounds once.
        QTRY_COMPARE_WITH_TIMEOUT(acceptance::shownOrders(*app), acceptance::serverOrders(sim, kLocal), 10'000);
        const int playsBefore = app.plays();
        QVERIFY(sim.addOrder(kLocal));
        const std::int64_t arrived = acceptance::serverOrders(sim, kLocal).back();
        QTRY_VERIFY_WITH_TIMEOUT(acceptance::shownOrders(*app).contains(arrived), 12'000);
        QCOMPARE(app.plays(), playsBefore + 1);
    }

    void withoutPreparationATapMakesTheLineReady()
    {
        SimProcess sim(acceptance::simulatorExecutable());
        App app;
        QVERIFY2(startShift(sim, app, QStringLiteral("Bar")), qPrintable(sim.output()));

        // The first line of a fresh order, still waiting.
        const std::int64_t fresh = freshOrder(sim, app);
        QVERIFY(fresh >= 0);
        const auto items = acceptance::itemsOf(sim, kLocal, fresh);
        QVERIFY(!items.empty());
        const auto [waiting, status] = items.front();
        QCOMPARE(status, 0);
        QVERIFY(tapAndSee(sim, app, waiting, 2));
    }

    void faultsOfTheBackOffice()
    {
        SimProcess sim(acceptance::simulatorExecutable());
        App app;
        QVERIFY2(startShift(sim, app, QStringLiteral("Teste")), qPrintable(sim.output()));
        const quint16 port = sim.port();

        // The back office goes down: the cards stay, and the banner says so.
        sim.kill();
        QTRY_VERIFY_WITH_TIMEOUT(app->find("outageBanner") && app->find("outageBanner")->isVisible(), 12'000);
        const QString banner = app->find("outageText")->property("text").toString();
        QVERIFY2(banner.startsWith(QStringLiteral("Sem conexão com o servidor desde ")), qPrintable(banner));
        QVERIFY(!acceptance::shownOrders(*app).isEmpty());
        QVERIFY(!app->find("homeErrorText") || !app->find("homeErrorText")->isVisible());

        // It comes back on the same port: the orders return with nobody touching the screen.
        SimProcess::Options same;
        same.port = port;
        QVERIFY2(sim.start(same), qPrintable(sim.output()));
        QTRY_VERIFY_WITH_TIMEOUT(!acceptance::shownOrders(*app).isEmpty(), 12'000);
        QTRY_COMPARE_WITH_TIMEOUT(acceptance::shownOrders(*app), acceptance::serverOrders(sim, kLocal), 12'000);

        // Replies that never come: no pile of requests, and the screen still answers the cook.
        QVERIFY(sim.setFault(QStringLiteral("hang")));
        QTRY_VERIFY_WITH_TIMEOUT(sim.state().value("RequisicoesSemResposta", 0) >= 1, 12'000);
        QTest::qWait(12'000);
        QVERIFY2(sim.state().value("RequisicoesSemResposta", 0) <= 2, qPrintable(sim.output().right(2000)));
        QVERIFY(acceptance::openSettings(*app));
        QVERIFY(app->tap("backButton"));
        QTRY_COMPARE(app->path(), QString("/home/"));
        QVERIFY(sim.setFault(QStringLiteral("none")));
        // Answered again: the banner goes (a tap made before would wait in the queue).
        QTRY_VERIFY_WITH_TIMEOUT(!app->find("outageBanner") || !app->find("outageBanner")->isVisible(), 20'000);
        QTRY_COMPARE_WITH_TIMEOUT(acceptance::shownOrders(*app), acceptance::serverOrders(sim, kLocal), 20'000);

        // A change the server refuses leaves the line as it was.
        std::int64_t waiting = -1;
        for (const auto& [itemId, status] : acceptance::itemsOf(sim, kLocal, acceptance::serverOrders(sim, kLocal).front())) {
            if (status == 0 && waiting < 0)
                waiting = itemId;
        }
        QVERIFY(waiting >= 0);
        QVERIFY(sim.setFault(QStringLiteral("refuse-changes")));
        const int answeredBefore = int(sim.output().count(QStringLiteral("AlterarStatusPreparoItemPedido")));
        QVERIFY(acceptance::tapLine(*app, waiting));
        QTRY_VERIFY_WITH_TIMEOUT(
            ((void)sim.state(), sim.output().count(QStringLiteral("AlterarStatusPreparoItemPedido")) > answeredBefore), 10'000);
        QTest::qWait(500);
        QCOMPARE(sim.itemStatus(kLocal, waiting), std::optional<int>(0));
        QCOMPARE(acceptance::shownStatus(*app, waiting), 0);
        QVERIFY(sim.setFault(QStringLiteral("none")));
    }
};

KDS_TEST_MAIN(TestShift)
} // namespace test_shift
#include "test_shift.moc"
