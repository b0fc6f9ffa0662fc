// A display whose clock is ten minutes off the back office's, either way. Orders are stamped by the
// back office's clock, so the header colours must be those a display with the right clock shows:
// the display takes the back office's time from the Date of its orders replies.
#include "acceptance.h"

#include "app/app_bloc.h"
#include "app/modules/home/presenter/board/home_bloc.h"
#include "app/shared/components/card_kds_logic.h"
#include "support/test_support.h"

#include <QQuickItem>
#include <QQuickStyle>
#include <QTest>

#include "support/test_main.h"

namespace test_back_office_clock {

using acceptance::App;
using testsupport::SimProcess;

namespace {

const QString kLocal = QStringLiteral("1");

struct Colours {
    int cards = 0;       // cards compared
    int wrong = 0;       // drawn in another colour than the back office's clock gives
    int clockShows = 0;  // whose colour by this computer's own clock would differ
    QStringList problems;
};

// Each card on screen against the order as the back office sent it.
Colours compare(App& app, qint64 offsetSeconds)
{
    Colours result;
    const PainelPedidos& painel = Modular::get<AppBloc>().painelPedidos1();
    const auto reply = Modular::get<HomeBloc>().pedidosValue().dataAs<ResponseKorvelKdsPedidos>();
    if (!reply || !reply->pedidos)
        return result;
    const QDateTime local = QDateTime::currentDateTime();
    const QDateTime server = local.addSecs(offsetSeconds);
    for (const Pedidos& pedido : *reply->pedidos) {
        const std::int64_t id = pedido.kdsPedidoId->toInt();
        QQuickItem* card = app->find(qPrintable(QStringLiteral("cardKds_%1").arg(id)));
        QQuickItem* header = card ? testsupport::findItem(card, QStringLiteral("cardHeader")) : nullptr;
        if (!header)
            continue;
        ++result.cards;
        const QColor drawn = header->property("color").value<QColor>();
        const QColor expected = QColor::fromRgba(corFundo(pedido, painel, server));
        if (drawn != expected) {
            ++result.wrong;
            result.problems << QStringLiteral("%1: %2 instead of %3").arg(id).arg(drawn.name(), expected.name());
        }
        if (QColor::fromRgba(corFundo(pedido, painel, local)) != expected)
            ++result.clockShows;
    }
    return result;
}

} // namespace

class TestBackOfficeClock final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QQuickStyle::setStyle(QStringLiteral("Material")); }
    void init() { QVERIFY(testsupport::AppFixture::removeStore()); }

    void coloursFollowTheBackOfficeClock_data()
    {
        QTest::addColumn<qint64>("offset");
        QTest::newRow("back office ten minutes ahead") << qint64(600);
        QTest::newRow("back office ten minutes behind") << qint64(-600);
    }
    void coloursFollowTheBackOfficeClock()
    {
        QFETCH(qint64, offset);
        SimProcess sim(acceptance::simulatorExecutable());
        // Orders entered over the last three quarters of an hour: cards of every waiting stage, as
        // many as "Cozinha" shows at once (three columns, two rows).
        SimProcess::Options options;
        options.initialOrders = 6;
        options.clockOffsetSeconds = offset;
        QVERIFY2(sim.start(options), qPrintable(sim.output()));
        App app;
        QVERIFY(app.show());
        QVERIFY(app->waitForHome());
        // "Cozinha" polls every three seconds.
        QVERIFY(acceptance::install(*app, sim.port(), QStringLiteral("Cozinha"), kLocal));
        QTRY_COMPARE_WITH_TIMEOUT(acceptance::shownOrders(*app), acceptance::serverOrders(sim, kLocal), 15'000);

        // A few replies agree on the back office's clock.
        const HomeBloc& bloc = Modular::get<HomeBloc>();
        QTRY_VERIFY_WITH_TIMEOUT(std::abs(bloc.serverClock().offset().count() - offset * 1000) <= 2000, 30'000);

        // Colours change only as the display redraws (every poll); a card crossing a threshold
        // between two polls is put right by the next one.
        Colours colours;
        const bool right = QTest::qWaitFor(
            [&] {
                colours = compare(app, offset);
                return colours.cards > 0 && colours.wrong == 0;
            },
            15'000);
        QVERIFY2(right, qPrintable(colours.problems.join(", ")));
        QCOMPARE(colours.cards, int(acceptance::serverOrders(sim, kLocal).size()));
        // The display's own clock would have painted some of these cards otherwise.
        QVERIFY2(colours.clockShows > 0, "no card tells the two clocks apart: the case proves nothing");

        app.fixture.reset();
    }
};

KDS_TEST_MAIN(TestBackOfficeClock)
} // namespace test_back_office_clock
#include "test_back_office_clock.moc"
