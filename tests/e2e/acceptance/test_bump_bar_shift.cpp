// A shift worked with a bump bar only: every gesture is a key event, none a pointer, on an
// installed display against the simulator run as its own process.
#include "acceptance.h"

#include "app/modules/home/presenter/keyboard/bump_bar.h"
#include "app/shared/localstorage/local_storage_hive.h"

#include "sim_configurations.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <nlohmann/json.hpp>

using acceptance::App;
using testsupport::SimProcess;

namespace {

const QString kLocal = QStringLiteral("1");

// What the installer saved on the settings screen, written before the display starts.
bool installBeforehand(quint16 port)
{
    LocalStorageHive store;
    if (!QTest::qWaitFor([&] { return store.isOpen(); }))
        return false;
    const auto configuration = sim::configurationText("Cozinha");
    if (!configuration)
        return false;
    const QList<QPair<QString, QString>> values{{"ip", "127.0.0.1"},
                                                {"porta", QString::number(port)},
                                                {"descricaoConfiguracao", "Cozinha"},
                                                {"locImpId", kLocal},
                                                {"conteudoConfiguracao", QString::fromStdString(*configuration)}};
    for (const auto& [key, value] : values)
        store.put(key, value);
    store.flush();
    return true;
}

std::vector<std::pair<std::int64_t, int>> itemsOf(SimProcess& sim, std::int64_t kdsPedidoId)
{
    std::vector<std::pair<std::int64_t, int>> items;
    for (const auto& pedido : sim.pedidos(kLocal)) {
        if (pedido.value("KDSPedidoId", std::int64_t(0)) != kdsPedidoId)
            continue;
        for (const auto& item : pedido["ItensPedido"])
            items.emplace_back(item.value("KDSItemId", std::int64_t(0)), item.value("Status", -1));
    }
    return items;
}

QQuickItem* childNamed(QQuickItem* root, const QString& name)
{
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    for (QQuickItem* item : root->childItems()) {
        if (QQuickItem* found = childNamed(item, name))
            return found;
    }
    return nullptr;
}

// The order whose card wears the selection outline on screen; -1 for none.
std::int64_t selectedOrder(testsupport::AppFixture& app)
{
    auto* keys = qobject_cast<BumpBar*>(app.find("bumpBar"));
    if (!keys || keys->selectedRow() < 0)
        return -1;
    QQuickItem* cell = app.find(qPrintable(QStringLiteral("pedidoCell_%1").arg(keys->selectedRow())));
    QQuickItem* outline = childNamed(cell, QStringLiteral("selectionOutline"));
    QQuickItem* card = cell ? cell->property("card").value<QQuickItem*>() : nullptr;
    if (!outline || !outline->isVisible() || !card)
        return -1;
    return card->objectName().mid(int(qstrlen("cardKds_"))).toLongLong();
}

// The finish and line requests the simulator has logged so far.
int actionsSent(SimProcess& sim)
{
    (void)sim.state(); // reads what the process printed so far
    return int(sim.output().count(QStringLiteral("FinalizarPreparoPedido")) +
               sim.output().count(QStringLiteral("AlterarStatusPreparoItemPedido")));
}

// Another display of the kitchen finishes the order: the back office drops it from every list.
bool finishElsewhere(quint16 port, std::int64_t kdsPedidoId)
{
    QNetworkAccessManager network;
    QNetworkRequest request(
        QUrl(QStringLiteral("http://127.0.0.1:%1/datasnap/rest/TServerMethods/KorvelKDSFinalizarPreparoPedido").arg(port)));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    const QByteArray body = QStringLiteral(R"({"KDSPedidoId": %1, "LocImpId": "%2"})").arg(kdsPedidoId).arg(kLocal).toUtf8();
    QNetworkReply* reply = network.post(request, body);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    const auto answer = nlohmann::json::parse(reply->readAll().toStdString(), nullptr, false);
    const bool carriedOut = reply->error() == QNetworkReply::NoError && answer.is_object() &&
                            answer.value("CodigoRetorno", 0) == 1;
    reply->deleteLater();
    return carriedOut;
}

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
    void init() { QVERIFY(testsupport::AppFixture::removeStore()); }

    void aShiftOnTheBumpBar()
    {
        SimProcess sim(acceptance::simulatorExecutable());
        SimProcess::Options options;
        options.initialOrders = 4;
        QVERIFY2(sim.start(options), qPrintable(sim.output()));
        QVERIFY(installBeforehand(sim.port()));
        App app;
        QVERIFY(app.show());
        QVERIFY(app->waitForHome());
        QTRY_VERIFY_WITH_TIMEOUT(!acceptance::serverOrders(sim, kLocal).isEmpty(), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(acceptance::shownOrders(*app), acceptance::serverOrders(sim, kLocal), 15'000);
        auto* keys = qobject_cast<BumpBar*>(app->find("bumpBar"));
        QVERIFY(keys);
        app->window()->requestActivate();
        QTRY_VERIFY(keys->hasActiveFocus());
        QCOMPARE(selectedOrder(*app), -1);

        // The first card by its number, finished with the bump key.
        const QList<std::int64_t> atStart = acceptance::serverOrders(sim, kLocal);
        key(app, Qt::Key_1);
        QTRY_COMPARE(selectedOrder(*app), atStart[0]);
        key(app, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(!acceptance::serverOrders(sim, kLocal).contains(atStart[0]), 10'000);
        QTRY_VERIFY_WITH_TIMEOUT(!acceptance::shownOrders(*app).contains(atStart[0]), 10'000);
        // The selection went on to the order that followed.
        QTRY_COMPARE(selectedOrder(*app), atStart[1]);

        // Every line of that order made ready with the line keys; the last one closes it.
        const auto items = itemsOf(sim, atStart[1]);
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
        const std::int64_t selected = selectedOrder(*app);
        QVERIFY(selected >= 0);
        QVERIFY(sim.addOrder(kLocal));
        const std::int64_t arrived = acceptance::serverOrders(sim, kLocal).back();
        QTRY_VERIFY_WITH_TIMEOUT(acceptance::shownOrders(*app).contains(arrived), 12'000);
        QCOMPARE(selectedOrder(*app), selected);

        // End goes to it; the keypad's minus shows the two orders that left, without asking the
        // server for anything; Escape closes it.
        key(app, Qt::Key_End);
        QTRY_COMPARE(selectedOrder(*app), arrived);
        const int actions = actionsSent(sim);
        key(app, Qt::Key_Minus, Qt::KeypadModifier);
        QTRY_VERIFY(app->find("recallEntry_1"));
        QVERIFY(!app->find("recallEntry_2"));
        key(app, Qt::Key_Return); // the view covers the grid: nothing is finished
        key(app, Qt::Key_Plus);
        key(app, Qt::Key_Escape);
        QTRY_VERIFY(!app->find("recallPanel"));
        QTest::qWait(300); // a request sent by those keys would have reached the simulator
        QCOMPARE(actionsSent(sim), actions);
        QVERIFY(acceptance::serverOrders(sim, kLocal).contains(arrived));

        // Home, then the new order finished from the end of the grid with the left Ctrl of the bar.
        key(app, Qt::Key_Home);
        QTRY_COMPARE(selectedOrder(*app), acceptance::shownOrders(*app).front());
        key(app, Qt::Key_End);
        QTRY_COMPARE(selectedOrder(*app), arrived);
        key(app, Qt::Key_Control);
        QTRY_VERIFY_WITH_TIMEOUT(!acceptance::serverOrders(sim, kLocal).contains(arrived), 10'000);
        QTRY_COMPARE_WITH_TIMEOUT(acceptance::shownOrders(*app), acceptance::serverOrders(sim, kLocal), 12'000);
    }

    // Orders leave at the start, in the middle and at the end of the grid (finished at another
    // display) while a card further on is selected, and the back office goes down for a while: the
    // bump finishes the selected order, and nothing while the grid is not on screen.
    void theBumpLandsOnTheSelectedOrder()
    {
        SimProcess sim(acceptance::simulatorExecutable());
        SimProcess::Options options;
        options.initialOrders = 6;
        QVERIFY2(sim.start(options), qPrintable(sim.output()));
        QVERIFY(installBeforehand(sim.port()));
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
        key(app, Qt::Key_5);
        const std::int64_t chosen = atStart[4];
        QTRY_COMPARE(selectedOrder(*app), chosen);
        // The first, a middle one and the last go elsewhere, one poll at a time.
        for (const std::int64_t gone : {atStart[0], atStart[2], atStart[5]}) {
            QVERIFY(finishElsewhere(sim.port(), gone));
            QTRY_VERIFY_WITH_TIMEOUT(!acceptance::shownOrders(*app).contains(gone), 15'000);
            QTRY_COMPARE(selectedOrder(*app), chosen);
        }

        // The back office answers every request with an error: the display shows the error text,
        // and the bump key, the line key and the moves do nothing.
        QVERIFY(sim.setFault(QStringLiteral("http500")));
        QQuickItem* error = app->find("homeError");
        QVERIFY(error);
        QTRY_VERIFY_WITH_TIMEOUT(error->isVisible(), 15'000);
        const int actions = actionsSent(sim);
        for (const int pressed : {int(Qt::Key_Return), int(Qt::Key_Plus), int(Qt::Key_Plus), int(Qt::Key_Home)})
            key(app, pressed);
        key(app, Qt::Key_Control);
        QTest::qWait(300); // a request sent by those keys would have reached the simulator
        QCOMPARE(actionsSent(sim), actions);

        // Back again: the same order is still selected, and the bump finishes it and nothing else.
        QVERIFY(sim.setFault(QStringLiteral("none")));
        QTRY_VERIFY_WITH_TIMEOUT(!error->isVisible(), 15'000);
        QTRY_COMPARE(selectedOrder(*app), chosen);
        const QList<std::int64_t> before = acceptance::serverOrders(sim, kLocal);
        key(app, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(!acceptance::serverOrders(sim, kLocal).contains(chosen), 10'000);
        QList<std::int64_t> expected = before;
        expected.removeOne(chosen);
        QCOMPARE(acceptance::serverOrders(sim, kLocal), expected);
        QCOMPARE(int(sim.output().count(QStringLiteral("FinalizarPreparoPedido"))), 1 + 3);
    }
};

QTEST_MAIN(TestBumpBarShift)
#include "test_bump_bar_shift.moc"
