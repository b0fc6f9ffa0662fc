// An expo display: the settings name several printing locations, and the screen shows every one of
// them, with a sale whose dishes go to several locations as one card. The real display against the
// simulator run as its own process.
#include "acceptance.h"

#include "app/shared/localstorage/local_storage_hive.h"

#include <QFont>
#include <QPointer>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

#include "support/test_main.h"

namespace test_expo {

using acceptance::App;
using testsupport::SimProcess;

namespace {

const QString kExpo = QStringLiteral("1,2,3");

void collect(QQuickItem* item, const QString& name, QList<QQuickItem*>& found)
{
    if (!item)
        return;
    if (item->objectName() == name)
        found.append(item);
    for (QQuickItem* child : item->childItems())
        collect(child, name, found);
}

QQuickItem* card(App& app, std::int64_t id)
{
    return app->find(qPrintable(QStringLiteral("cardKds_%1").arg(id)));
}

// The location labels over a card's lines, top to bottom.
QStringList labels(App& app, std::int64_t id)
{
    QList<QQuickItem*> found;
    collect(card(app, id), QStringLiteral("produtoEstacao"), found);
    std::sort(found.begin(), found.end(),
        [](QQuickItem* a, QQuickItem* b) { return a->mapToScene(QPointF()).y() < b->mapToScene(QPointF()).y(); });
    QStringList texts;
    for (QQuickItem* label : found) {
        if (label->isVisible())
            texts << label->property("text").toString();
    }
    return texts;
}

QString headerOf(App& app, std::int64_t id)
{
    QList<QQuickItem*> found;
    collect(card(app, id), QStringLiteral("cardIdentificacao"), found);
    return found.isEmpty() ? QString() : found.front()->property("sourceText").toString();
}

// What the card's finish button says.
QString buttonOf(App& app, std::int64_t id)
{
    QList<QQuickItem*> found;
    collect(card(app, id), QStringLiteral("finalizarText"), found);
    return found.isEmpty() ? QString() : found.front()->property("sourceText").toString();
}

// Pressed once the card has slid in: a cook cannot press a button still below the screen.
bool pressFinish(App& app, std::int64_t id)
{
    const QString name = QStringLiteral("finalizar_%1").arg(id);
    const QRectF screen(QPointF(), app->window()->size());
    const bool inView = QTest::qWaitFor(
        [&] {
            QQuickItem* button = app->find(qPrintable(name));
            return button && screen.contains(button->mapRectToScene(QRectF(0, 0, button->width(), button->height())));
        },
        5000);
    return inView && app->tap(qPrintable(name));
}

// Whether any card is sliding in now.
bool anySliding(App& app)
{
    QList<QQuickItem*> slides;
    collect(app->window()->contentItem(), QStringLiteral("entrySlide"), slides);
    return std::any_of(slides.begin(), slides.end(), [](QQuickItem* slide) { return slide->property("sliding").toBool(); });
}

int finishRequests(SimProcess& sim)
{
    (void)sim.state(); // reads what the process printed so far
    return int(sim.output().count(QStringLiteral("FinalizarPreparoPedido")));
}

// The first line of a location's order on the server.
std::int64_t firstLine(SimProcess& sim, const QString& locImpId, std::int64_t kdsPedidoId)
{
    const auto items = acceptance::itemsOf(sim, locImpId, kdsPedidoId);
    return items.empty() ? -1 : items.front().first;
}

} // namespace

class TestExpo final : public QObject {
    Q_OBJECT

private:
    QTemporaryDir _config;

    // The simulator without orders of its own; the display installed for locations 1, 2 and 3.
    static bool startSimulator(SimProcess& sim)
    {
        SimProcess::Options options;
        options.initialOrders = 0;
        return sim.start(options);
    }
    static bool startDisplay(SimProcess& sim, App& app, int cards)
    {
        return acceptance::installBeforehand(sim.port(), kExpo) && app.show() && app->waitForHome()
            && QTest::qWaitFor([&] { return acceptance::shownOrders(*app).size() == cards; }, 20'000);
    }

private slots:
    void initTestCase()
    {
        QQuickStyle::setStyle(QStringLiteral("Material"));
        QVERIFY(_config.isValid());
        qputenv("XDG_CONFIG_HOME", _config.path().toUtf8()); // the factory key layout
    }
    void init() { QVERIFY(testsupport::AppFixture::removeStore()); }

    // A sale at three locations is one card, its lines under their locations' labels; an order of
    // one location is a card of its own. A tap goes to the line's own location; a part finished
    // elsewhere leaves the card, the rest stays.
    void sharedOrdersMerge()
    {
        SimProcess sim(acceptance::simulatorExecutable());
        QVERIFY2(startSimulator(sim), qPrintable(sim.output()));
        const std::vector<std::int64_t> sale = sim.addSale({"1", "2", "3"});
        QCOMPARE(sale.size(), std::size_t(3));
        QVERIFY(sim.addOrder("3"));
        const QList<std::int64_t> atThree = acceptance::serverOrders(sim, "3");
        QCOMPARE(atThree.size(), 2);
        const std::int64_t own = atThree.back();

        App app;
        QVERIFY2(startDisplay(sim, app, 2), qPrintable(sim.output()));
        QCOMPARE(acceptance::shownOrders(*app), (QList<std::int64_t> {sale[0], own}));
        QTRY_COMPARE(labels(app, sale[0]), (QStringList {"Local 1", "Local 2", "Local 3"}));
        QVERIFY(labels(app, own).isEmpty());
        QVERIFY2(headerOf(app, sale[0]).contains(QStringLiteral("prontos")), qPrintable(headerOf(app, sale[0])));

        // A line of location 2, tapped on the shared card, moves on location 2's order.
        const std::int64_t line = firstLine(sim, "2", sale[1]);
        QVERIFY(line > 0);
        QVERIFY(acceptance::tapLine(*app, line));
        QTRY_COMPARE_WITH_TIMEOUT(sim.itemStatus("2", line), std::optional<int>(1), 10'000);
        QTRY_COMPARE(acceptance::shownStatus(*app, line), 1);

        // Location 1 finishes its part on another display: the card keeps the other two.
        QVERIFY(acceptance::finishElsewhere(sim.port(), sale[0], "1"));
        QTRY_COMPARE_WITH_TIMEOUT(labels(app, sale[0]), (QStringList {"Local 2", "Local 3"}), 15'000);
        QCOMPARE(acceptance::shownOrders(*app), (QList<std::int64_t> {sale[0], own}));
    }

    // "Finalizar" on a shared card: the first press with lines not ready only warns and sends
    // nothing; the second finishes the order at each of its locations, one request each, with that
    // location's ids (the simulator refuses a finish under another location). A location that
    // refuses keeps its part on the card, which says why.
    void expoBump()
    {
        SimProcess sim(acceptance::simulatorExecutable());
        QVERIFY2(startSimulator(sim), qPrintable(sim.output()));
        const std::vector<std::int64_t> sale = sim.addSale({"1", "2"});
        const std::vector<std::int64_t> refused = sim.addSale({"1", "3"});
        QCOMPARE(sale.size(), std::size_t(2));
        QCOMPARE(refused.size(), std::size_t(2));
        App app;
        QVERIFY2(startDisplay(sim, app, 2), qPrintable(sim.output()));

        const int before = finishRequests(sim);
        QVERIFY(pressFinish(app, sale[0]));
        QTRY_VERIFY2(buttonOf(app, sale[0]).contains(QStringLiteral("ainda em preparo — pressione de novo")),
            qPrintable(buttonOf(app, sale[0])));
        QTest::qWait(300);
        QCOMPARE(finishRequests(sim), before);

        QVERIFY(pressFinish(app, sale[0]));
        QTRY_VERIFY_WITH_TIMEOUT(!acceptance::serverOrders(sim, "1").contains(sale[0]), 10'000);
        QTRY_VERIFY_WITH_TIMEOUT(!acceptance::serverOrders(sim, "2").contains(sale[1]), 10'000);
        QCOMPARE(finishRequests(sim), before + 2);
        QTRY_VERIFY_WITH_TIMEOUT(!acceptance::shownOrders(*app).contains(sale[0]), 10'000);

        // Location 3 refuses every change now.
        QVERIFY(sim.setFault("refuse-changes@3"));
        QVERIFY(pressFinish(app, refused[0]));
        QTRY_VERIFY(buttonOf(app, refused[0]).contains(QStringLiteral("pressione de novo")));
        QVERIFY(pressFinish(app, refused[0]));
        QTRY_VERIFY_WITH_TIMEOUT(!acceptance::serverOrders(sim, "1").contains(refused[0]), 10'000);
        QTRY_VERIFY2_WITH_TIMEOUT(buttonOf(app, refused[0]).startsWith(QStringLiteral("Local 3: ")),
            qPrintable(buttonOf(app, refused[0])), 10'000);
        QVERIFY(acceptance::serverOrders(sim, "3").contains(refused[1]));
        // The card stays with location 3's part only.
        QTRY_COMPARE_WITH_TIMEOUT(labels(app, refused[0]), QStringList {"Local 3"}, 15'000);
        QVERIFY(acceptance::shownOrders(*app).contains(refused[0]));
    }

    // A display of one location becomes an expo when the settings screen saves a list, and the
    // display opens afresh on it.
    void settingsMakeAnExpo()
    {
        SimProcess sim(acceptance::simulatorExecutable());
        QVERIFY2(startSimulator(sim), qPrintable(sim.output()));
        const std::vector<std::int64_t> sale = sim.addSale({"1", "2"});
        QCOMPARE(sale.size(), std::size_t(2));
        App app;
        QVERIFY(acceptance::installBeforehand(sim.port(), "1") && app.show() && app->waitForHome());
        QTRY_COMPARE_WITH_TIMEOUT(acceptance::shownOrders(*app), QList<std::int64_t> {sale[0]}, 15'000);
        QVERIFY(labels(app, sale[0]).isEmpty());

        QVERIFY(acceptance::install(*app, sim.port(), "Cozinha", "1,2"));
        QTRY_COMPARE_WITH_TIMEOUT(labels(app, sale[0]), (QStringList {"Local 1", "Local 2"}), 20'000);
        QCOMPARE(acceptance::shownOrders(*app), QList<std::int64_t> {sale[0]});
    }

    // One location stops answering: its lines say so with the time of its last answer, and the
    // other locations go on; once it answers again the mark goes.
    void oneLocationDown()
    {
        SimProcess sim(acceptance::simulatorExecutable());
        QVERIFY2(startSimulator(sim), qPrintable(sim.output()));
        const std::vector<std::int64_t> sale = sim.addSale({"1", "2"});
        QCOMPARE(sale.size(), std::size_t(2));
        App app;
        QVERIFY2(startDisplay(sim, app, 1), qPrintable(sim.output()));
        QTRY_COMPARE(labels(app, sale[0]), (QStringList {"Local 1", "Local 2"}));

        QVERIFY(sim.setFault("http500@2"));
        QTRY_VERIFY_WITH_TIMEOUT(labels(app, sale[0]).size() == 2 &&
                labels(app, sale[0]).at(1).startsWith(QStringLiteral("Local 2 · sem resposta desde ")),
            15'000);
        QCOMPARE(labels(app, sale[0]).at(0), QStringLiteral("Local 1"));
        // No banner: the kitchen is not cut off.
        QQuickItem* banner = app->find("outageBanner");
        QVERIFY(!banner || !banner->isVisible());

        // Location 1 goes on.
        QVERIFY(sim.addOrder("1"));
        const std::int64_t added = acceptance::serverOrders(sim, "1").back();
        QTRY_VERIFY_WITH_TIMEOUT(acceptance::shownOrders(*app).contains(added), 15'000);

        QVERIFY(sim.setFault("none"));
        QTRY_COMPARE_WITH_TIMEOUT(labels(app, sale[0]), (QStringList {"Local 1", "Local 2"}), 15'000);
    }

    // A sale shown by location 2 alone (location 1 down from the start) becomes shared when
    // location 1 answers again with its part: the card stays the one the cook selected, in its
    // place, without sliding in again, and the bump key finishes that sale at both locations, not
    // the order after it.
    void saleBecomesSharedUnderTheSelection()
    {
        SimProcess sim(acceptance::simulatorExecutable());
        QVERIFY2(startSimulator(sim), qPrintable(sim.output()));
        const std::vector<std::int64_t> sale = sim.addSale({"1", "2"});
        QCOMPARE(sale.size(), std::size_t(2));
        QVERIFY(sim.addOrder("3"));
        const std::int64_t next = acceptance::serverOrders(sim, "3").back();
        QVERIFY(sim.setFault("http500@1"));

        App app;
        QVERIFY2(startDisplay(sim, app, 2), qPrintable(sim.output()));
        QCOMPARE(acceptance::shownOrders(*app), (QList<std::int64_t> {sale[1], next}));
        app->window()->requestActivate();
        QTest::keyClick(app->window(), Qt::Key_1);
        QTRY_COMPARE(acceptance::selectedOrder(*app), sale[1]);
        // Slid in by now; the same card must stay.
        QTRY_VERIFY_WITH_TIMEOUT(!anySliding(app), 5000);
        const QPointer<QQuickItem> before = card(app, sale[1]);
        QVERIFY(before);

        QVERIFY(sim.setFault("none"));
        QTRY_COMPARE_WITH_TIMEOUT(labels(app, sale[1]), (QStringList {"Local 1", "Local 2"}), 15'000);
        QCOMPARE(acceptance::shownOrders(*app), (QList<std::int64_t> {sale[1], next}));
        QCOMPARE(acceptance::selectedOrder(*app), sale[1]);
        QCOMPARE(card(app, sale[1]), before.data());
        QVERIFY(!anySliding(app));

        // Lines not ready: the first bump warns, the second finishes the sale at both locations.
        QTest::keyClick(app->window(), Qt::Key_Return);
        QTRY_VERIFY(buttonOf(app, sale[1]).contains(QStringLiteral("pressione de novo")));
        QTest::keyClick(app->window(), Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(!acceptance::serverOrders(sim, "1").contains(sale[0]), 10'000);
        QTRY_VERIFY_WITH_TIMEOUT(!acceptance::serverOrders(sim, "2").contains(sale[1]), 10'000);
        QCOMPARE(acceptance::serverOrders(sim, "3"), QList<std::int64_t> {next});
        QTRY_COMPARE_WITH_TIMEOUT(acceptance::shownOrders(*app), QList<std::int64_t> {next}, 10'000);
    }

    // A location that goes down with no orders on screen is named in the stations' strip, which
    // lies over the grid side without covering a card, and goes when it answers again.
    void silentLocationInTheStrip()
    {
        SimProcess sim(acceptance::simulatorExecutable());
        QVERIFY2(startSimulator(sim), qPrintable(sim.output()));
        const std::vector<std::int64_t> sale = sim.addSale({"1", "2"});
        QCOMPARE(sale.size(), std::size_t(2));
        App app;
        QVERIFY2(startDisplay(sim, app, 1), qPrintable(sim.output()));
        QQuickItem* strip = app->find("stationStrip");
        QVERIFY(!strip || !strip->isVisible());

        QVERIFY(sim.setFault("http500@3"));
        QTRY_VERIFY_WITH_TIMEOUT((strip = app->find("stationStrip")) && strip->isVisible(), 15'000);
        QList<QQuickItem*> found;
        collect(strip, QStringLiteral("stationStateText"), found);
        QStringList texts;
        for (QQuickItem* text : found)
            texts << text->property("text").toString();
        QCOMPARE(texts.size(), 3);
        QVERIFY2(texts.at(2).startsWith(QStringLiteral("Local 3 · sem resposta desde ")), qPrintable(texts.join('|')));
        // Readable from across a kitchen, and over no card.
        QVERIFY(found.at(2)->property("font").value<QFont>().pixelSize() >= 20);
        const QRectF stripArea = strip->mapRectToScene(QRectF(0, 0, strip->width(), strip->height()));
        QQuickItem* shown = card(app, sale[0]);
        QVERIFY(shown);
        QTRY_VERIFY(!stripArea.intersects(shown->mapRectToScene(QRectF(0, 0, shown->width(), shown->height()))));
        // No banner: the kitchen is not cut off.
        QQuickItem* banner = app->find("outageBanner");
        QVERIFY(!banner || !banner->isVisible());

        QVERIFY(sim.setFault("none"));
        QTRY_VERIFY_WITH_TIMEOUT(!strip->isVisible(), 15'000);
    }
};

KDS_TEST_MAIN(TestExpo)
} // namespace test_expo
#include "test_expo.moc"
