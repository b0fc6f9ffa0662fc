// A store's kitchen display from its first start: the welcome, the installation against the back
// office, a restart, and a configuration the back office got wrong.
#include "acceptance.h"

#include "app/app_bloc.h"
#include "app/modules/home/presenter/home_page.h"
#include "app/shared/components/notice_host.h"
#include "framework/modular.h"
#include "support/test_support.h"

#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include "support/test_main.h"

namespace test_installation {

using acceptance::App;
using testsupport::SimProcess;

namespace {

// Runs the real display through its first start, an installation, a restart and a rejected
// configuration, one scenario per test slot. Each slot starts from a removed store, so any setting
// it reads back was saved within that slot. Where a back office is needed, the simulator starts
// first, because its port goes into the settings form. Expected orders are read from the simulator
// and compared with the cards on screen, with timeouts because the display takes time to catch up.
// The restart scenarios close one App in an inner block and open a second on the same store.
const QString kWelcome =
    QStringLiteral("Bem-vindo ao Korvel KDS, para começar a usar configure o sistema clicando no canto inferior direito!");

// The colours a "Teste" card header may take for an order's origin: within time, attention, late.
QStringList testeHeaderColours(const std::string& origem)
{
    // The colours are in lower case because QColor::name() returns lower-case "#rrggbb" and the
    // caller's contains() is case-sensitive.
    if (origem == "M")
        return {"#43a047", "#ffb300", "#e53935"};
    if (origem == "A")
        return {"#1e88e5", "#fb8c00", "#c62828"};
    if (origem == "E")
        return {"#8e24aa", "#fdd835", "#b71c1c"};
    // Any other origin ends here, as does an order with no "Origem" key, for which the caller
    // passes an empty string.
    return {"#546e7a", "#ffa000", "#d32f2f"};
}

// Returns null when the home page is not in the scene or holds no such state, so callers check the
// pointer before using it.
HomePageState* homeState(App& app)
{
    QQuickItem* page = app->find("homePage");
    return page ? page->findChild<HomePageState*>() : nullptr;
}

} // namespace

class TestInstallation final : public QObject {
    Q_OBJECT

private slots:
    // Qt Quick Controls takes its style before the first QML that uses the controls is loaded, so
    // this is set once, ahead of any App.
    void initTestCase() { QQuickStyle::setStyle(QStringLiteral("Material")); }
    // Runs before each slot, not between the two Apps of one slot; the restart scenarios depend on
    // the store surviving there.
    void init() { QVERIFY(testsupport::AppFixture::removeStore()); }

    void firstStartWelcomesAndPointsToTheSettings()
    {
        App app;
        QVERIFY(app.show());
        // The loading screen: the logo, pulsing.
        QQuickItem* logo = app->find("korvelLogoLoading");
        QVERIFY(logo && logo->isVisible());
        const qreal firstScale = logo->scale();
        QTRY_VERIFY(logo->scale() != firstScale);

        QVERIFY(app->waitForHome());
        QTRY_VERIFY_WITH_TIMEOUT(app->find("homeErrorText") && app->find("homeErrorText")->isVisible(), 15'000);
        QCOMPARE(app->textOf("homeErrorText"), kWelcome);
        // The settings button the text points to sits in the bottom-right corner.
        QQuickItem* gear = app->find("settingsButton");
        QVERIFY(gear && gear->isVisible());
        // The item's own width and height map to its bottom-right corner in the scene, so the two
        // differences below are its margins. In a window 1280 wide, a corner at x 1268 leaves 12
        // and passes.
        const QPointF corner = gear->mapToScene(QPointF(gear->width(), gear->height()));
        QVERIFY(app->window()->width() - corner.x() < 20);
        QVERIFY(app->window()->height() - corner.y() < 20);
    }

    void installationAppliesTheServersConfiguration()
    {
        SimProcess sim(acceptance::simulatorExecutable());
        QVERIFY2(sim.start({}), qPrintable(sim.output()));
        // Tops up to three orders, however many the simulator starts with. A failed addOrder
        // leaves the slot through QVERIFY, so the loop cannot spin.
        while (sim.pedidos(QStringLiteral("1")).size() < 3)
            QVERIFY(sim.addOrder(QStringLiteral("1")));

        App app;
        QVERIFY(app.show());
        QVERIFY(app->waitForHome());
        QVERIFY(acceptance::install(*app, sim.port(), QStringLiteral("Teste"), QStringLiteral("1")));

        // Orders of printing location 1, and only those, in the server's order.
        const QList<std::int64_t> expected = acceptance::serverOrders(sim, QStringLiteral("1"));
        QTRY_COMPARE_WITH_TIMEOUT(acceptance::shownOrders(*app), expected, 15'000);

        // Four columns: the first four cards share a row, left to right, the fifth starts the next.
        HomePageState* state = homeState(app);
        QVERIFY(state);
        QCOMPARE(state->columns(), 4);
        // A fifth order is needed to see the grid wrap after four columns.
        while (sim.pedidos(QStringLiteral("1")).size() < 5)
            QVERIFY(sim.addOrder(QStringLiteral("1")));
        // Both sides are evaluated again on each try, so the display is compared with the server's
        // current list.
        QTRY_COMPARE_WITH_TIMEOUT(acceptance::shownOrders(*app), acceptance::serverOrders(sim, QStringLiteral("1")), 15'000);
        // Scene coordinates make cards comparable whatever their parents. A missing card gives
        // (-1, -1); two missing neighbours then have equal x and fail the left-to-right check.
        auto topLeft = [&app](std::int64_t id) {
            QQuickItem* card = app->find(qPrintable(QStringLiteral("cardKds_%1").arg(id)));
            return card ? card->mapToScene(QPointF()) : QPointF(-1, -1);
        };
        // Checked once the newest card has slid into place.
        auto fourColumns = [&] {
            const QList<std::int64_t> shown = acceptance::shownOrders(*app);
            // Guards shown[4] below while the fifth card has not arrived.
            if (shown.size() < 5)
                return false;
            for (int i = 1; i < 4; ++i) {
                if (topLeft(shown[i]).y() != topLeft(shown[0]).y() || topLeft(shown[i]).x() <= topLeft(shown[i - 1]).x())
                    return false;
            }
            // Positions are compared exactly, so a card still sliding gives false and the check is
            // retried. Cards at x 0, 300, 600 and 900 on one y pass once the fifth is at x 0 on a
            // greater y.
            return topLeft(shown[4]).y() > topLeft(shown[0]).y() && topLeft(shown[4]).x() == topLeft(shown[0]).x();
        };
        QTRY_VERIFY(fourColumns());

        // Header colours come from the configuration, by the order's origin.
        for (const auto& pedido : sim.pedidos(QStringLiteral("1"))) {
            const std::int64_t id = pedido["KDSPedidoId"];
            QQuickItem* card = app->find(qPrintable(QStringLiteral("cardKds_%1").arg(id)));
            QVERIFY(card);
            QQuickItem* header = testsupport::findItem(card, QStringLiteral("cardHeader"));
            QVERIFY(header);
            const QString colour = header->property("color").value<QColor>().name();
            // Any of the origin's three colours will do, because which one applies depends on the
            // order's age, which this test does not fix.
            QVERIFY2(testeHeaderColours(pedido.value("Origem", std::string())).contains(colour), qPrintable(colour));
        }

        // The scoreboard, one row per product the server lists for the location.
        QQuickItem* placar = app->find("placarColumn");
        QVERIFY(placar && placar->isVisible());
        // Stays null if no location matches, and a null json counts as empty, so the check after
        // the loop catches that too.
        nlohmann::json placarLines;
        // Held in a local because the loop below walks a part of it; a temporary could be
        // destroyed before the loop ends.
        const nlohmann::json snapshot = sim.state();
        for (const auto& local : snapshot["Locais"]) {
            if (local["LocImpId"] == "1")
                placarLines = local["ProdutosPlacar"];
        }
        QVERIFY(!placarLines.empty());
        QTRY_COMPARE_WITH_TIMEOUT(placar->property("rowCount").toInt(), int(placarLines.size()), 15'000);
    }

    void restartKeepsTheSettingsAndPollsTheSavedServer()
    {
        SimProcess sim(acceptance::simulatorExecutable());
        QVERIFY2(sim.start({}), qPrintable(sim.output()));
        {
            // The block destroys this App before the next one starts, leaving the store to carry
            // the settings over.
            App app;
            QVERIFY(app.show());
            QVERIFY(app->waitForHome());
            QVERIFY(acceptance::install(*app, sim.port(), QStringLiteral("Teste"), QStringLiteral("2")));
        }
        // Counted after the first display has gone, so a higher count later comes from the second
        // one's polls.
        const int requestsBefore = acceptance::ordersRequests(sim);

        App again;
        QVERIFY(again.show());
        QVERIFY(again->waitForHome());
        QCOMPARE(again->stored("ip"), QString("127.0.0.1"));
        QCOMPARE(again->stored("porta"), QString::number(sim.port()));
        QCOMPARE(again->stored("descricaoConfiguracao"), QString("Teste"));
        QCOMPARE(again->stored("locImpId"), QString("2"));
        // The stored configuration is in force from the start.
        auto& appBloc = Modular::get<AppBloc>();
        QCOMPARE(appBloc.painelPedidos1().qtdColunasPanelPedidos, std::optional<std::int64_t>(4));
        QVERIFY(appBloc.placar() && appBloc.placar()->usarPlacar == QStringLiteral("S"));
        // The first poll reaches the saved server and shows location 2.
        QTRY_VERIFY_WITH_TIMEOUT(acceptance::ordersRequests(sim) > requestsBefore, 10'000);
        const QList<std::int64_t> expected = acceptance::serverOrders(sim, QStringLiteral("2"));
        QTRY_COMPARE_WITH_TIMEOUT(acceptance::shownOrders(*again), expected, 10'000);
    }

    void badConfigurationFromTheServerChangesNothing()
    {
        SimProcess sim(acceptance::simulatorExecutable());
        QVERIFY2(sim.start({}), qPrintable(sim.output()));
        // Declared outside the block so that it outlives the first App and can be compared with
        // what the second reads.
        QString storedConfiguration;
        {
            App app;
            QVERIFY(app.show());
            QVERIFY(app->waitForHome());
            QVERIFY(acceptance::install(*app, sim.port(), QStringLiteral("Teste"), QStringLiteral("1")));
            storedConfiguration = app->stored("conteudoConfiguracao");
            QVERIFY(!storedConfiguration.isEmpty());
            // A notice left from the installation must be gone first, so that the single one
            // counted below belongs to the bad save.
            QTRY_VERIFY(!app->notices()->showing());

            QVERIFY(acceptance::openSettings(*app));
            // Connected before the save, since a spy records only signals emitted after it is
            // created. Argument 0 is the notice's kind and argument 1 its text.
            QSignalSpy shown(app->notices(), &NoticeHost::shown);
            QVERIFY(acceptance::fillAndSave(*app, sim.port(), QStringLiteral("Defeituosa"), QStringLiteral("1")));
            QTRY_COMPARE_WITH_TIMEOUT(shown.count(), 1, 15'000);
            QCOMPARE(shown.first().at(0).value<NoticeHost::Kind>(), NoticeHost::Kind::Error);
            QVERIFY(!shown.first().at(1).toString().isEmpty());
            // The rejected save leaves the cook on the settings page, with the stored content and
            // description still those of "Teste".
            QCOMPARE(app->path(), QString("/configuracoes"));
            QCOMPARE(app->stored("conteudoConfiguracao"), storedConfiguration);
            QCOMPARE(app->stored("descricaoConfiguracao"), QString("Teste"));

            // Back on the display, the look is the one it had.
            QVERIFY(app->tap("cancelarButton"));
            QTRY_COMPARE(app->path(), QString("/home/"));
            auto& appBloc = Modular::get<AppBloc>();
            QCOMPARE(appBloc.painelPedidos1().qtdColunasPanelPedidos, std::optional<std::int64_t>(4));
            QTRY_VERIFY(app->find("placarColumn") && app->find("placarColumn")->isVisible());
        }

        // The next start reads the good configuration.
        App again;
        QVERIFY(again.show());
        QVERIFY(again->waitForHome());
        QCOMPARE(again->stored("conteudoConfiguracao"), storedConfiguration);
        QCOMPARE(Modular::get<AppBloc>().painelPedidos1().qtdColunasPanelPedidos, std::optional<std::int64_t>(4));
        const QList<std::int64_t> expected = acceptance::serverOrders(sim, QStringLiteral("1"));
        QTRY_COMPARE_WITH_TIMEOUT(acceptance::shownOrders(*again), expected, 10'000);
    }
};

KDS_TEST_MAIN(TestInstallation)
} // namespace test_installation
#include "test_installation.moc"
