// A shift worked with a bump bar only: every gesture is a key event, none a pointer, on an
// installed display against the simulator run as its own process.
#include "acceptance.h"

#include "app/modules/home/presenter/keyboard/bump_bar.h"

#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include "support/test_main.h"

namespace test_bump_bar_shift {

using acceptance::App;
using testsupport::SimProcess;

namespace {

const QString kLocal = QStringLiteral("1");

} // namespace

class TestBumpBarShift final : public QObject {
    Q_OBJECT

private:
    QTemporaryDir _config;

    static void key(App& app, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(app->window(), Qt::Key(key), modifiers);
    }

private slots:
    void initTestCase()
    {
        QQuickStyle::setStyle(QStringLiteral("Material"));
        QVERIFY(_config.isValid());
        qputenv("XDG_CONFIG_HOME", _config.path().toUtf8()); // the factory key layout
    }
    void init()
    {
        qunsetenv("KDS_OUTAGE");
        QVERIFY(testsupport::AppFixture::removeStore());
    }

    void aShiftOnTheBumpBar()
    {
        SimProcess sim(acceptance::simulatorExecutable());
        SimProcess::Options options;
        options.initialOrders = 4;
        QVERIFY2(sim.start(options), qPrintable(sim.output()));
        QVERIFY(acceptance::installBeforehand(sim.port(), kLocal));
        App app;
        QVERIFY(app.show());
        QVERIFY(app->waitForHome());
        QTRY_VERIFY_WITH_TIMEOUT(!acceptance::serverOrders(sim, kLocal).isEmpty(), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(acceptance::shownOrders(*app), acceptance::serverOrders(sim, kLocal), 15'000);
        auto* keys = qobject_cast<BumpBar*>(app->find("bumpBar"));
        QVERIFY(keys);
        app->window()->requestActivate();
        QTRY_VERIFY(keys->hasActiveFocus());
        QCOMPARE(acceptance::selectedOrder(*app), -1);

        // The first card by its number, finished with the bump key.
        const QList<std::int64_t> atStart = acceptance::serverOrders(sim, kLocal);
        key(app, Qt::Key_1);
        QTRY_COMPARE(acceptance::selectedOrder(*app), atStart[0]);
        key(app, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(!acceptance::serverOrders(sim, kLocal).contains(atStart[0]), 10'000);
        QTRY_VERIFY_WITH_TIMEOUT(!acceptance::shownOrders(*app).contains(atStart[0]), 10'000);
        // The selection went on to the order that followed.
        QTRY_COMPARE(acceptance::selectedOrder(*app), atStart[1]);

        // Every line of that order made ready with the line keys; the last one closes it.
        const auto items = acceptance::itemsOf(sim, kLocal, atStart[1]);
        QVERIFY(!items.empty());
        for (std::size_t i = 0; i < items.size(); ++i) {
            key(app, Qt::Key_Tab);
            const std::int64_t itemId = items[i].first;
            QCOMPARE(keys->lineItemId(), QString::number(itemId));
            for (int presses = 0; sim.itemStatus(kLocal, itemId).value_or(2) != 2 && presses < 3; ++presses) {
                const int before = sim.itemStatus(kLocal, itemId).value_or(-1);
                key(app, Qt::Key_Plus);
                QTRY_VERIFY_WITH_TIMEOUT(sim.itemStatus(kLocal, itemId).value_or(2) != before, 10'000);
                const int now = sim.itemStatus(kLocal, itemId).value_or(2);
                QTRY_VERIFY_WITH_TIMEOUT(now == 2 || acceptance::shownStatus(*app, itemId) == now, 10'000);
            }
        }
        QTRY_VERIFY_WITH_TIMEOUT(!acceptance::serverOrders(sim, kLocal).contains(atStart[1]), 10'000);
        QTRY_VERIFY_WITH_TIMEOUT(!acceptance::shownOrders(*app).contains(atStart[1]), 10'000);
        (void)sim.state();
        QCOMPARE(int(sim.output().count(QStringLiteral("FinalizarPreparoPedido"))), 1);

        // A new order comes with a poll; the selection stays on its order.
        const std::int64_t selected = acceptance::selectedOrder(*app);
        QVERIFY(selected >= 0);
        QVERIFY(sim.addOrder(kLocal));
        const std::int64_t arrived = acceptance::serverOrders(sim, kLocal).back();
        QTRY_VERIFY_WITH_TIMEOUT(acceptance::shownOrders(*app).contains(arrived), 12'000);
        QCOMPARE(acceptance::selectedOrder(*app), selected);

        // End goes to it; the keypad's minus shows the two orders that left, without asking the
        // server for anything; Escape closes it.
        key(app, Qt::Key_End);
        QTRY_COMPARE(acceptance::selectedOrder(*app), arrived);
        const int actions = acceptance::actionsSent(sim);
        key(app, Qt::Key_Minus, Qt::KeypadModifier);
        QTRY_VERIFY(app->find("recallEntry_1"));
        QVERIFY(!app->find("recallEntry_2"));
        key(app, Qt::Key_Return); // the view covers the grid: nothing is finished
        key(app, Qt::Key_Plus);
        key(app, Qt::Key_Escape);
        QTRY_VERIFY(!app->find("recallPanel"));
        QTest::qWait(300); // a request sent by those keys would have reached the simulator
        QCOMPARE(acceptance::actionsSent(sim), actions);
        QVERIFY(acceptance::serverOrders(sim, kLocal).contains(arrived));

        // Home, then the new order finished from the end of the grid with the left Ctrl of the bar.
        key(app, Qt::Key_Home);
        QTRY_COMPARE(acceptance::selectedOrder(*app), acceptance::shownOrders(*app).front());
        key(app, Qt::Key_End);
        QTRY_COMPARE(acceptance::selectedOrder(*app), arrived);
        key(app, Qt::Key_Control);
        QTRY_VERIFY_WITH_TIMEOUT(!acceptance::serverOrders(sim, kLocal).contains(arrived), 10'000);
        QTRY_COMPARE_WITH_TIMEOUT(acceptance::shownOrders(*app), acceptance::serverOrders(sim, kLocal), 12'000);
    }

    // Orders leave at the start, in the middle and at the end of the grid (finished at another
    // display) while the last card is selected, and the back office goes down for a while: the bump
    // finishes the selected order, and nothing while the grid is not on screen. A kitchen that
    // wants the error view instead of the orders during an outage.
    void theBumpLandsOnTheSelectedOrder()
    {
        qputenv("KDS_OUTAGE", "tela");
        SimProcess sim(acceptance::simulatorExecutable());
        SimProcess::Options options;
        options.initialOrders = 6;
        QVERIFY2(sim.start(options), qPrintable(sim.output()));
        QVERIFY(acceptance::installBeforehand(sim.port(), kLocal));
        App app;
        QVERIFY(app.show());
        QVERIFY(app->waitForHome());
        QTRY_VERIFY_WITH_TIMEOUT(acceptance::serverOrders(sim, kLocal).size() >= 6, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(acceptance::shownOrders(*app), acceptance::serverOrders(sim, kLocal), 15'000);
        auto* keys = qobject_cast<BumpBar*>(app->find("bumpBar"));
        QVERIFY(keys);
        app->window()->requestActivate();
        QTRY_VERIFY(keys->hasActiveFocus());

        const QList<std::int64_t> atStart = acceptance::shownOrders(*app);
        key(app, Qt::Key_End);
        const std::int64_t chosen = atStart.back();
        QTRY_COMPARE(acceptance::selectedOrder(*app), chosen);
        // The first, a middle one and the one just before it go elsewhere, one poll at a time.
        for (const std::int64_t gone : {atStart[0], atStart[2], atStart[atStart.size() - 2]}) {
            QVERIFY(acceptance::finishElsewhere(sim.port(), gone, kLocal));
            QTRY_VERIFY_WITH_TIMEOUT(!acceptance::shownOrders(*app).contains(gone), 15'000);
            QTRY_COMPARE(acceptance::selectedOrder(*app), chosen);
        }

        // The back office answers every request with an error: the display shows the error text,
        // and the bump key, the line key and the moves do nothing.
        QVERIFY(sim.setFault(QStringLiteral("http500")));
        QQuickItem* error = app->find("homeError");
        QVERIFY(error);
        QTRY_VERIFY_WITH_TIMEOUT(error->isVisible(), 15'000);
        const int actions = acceptance::actionsSent(sim);
        for (const int pressed : {int(Qt::Key_Return), int(Qt::Key_Plus), int(Qt::Key_Plus), int(Qt::Key_Home)})
            key(app, pressed);
        key(app, Qt::Key_Control);
        QTest::qWait(300); // a request sent by those keys would have reached the simulator
        QCOMPARE(acceptance::actionsSent(sim), actions);

        // Back again: the same order is still selected, and the bump finishes it and nothing else.
        QVERIFY(sim.setFault(QStringLiteral("none")));
        QTRY_VERIFY_WITH_TIMEOUT(!error->isVisible(), 15'000);
        QTRY_COMPARE(acceptance::selectedOrder(*app), chosen);
        const QList<std::int64_t> before = acceptance::serverOrders(sim, kLocal);
        key(app, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(!acceptance::serverOrders(sim, kLocal).contains(chosen), 10'000);
        QList<std::int64_t> expected = before;
        expected.removeOne(chosen);
        QCOMPARE(acceptance::serverOrders(sim, kLocal), expected);
        QCOMPARE(int(sim.output().count(QStringLiteral("FinalizarPreparoPedido"))), 1 + 3);
    }
};

KDS_TEST_MAIN(TestBumpBarShift)
} // namespace test_bump_bar_shift
#include "test_bump_bar_shift.moc"
