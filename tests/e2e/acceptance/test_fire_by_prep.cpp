// Firing by preparation time against the simulator: an order of a 12-minute and a 4-minute line.
// The long line starts at once and shows nothing; the short one says when to start and, as the
// back office's clock moves on (a kitchen's minutes in a test's seconds), turns to "agora" at its
// eighth minute and not before, so both are ready at the twelfth.
#include "acceptance.h"

#include "app/modules/home/presenter/board/home_bloc.h"
#include "support/test_support.h"

#include <QQuickItem>
#include <QQuickStyle>
#include <QTest>

#include "support/test_main.h"

namespace test_fire_by_prep {

using acceptance::App;
using testsupport::SimProcess;

namespace {
const QString kLocal = QStringLiteral("1");

// The start mark's text on the line, empty when it wears none.
QString startOf(App& app, std::int64_t kdsItemId)
{
    QQuickItem* tile = app->find(qPrintable(QStringLiteral("produtoTile_%1").arg(kdsItemId)));
    QQuickItem* text = tile ? testsupport::linePart(tile, QStringLiteral("startText")) : nullptr;
    return text && text->isVisible() ? text->property("text").toString() : QString();
}

bool lineShown(App& app, std::int64_t kdsItemId)
{
    return app->find(qPrintable(QStringLiteral("produtoTile_%1").arg(kdsItemId))) != nullptr;
}
} // namespace

class TestFireByPrep final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QQuickStyle::setStyle(QStringLiteral("Material"));
        qputenv("KDS_FIRE", "1");
    }
    void init() { QVERIFY(testsupport::AppFixture::removeStore()); }

    void shortLineStartsSoBothAreReadyTogether()
    {
        SimProcess sim(acceptance::simulatorExecutable());
        SimProcess::Options options;
        options.initialOrders = 0;
        QVERIFY2(sim.start(options), qPrintable(sim.output()));
        App app;
        QVERIFY(app.show());
        QVERIFY(app->waitForHome());
        // "Cozinha" polls every three seconds.
        QVERIFY(acceptance::install(*app, sim.port(), QStringLiteral("Cozinha"), kLocal));
        const HomeBloc& bloc = Modular::get<HomeBloc>();
        QTRY_VERIFY_WITH_TIMEOUT(bloc.clockLearnt(), 30'000);

        const std::int64_t order = sim.addTimedOrder(kLocal, {12, 4});
        QVERIFY(order > 0);
        const auto items = acceptance::itemsOf(sim, kLocal, order);
        QCOMPARE(items.size(), std::size_t(2));
        const std::int64_t longLine = items[0].first;
        const std::int64_t shortLine = items[1].first;
        QTRY_VERIFY_WITH_TIMEOUT(lineShown(app, shortLine), 15'000);
        // Arrived a few seconds ago: the short line starts in 8 minutes (7:5x, rounded up).
        QTRY_COMPARE_WITH_TIMEOUT(startOf(app, shortLine), QStringLiteral("começar em 8 min"), 10'000);
        QCOMPARE(startOf(app, longLine), QString());
        // The cook starts the long line at once.
        QVERIFY(acceptance::tapLine(*app, longLine));
        QTRY_COMPARE_WITH_TIMEOUT(acceptance::shownStatus(*app, longLine), 1, 10'000);

        // Seven minutes on: one minute still to wait.
        QVERIFY(sim.advanceClock(7 * 60));
        QTRY_COMPARE_WITH_TIMEOUT(startOf(app, shortLine), QStringLiteral("começar em 1 min"), 30'000);
        // The eighth minute: now. (The clock steps a whole minute, so it is never "agora" early:
        // the last polls before said 1 min.)
        QVERIFY(sim.advanceClock(60));
        QTRY_COMPARE_WITH_TIMEOUT(startOf(app, shortLine), QStringLiteral("agora"), 30'000);

        // Started at its time, the short line's 4 minutes end with the long line's 12.
        QVERIFY(acceptance::tapLine(*app, shortLine));
        QTRY_COMPARE_WITH_TIMEOUT(acceptance::shownStatus(*app, shortLine), 1, 10'000);
        QCOMPARE(startOf(app, shortLine), QString());
        QVERIFY(sim.advanceClock(4 * 60));
        QVERIFY(sim.setLine(longLine, 2));
        QVERIFY(sim.setLine(shortLine, 2));
        QTRY_VERIFY_WITH_TIMEOUT(!acceptance::shownOrders(*app).contains(order), 20'000);
        app.fixture.reset();
    }
};

KDS_TEST_MAIN(TestFireByPrep)
} // namespace test_fire_by_prep
#include "test_fire_by_prep.moc"
