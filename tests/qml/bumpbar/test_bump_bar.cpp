// The kitchen display worked with a bump bar: real key events on the real home screen, against a
// loopback back office that records every request.
#include "home_fixture.h"

#include "app/app_bloc.h"
#include "app/history/history_store.h"
#include "app/shared/localstorage/local_storage_hive.h"
#include "app/modules/configuracoes/domain/entities/display_configuration.h"
#include "app/modules/home/presenter/board/home_bloc.h"
#include "app/modules/home/presenter/home_page.h"
#include "app/modules/home/presenter/keyboard/bump_bar.h"
#include "app/modules/home/presenter/recall/finished_orders.h"
#include "app/shared/response_state.h"
#include "framework/modular.h"
#include "framework/router.h"
#include "support/qml_harness.h"
#include "support/test_http_server.h"
#include "support/test_support.h"

#include "sim_generator.h"

#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QPointer>
#include <QQuickItem>
#include <QQuickStyle>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <nlohmann/json.hpp>

using testsupport::CannedReply;
using testsupport::TestHttpServer;

namespace {

// Three columns and two rows of cards: six on a screen.
const QString kPainel = QStringLiteral(
    R"({"TempoEntreAtualizacoes": 3600, "UsarSomNovoPedido": "N", "QtdColunasPanelPedidos": 3, "QtdLinhasPanelPedidos": 2})");
const QByteArray kAccepted = R"({"CodigoRetorno": 1, "Mensagem": "OK"})";
const QByteArray kRefused = R"({"CodigoRetorno": 0, "Mensagem": "Recusado"})";

QByteArray ordersReply(int count, unsigned seed = 11)
{
    return QByteArray::fromStdString(sim::generateOrdersReplyText(count, 3, seed));
}

QList<qint64> idsOf(const QByteArray& reply)
{
    QList<qint64> ids;
    const auto json = nlohmann::json::parse(reply.toStdString());
    for (const auto& pedido : json.at("Pedidos"))
        ids.append(pedido["KDSPedidoId"].get<qint64>());
    return ids;
}

QByteArray without(const QByteArray& reply, const QList<qint64>& gone)
{
    auto json = nlohmann::ordered_json::parse(reply.toStdString());
    auto& pedidos = json["Pedidos"];
    for (auto it = pedidos.begin(); it != pedidos.end();) {
        if (gone.contains((*it)["KDSPedidoId"].get<qint64>()))
            it = pedidos.erase(it);
        else
            ++it;
    }
    return QByteArray::fromStdString(json.dump());
}

// The reply with exactly the orders `kept`, in that order.
QByteArray only(const QByteArray& reply, const QList<qint64>& kept)
{
    auto json = nlohmann::ordered_json::parse(reply.toStdString());
    auto listed = nlohmann::ordered_json::array();
    for (const qint64 id : kept) {
        for (const auto& pedido : json["Pedidos"]) {
            if (pedido["KDSPedidoId"].get<qint64>() == id)
                listed.push_back(pedido);
        }
    }
    json["Pedidos"] = std::move(listed);
    return QByteArray::fromStdString(json.dump());
}

// One home screen on the test server; the first request it makes is answered with `orders`.
struct BarDisplay {
    CountingSoundPlayer* player = nullptr;
    std::unique_ptr<testsupport::QmlHarness> harness;
    HomePageState* state = nullptr;
    HomeBloc* bloc = nullptr;
    BumpBar* keys = nullptr;
    QQuickItem* page = nullptr;

    ~BarDisplay() { harness.reset(); }

    [[nodiscard]] QQuickWindow* window() const { return &harness->window(); }
    [[nodiscard]] QQuickItem* find(const QString& name) const { return harness->find(name); }
    [[nodiscard]] QQuickItem* cell(int row) const { return find(QStringLiteral("pedidoCell_%1").arg(row)); }
    // The card in the cell at `row`; none until the grid has laid that cell out, a frame or so after
    // the orders arrive.
    [[nodiscard]] QQuickItem* cardAt(int row) const
    {
        QQuickItem* at = cell(row);
        return at ? at->property("card").value<QQuickItem*>() : nullptr;
    }

    // True once `item` is drawn inside the window: the page rises into place after the orders
    // arrive, and a finger cannot touch what is still below the screen (a tap there missed its
    // line under the sanitizers, where the page rises slower against the test).
    [[nodiscard]] bool inWindow(const QQuickItem* item) const
    {
        if (!item)
            return false;
        const QRectF rect = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        return QRectF(QPointF(), QSizeF(window()->size())).contains(rect);
    }

    [[nodiscard]] static QQuickItem* child(QQuickItem* root, const QString& name)
    {
        if (!root)
            return nullptr;
        if (root->objectName() == name)
            return root;
        for (QQuickItem* item : root->childItems()) {
            if (QQuickItem* found = child(item, name))
                return found;
        }
        return nullptr;
    }

    // The first product line under `root`, in drawing order.
    [[nodiscard]] static QQuickItem* firstTile(QQuickItem* root)
    {
        if (!root)
            return nullptr;
        if (root->objectName().startsWith(QLatin1String("produtoTile_")))
            return root;
        for (QQuickItem* item : root->childItems()) {
            if (QQuickItem* found = firstTile(item))
                return found;
        }
        return nullptr;
    }

    // No finish or line change of this display is waiting for the server.
    [[nodiscard]] bool settled() const
    {
        const auto idle = [](const std::optional<ResponseState>& state) {
            return !state || state->status() != ResponseState::Status::LOADING;
        };
        for (int row = 0; row < state->pedidos()->count(); ++row) {
            QQuickItem* card = cardAt(row);
            if (card && card->property("busy").toBool())
                return false;
        }
        return idle(bloc->finalizarPedidoStream().value()) && idle(bloc->alterarStatusStream().value());
    }

    // The order whose card the cell at `row` shows.
    [[nodiscard]] qint64 orderAt(int row) const
    {
        QQuickItem* card = cardAt(row);
        return card ? card->objectName().mid(int(qstrlen("cardKds_"))).toLongLong() : -1;
    }

    // The rows whose cells wear the selection outline.
    [[nodiscard]] QList<int> outlined() const
    {
        QList<int> rows;
        for (int row = 0; row < state->pedidos()->count(); ++row) {
            QQuickItem* outline = child(cell(row), QStringLiteral("selectionOutline"));
            if (outline && outline->isVisible())
                rows.append(row);
        }
        return rows;
    }

    // The position numbers the cells show, by row; 0 where none is shown or the cell is not made.
    [[nodiscard]] QList<int> numbers() const
    {
        QList<int> shown;
        for (int row = 0; row < state->pedidos()->count(); ++row) {
            QQuickItem* number = child(cell(row), QStringLiteral("positionNumber"));
            shown.append(number && number->isVisible() ? cell(row)->property("positionNumber").toInt() : 0);
        }
        return shown;
    }

    // True when the cell is drawn inside the grid's visible area.
    [[nodiscard]] bool onScreen(int row) const
    {
        QQuickItem* grid = find(QStringLiteral("pedidosGrid"));
        QQuickItem* at = cell(row);
        if (!grid || !at)
            return false;
        const QRectF area = grid->mapRectToScene(QRectF(0, 0, grid->width(), grid->height()));
        const QRectF rect = at->mapRectToScene(QRectF(0, 0, at->width(), at->height()));
        return area.contains(rect.center());
    }

    void send(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers = {}, bool autoRepeat = false,
              quint32 keysym = 0) const
    {
        QKeyEvent event(type, key, modifiers, 0, keysym, 0, QString(), autoRepeat);
        QCoreApplication::sendEvent(window(), &event);
    }
    void press(int key, Qt::KeyboardModifiers modifiers = {}) const { send(QEvent::KeyPress, key, modifiers); }
    void release(int key, Qt::KeyboardModifiers modifiers = {}) const { send(QEvent::KeyRelease, key, modifiers); }
    void click(int key, Qt::KeyboardModifiers modifiers = {}) const
    {
        press(key, modifiers);
        release(key, modifiers);
    }
};

std::unique_ptr<BarDisplay> startDisplay(
    TestHttpServer& server, const QByteArray& orders, const QString& painel = kPainel, bool withHistory = false)
{
    storeSettings({{"ip", "127.0.0.1"}, {"porta", QString::number(server.port())}, {"locImpId", "1"}});
    server.enqueue(CannedReply::json(orders));
    auto display = std::make_unique<BarDisplay>();
    display->harness = std::make_unique<testsupport::QmlHarness>(std::make_unique<HomeTestRoot>(display->player, withHistory));
    Modular* modular = display->harness->modular();
    const DisplayConfiguration decoded = decodeDisplayConfiguration(configurationWith(painel));
    auto& appBloc = modular->root().get<AppBloc>();
    appBloc.changePainelPedidos1(decoded.painelPedidos1);
    appBloc.changePainelPedidos2(decoded.painelPedidos2);
    appBloc.changePlacar(decoded.placar);
    modular->router().push(QStringLiteral("/home/"));
    QQuickItem* page = display->harness->create(QStringLiteral("HomePage { anchors.fill: parent }"));
    if (!page)
        return display;
    display->page = page;
    display->state = page->findChild<HomePageState*>();
    display->keys = page->findChild<BumpBar*>();
    display->bloc = &Modular::get<HomeBloc>();
    display->window()->requestActivate();
    return display;
}

// Started and showing every order of `orders`, with the key focus.
#define START_DISPLAY(display, server, orders)                                                                      \
    auto display = startDisplay(server, orders);                                                                    \
    QVERIFY(display->state && display->keys && !idsOf(orders).isEmpty());                                           \
    QTRY_COMPARE(display->state->pedidos()->count(), int(idsOf(orders).size()));                                   \
    QTRY_VERIFY(display->keys->hasActiveFocus())

// The requests the server got for one path.
QList<testsupport::RecordedRequest> requestsTo(const TestHttpServer& server, const char* path)
{
    QList<testsupport::RecordedRequest> found;
    for (const auto& request : server.requests()) {
        if (request.target.endsWith(path))
            found.append(request);
    }
    return found;
}

constexpr const char* kFinalizar = "/KorvelKDSFinalizarPreparoPedido";
constexpr const char* kAlterarStatus = "/KorvelKDSAlterarStatusPreparoItemPedido";

} // namespace

class TestBumpBar final : public QObject {
    Q_OBJECT

private:
    QTemporaryDir _config;

private slots:
    void initTestCase()
    {
        QQuickStyle::setStyle(QStringLiteral("Material"));
        // No installer's key map from the machine: the default layout.
        QVERIFY(_config.isValid());
        qputenv("XDG_CONFIG_HOME", _config.path().toUtf8());
    }

    // Seven orders in three columns (two rows on screen):  0 1 2 / 3 4 5 / 6
    void keysMoveTheSelection_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("selected");
        const int pad = int(Qt::KeypadModifier);
        QTest::newRow("no key, no selection") << QList<int>{} << -1;
        QTest::newRow("the first arrow selects the first card") << QList<int>{Qt::Key_Down} << 0;
        QTest::newRow("right passes the row's end into the next row") << QList<int>{Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right} << 3;
        QTest::newRow("left at the first card stays") << QList<int>{Qt::Key_Right, Qt::Key_Left, Qt::Key_Left} << 0;
        QTest::newRow("up in the top row stays") << QList<int>{Qt::Key_Right, Qt::Key_Right, Qt::Key_Up} << 1;
        QTest::newRow("down into the short last row, below the screen") << QList<int>{Qt::Key_3, Qt::Key_Down, Qt::Key_Down} << 6;
        QTest::newRow("down in the last row stays") << QList<int>{Qt::Key_End, Qt::Key_Down} << 6;
        QTest::newRow("3 is the third card") << QList<int>{Qt::Key_3} << 2;
        QTest::newRow("keypad 5 is the fifth card") << QList<int>{Qt::Key_5 | pad} << 4;
        QTest::newRow("7 is past the screen's six cards") << QList<int>{Qt::Key_7} << -1;
        QTest::newRow("end is the last order") << QList<int>{Qt::Key_End} << 6;
        QTest::newRow("home after end is the first") << QList<int>{Qt::Key_End, Qt::Key_Home} << 0;
        QTest::newRow("keypad 2 without Num Lock moves down") << QList<int>{Qt::Key_1, Qt::Key_Down | pad} << 3;
        QTest::newRow("escape drops the selection") << QList<int>{Qt::Key_2, Qt::Key_Escape} << -1;
    }
    void keysMoveTheSelection()
    {
        QFETCH(QList<int>, keys);
        QFETCH(int, selected);
        TestHttpServer server;
        const QByteArray orders = ordersReply(7);
        START_DISPLAY(display, server, orders);
        for (const int key : keys) {
            const auto modifiers = Qt::KeyboardModifiers(key & Qt::KeyboardModifierMask);
            display->click(key & ~Qt::KeyboardModifierMask, modifiers);
        }
        QCOMPARE(display->keys->selectedRow(), selected);
        if (selected < 0) {
            QCOMPARE(display->outlined(), QList<int>{});
            return;
        }
        QTRY_COMPARE(display->outlined(), QList<int>{selected});
        // The grid brings the selected card on screen.
        QTRY_VERIFY(display->onScreen(selected));
        QCOMPARE(display->orderAt(selected), idsOf(orders).at(selected));
    }

    void positionNumbersWhileTheKeyboardIsInUse()
    {
        TestHttpServer server;
        START_DISPLAY(display, server, ordersReply(8));
        QCOMPARE(display->numbers(), (QList<int>{0, 0, 0, 0, 0, 0, 0, 0}));

        display->click(Qt::Key_Right);
        QTRY_COMPARE(display->numbers(), (QList<int>{1, 2, 3, 4, 5, 6, 0, 0}));
        // A screen further down (as far as the grid goes), the numbers start again at the first
        // card on screen, and the selection went a screen along.
        display->click(Qt::Key_PageDown);
        QTRY_COMPARE(display->keys->firstVisible(), 3);
        QTRY_COMPARE(display->numbers(), (QList<int>{0, 0, 0, 1, 2, 3, 4, 5}));
        QCOMPARE(display->keys->selectedRow(), 6);
        QVERIFY(display->onScreen(6));
        display->click(Qt::Key_2);
        QCOMPARE(display->keys->selectedRow(), 4);
        display->click(Qt::Key_PageUp);
        QTRY_COMPARE(display->keys->firstVisible(), 0);
        QCOMPARE(display->keys->selectedRow(), 0);
        QTRY_COMPARE(display->numbers(), (QList<int>{1, 2, 3, 4, 5, 6, 0, 0}));

        // A minute without a key (shortened here) hides them; the selection stays.
        display->keys->setKeyboardIdleMs(200);
        display->click(Qt::Key_Right);
        QTRY_COMPARE(display->numbers(), (QList<int>{0, 0, 0, 0, 0, 0, 0, 0}));
        QCOMPARE(display->outlined(), QList<int>{1});
    }

    // Polls move the orders under the selection: it stays on its order, and when the order leaves
    // it goes to the one that followed.
    void selectionFollowsItsOrderThroughPolls()
    {
        TestHttpServer server;
        const QByteArray orders = ordersReply(5);
        const QList<qint64> ids = idsOf(orders);
        START_DISPLAY(display, server, orders);
        display->click(Qt::Key_3);
        QCOMPARE(display->orderAt(2), ids[2]);

        server.setDefaultReply(CannedReply::json(without(orders, {ids[0]})));
        display->bloc->getPedidosKds(0);
        QTRY_COMPARE(display->state->pedidos()->count(), 4);
        QCOMPARE(display->keys->selectedRow(), 1);
        QTRY_COMPARE(display->outlined(), QList<int>{1});
        QTRY_COMPARE(display->orderAt(1), ids[2]);

        server.setDefaultReply(CannedReply::json(without(orders, {ids[0], ids[2]})));
        display->bloc->getPedidosKds(0);
        QTRY_COMPARE(display->state->pedidos()->count(), 3);
        QTRY_COMPARE(display->orderAt(1), ids[3]);
        QCOMPARE(display->keys->selectedRow(), 1);
        QCOMPARE(display->outlined(), QList<int>{1});
    }

    // The bump lands on the order the cook selected, whatever left the list or moved meanwhile.
    // Six orders, one screen; rows are positions in the first list.
    void bumpAfterThePollMovedTheOrders_data()
    {
        QTest::addColumn<int>("selected");
        QTest::addColumn<QList<int>>("after");
        QTest::addColumn<int>("finished"); // -1: nothing is sent
        QTest::newRow("the first order leaves, the last is selected") << 5 << QList<int>{1, 2, 3, 4, 5} << 5;
        QTest::newRow("an order in the middle leaves, a later one is selected") << 4 << QList<int>{0, 1, 3, 4, 5} << 4;
        QTest::newRow("the last order leaves, an earlier one is selected") << 2 << QList<int>{0, 1, 2, 3, 4} << 2;
        QTest::newRow("several leave at once, around it") << 3 << QList<int>{1, 3, 5} << 3;
        QTest::newRow("the selected order leaves: the one that followed") << 2 << QList<int>{0, 1, 3, 4, 5} << 3;
        QTest::newRow("the selected and the next leave: the one after them") << 2 << QList<int>{0, 1, 4, 5} << 4;
        QTest::newRow("the selected last order leaves: the one before") << 5 << QList<int>{0, 1, 2, 3, 4} << 4;
        QTest::newRow("the orders come back in reverse") << 1 << QList<int>{5, 4, 3, 2, 1, 0} << 1;
        QTest::newRow("every order leaves") << 2 << QList<int>{} << -1;
    }
    void bumpAfterThePollMovedTheOrders()
    {
        QFETCH(int, selected);
        QFETCH(QList<int>, after);
        QFETCH(int, finished);
        TestHttpServer server;
        const QByteArray orders = ordersReply(6);
        const QList<qint64> ids = idsOf(orders);
        START_DISPLAY(display, server, orders);
        display->click(Qt::Key_1 + selected);
        QCOMPARE(display->keys->selectedRow(), selected);

        QList<qint64> afterIds;
        for (const int row : after)
            afterIds.append(ids[row]);
        server.enqueue(CannedReply::json(only(orders, afterIds)));
        display->bloc->getPedidosKds(0);
        QTRY_COMPARE(display->state->pedidos()->count(), int(after.size()));
        QTRY_COMPARE(display->orderAt(0), afterIds.value(0, -1));

        server.setDefaultReply(CannedReply::json(kRefused));
        display->click(Qt::Key_Return);
        if (finished < 0) {
            QTest::qWait(200); // a request would have been sent by now
            QCOMPARE(requestsTo(server, kFinalizar).size(), 0);
            return;
        }
        QTRY_COMPARE(requestsTo(server, kFinalizar).size(), 1);
        const auto body = nlohmann::json::parse(requestsTo(server, kFinalizar)[0].body.toStdString());
        QCOMPARE(body["KDSPedidoId"].get<qint64>(), ids[finished]);
        QTRY_VERIFY(display->settled());
    }

    // With the logo and the error text up, the cards are not on screen: the keys that act on
    // orders do nothing, the recall still opens, and once the orders are back the bump works.
    void keysDoNothingWhileNoGridIsShown()
    {
        // A kitchen that shows the error view during an outage, not the orders.
        qputenv("KDS_OUTAGE", "tela");
        auto restore = qScopeGuard([] { qunsetenv("KDS_OUTAGE"); });
        TestHttpServer server;
        const QByteArray orders = ordersReply(4);
        const QList<qint64> ids = idsOf(orders);
        START_DISPLAY(display, server, orders);
        display->click(Qt::Key_2);
        display->click(Qt::Key_Tab);
        QCOMPARE(display->keys->selectedRow(), 1);

        server.enqueue(CannedReply::json(kRefused));
        display->bloc->getPedidosKds(0);
        QTRY_COMPARE(display->state->body(), HomePageState::Body::Error);
        server.setDefaultReply(CannedReply::json(kAccepted));
        for (const int key : {int(Qt::Key_Return), int(Qt::Key_Space), int(Qt::Key_Plus), int(Qt::Key_Plus),
                              int(Qt::Key_Right), int(Qt::Key_End), int(Qt::Key_3), int(Qt::Key_Tab)})
            display->click(key);
        QCOMPARE(display->keys->selectedRow(), 1);
        display->click(Qt::Key_Backspace);
        QVERIFY(display->keys->recallOpen());
        display->click(Qt::Key_Escape);
        QVERIFY(!display->keys->recallOpen());
        QTest::qWait(200); // a request would have been sent by now
        QCOMPARE(requestsTo(server, kFinalizar).size(), 0);
        QCOMPARE(requestsTo(server, kAlterarStatus).size(), 0);

        server.enqueue(CannedReply::json(orders));
        display->bloc->getPedidosKds(0);
        QTRY_COMPARE(display->state->body(), HomePageState::Body::Orders);
        QTRY_VERIFY(display->cardAt(1));
        server.setDefaultReply(CannedReply::json(kRefused));
        display->click(Qt::Key_Return);
        QTRY_COMPARE(requestsTo(server, kFinalizar).size(), 1);
        const auto body = nlohmann::json::parse(requestsTo(server, kFinalizar)[0].body.toStdString());
        QCOMPARE(body["KDSPedidoId"].get<qint64>(), ids[1]);
        QTRY_VERIFY(display->settled());
    }

    // A finish waits for the server while a poll moves the orders up a cell: the spinner stays with
    // the order, not with the cell, and a bump of that order sends nothing more.
    void busyFollowsTheOrderThroughAPoll()
    {
        TestHttpServer server;
        const QByteArray orders = ordersReply(3);
        const QList<qint64> ids = idsOf(orders);
        START_DISPLAY(display, server, orders);
        QTRY_VERIFY(display->cardAt(1));
        server.setDefaultReply(CannedReply::silence());
        QTRY_VERIFY(display->inWindow(BarDisplay::child(display->cardAt(1), QStringLiteral("finalizar_%1").arg(ids[1]))));
        display->harness->tap(BarDisplay::child(display->cardAt(1), QStringLiteral("finalizar_%1").arg(ids[1])));
        QTRY_COMPARE(requestsTo(server, kFinalizar).size(), 1);
        QTRY_VERIFY(display->cardAt(1)->property("busy").toBool());

        // The first order was finished elsewhere: the order being finished moves into the first cell.
        server.enqueue(CannedReply::json(without(orders, {ids[0]})));
        display->bloc->getPedidosKds(0);
        QTRY_COMPARE(display->state->pedidos()->count(), 2);
        QTRY_COMPARE(display->orderAt(0), ids[1]);
        QTRY_VERIFY(display->cardAt(0)->property("busy").toBool());
        QTRY_VERIFY(!display->cardAt(1)->property("busy").toBool());
        display->click(Qt::Key_1);
        display->click(Qt::Key_Return);
        display->harness->tap(BarDisplay::child(display->cardAt(0), QStringLiteral("finalizar_%1").arg(ids[1])));
        QTest::qWait(200); // a second request would have been sent by now
        QCOMPARE(requestsTo(server, kFinalizar).size(), 1);

        server.answerSilent(CannedReply::json(kRefused));
        QTRY_VERIFY(display->settled());
        QVERIFY(!display->cardAt(0)->property("busy").toBool());
    }

    // A key does exactly what the touch does: the same request, byte for byte, to the same place.
    void keyDoesWhatTheTapDoes_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("key");
        QTest::addColumn<quint32>("keysym");
        QTest::newRow("finish by Return") << "finish" << int(Qt::Key_Return) << 0u;
        QTest::newRow("finish by keypad Enter") << "finish" << int(Qt::Key_Enter) << 0u;
        QTest::newRow("finish by Space") << "finish" << int(Qt::Key_Space) << 0u;
        QTest::newRow("finish by left Ctrl") << "finish" << int(Qt::Key_Control) << 0xffe3u;
        QTest::newRow("status by +") << "status" << int(Qt::Key_Plus) << 0u;
    }
    void keyDoesWhatTheTapDoes()
    {
        QFETCH(QString, action);
        QFETCH(int, key);
        QFETCH(quint32, keysym);
        const bool finish = action == QLatin1String("finish");
        const char* path = finish ? kFinalizar : kAlterarStatus;
        TestHttpServer server;
        server.setDefaultReply(CannedReply::json(kRefused));
        const QByteArray orders = ordersReply(4);
        const qint64 target = idsOf(orders)[1];
        QString lineId;

        {
            // The cook's finger on the second card.
            START_DISPLAY(display, server, orders);
            QTRY_VERIFY(display->cardAt(1));
            QQuickItem* card = display->cardAt(1);
            QQuickItem* button = BarDisplay::child(card, QStringLiteral("finalizar_%1").arg(target));
            QQuickItem* tile = BarDisplay::firstTile(card);
            QVERIFY(button && tile);
            lineId = tile->objectName().mid(int(qstrlen("produtoTile_")));
            QTRY_VERIFY(display->inWindow(finish ? button : tile));
            if (finish) {
                display->harness->tap(button);
            } else {
                // The line's own first row, above any further line inside it.
                QTest::mouseClick(display->window(), Qt::LeftButton, {}, tile->mapToScene(QPointF(20, 6)).toPoint());
            }
            QTRY_COMPARE(requestsTo(server, path).size(), 1);
            // Answered before this display goes: nothing of it is left running.
            QTRY_VERIFY(display->settled());
            QTRY_VERIFY(!testsupport::lineBusy(tile));
            // Nothing is left of the tap for the keys: the focus stays with them.
            QVERIFY(display->keys->hasActiveFocus());
        }
        {
            // The same card by the bar.
            START_DISPLAY(display, server, orders);
            display->click(Qt::Key_2);
            if (!finish) {
                display->click(Qt::Key_Tab);
                QCOMPARE(display->keys->lineItemId(), lineId);
                QQuickItem* mark = testsupport::linePart(display->find("produtoTile_" + lineId), QStringLiteral("lineCursor"));
                QTRY_VERIFY(mark && mark->isVisible());
            }
            display->send(QEvent::KeyPress, key, {}, false, keysym);
            display->send(QEvent::KeyRelease, key, {}, false, keysym);
            QTRY_COMPARE(requestsTo(server, path).size(), 2);
            QTRY_VERIFY(display->settled());
        }
        const auto sent = requestsTo(server, path);
        QCOMPARE(sent[1].raw, sent[0].raw);
        const auto body = nlohmann::json::parse(sent[1].body.toStdString());
        if (finish)
            QCOMPARE(body["KDSPedidoId"].get<qint64>(), target);
        else
            QCOMPARE(QString::number(body["KDSItemId"].get<qint64>()), lineId);
    }

    // While its finish runs the card is busy, as after a tap, and further presses send nothing.
    void finishByKeyShowsTheBusyCard()
    {
        TestHttpServer server;
        const QByteArray orders = ordersReply(3);
        START_DISPLAY(display, server, orders);
        server.setDefaultReply(CannedReply::silence());
        display->click(Qt::Key_1);
        display->click(Qt::Key_Return);
        // The card is replaced by its shrinking copy once the finish is accepted.
        QTRY_VERIFY(display->cardAt(0));
        QPointer<QQuickItem> card = display->cardAt(0);
        QTRY_VERIFY(card && card->property("busy").toBool());
        // Made once the finish runs.
        QTRY_VERIFY(card && BarDisplay::child(card, QStringLiteral("finalizarBusy")) &&
                    BarDisplay::child(card, QStringLiteral("finalizarBusy"))->isVisible());
        QTRY_COMPARE(requestsTo(server, kFinalizar).size(), 1);
        display->click(Qt::Key_Return);
        display->click(Qt::Key_Space);
        QTest::qWait(200); // a second request would have been sent by now
        QCOMPARE(requestsTo(server, kFinalizar).size(), 1);

        // Accepted: the card shrinks away and the selection moves on to the next order at once.
        server.answerSilent(CannedReply::json(kAccepted));
        QTRY_VERIFY(!card || !card->property("busy").toBool());
        QTRY_COMPARE(display->orderAt(display->keys->selectedRow()), idsOf(orders)[1]);
        QTRY_COMPARE(display->state->pedidos()->count(), 2);
        QCOMPARE(display->keys->selectedRow(), 0);
    }

    // The history and the recall say how an order left by the path that really finished it: a key
    // pressed on a card whose touch finish is still on its way changes nothing.
    void howItLeftComesFromThePathThatFinished_data()
    {
        QTest::addColumn<bool>("touch");
        QTest::addColumn<QString>("como");
        QTest::addColumn<int>("how");
        QTest::newRow("a touch, a key pressed while it runs") << true << "toque" << int(history::Departure::FinishedByTouch);
        QTest::newRow("a key") << false << "tecla" << int(history::Departure::FinishedByKey);
    }
    void howItLeftComesFromThePathThatFinished()
    {
        QFETCH(bool, touch);
        QFETCH(QString, como);
        QFETCH(int, how);
        // A history of this row only.
        const QDir documents(LocalStorageHive::defaultDirectory());
        for (const char* name : {"history.sqlite", "history.sqlite-wal", "history.sqlite-shm"})
            QFile::remove(documents.filePath(QString::fromLatin1(name)));
        TestHttpServer server;
        const QByteArray orders = ordersReply(3);
        const qint64 target = idsOf(orders)[0];
        auto display = startDisplay(server, orders, kPainel, true);
        QVERIFY(display->state && display->keys);
        QTRY_COMPARE(display->state->pedidos()->count(), 3);
        QTRY_VERIFY(display->keys->hasActiveFocus());
        server.setDefaultReply(CannedReply::silence());
        display->click(Qt::Key_1);
        QTRY_VERIFY(display->cardAt(0));
        if (touch) {
            QQuickItem* button = display->find(QStringLiteral("finalizar_%1").arg(target));
            QTRY_VERIFY(display->inWindow(button));
            display->harness->tap(button);
            QTRY_COMPARE(requestsTo(server, kFinalizar).size(), 1);
        }
        display->click(Qt::Key_Return);
        QTRY_COMPARE(requestsTo(server, kFinalizar).size(), 1);
        server.answerSilent(CannedReply::json(kAccepted));
        QTRY_COMPARE(display->state->pedidos()->count(), 2);
        // The next poll no longer lists it.
        server.setDefaultReply(CannedReply::json(without(orders, {target})));
        QCoro::waitFor(display->bloc->getPedidosKds(0));

        HistoryStore* history = display->harness->modular()->find<HistoryStore>();
        QVERIFY(history);
        history->flush();
        const QList<history::DepartedOrder> left = history->departedSince(QDateTime::currentDateTime().addDays(-1), 10);
        QCOMPARE(left.size(), 1);
        QCOMPARE(left[0].kdsPedidoId, target);
        QCOMPARE(int(*left[0].how), how);
        // This run's own recall row says it too.
        auto* finished = display->page->findChild<FinishedOrders*>();
        QVERIFY(finished);
        QTRY_COMPARE(finished->count(), 1);
        QTRY_COMPARE(finished->data(finished->index(0), FinishedOrders::ComoRole).toString(), como);
        QCOMPARE(finished->data(finished->index(0), FinishedOrders::NaFilaRole).toBool(), false);
    }

    // Key events of a key held down: auto-repeats, or a bar that sends presses without releases.
    void heldKeysDoNotRepeat_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("events"); // p press, r auto-repeated press, u release
        QTest::addColumn<int>("requests");
        QTest::newRow("Return auto-repeating") << int(Qt::Key_Return) << "prrru" << 1;
        QTest::newRow("Return pressed again with no release") << int(Qt::Key_Return) << "ppp" << 1;
        QTest::newRow("Return released between presses") << int(Qt::Key_Return) << "pupu" << 2;
        QTest::newRow("+ auto-repeating") << int(Qt::Key_Plus) << "prrru" << 1;
        QTest::newRow("+ pressed again with no release") << int(Qt::Key_Plus) << "pp" << 1;
        QTest::newRow("+ released between presses") << int(Qt::Key_Plus) << "pupu" << 2;
    }
    void heldKeysDoNotRepeat()
    {
        QFETCH(int, key);
        QFETCH(QString, events);
        QFETCH(int, requests);
        const char* path = key == Qt::Key_Return ? kFinalizar : kAlterarStatus;
        TestHttpServer server;
        // Refused at once: the card and its line stay, ready for the next press.
        server.setDefaultReply(CannedReply::json(kRefused));
        START_DISPLAY(display, server, ordersReply(3));
        display->click(Qt::Key_1);
        display->click(Qt::Key_Tab);
        int sent = 0;
        for (const QChar event : events) {
            if (event == u'u') {
                display->release(key);
                continue;
            }
            display->send(QEvent::KeyPress, key, {}, event == u'r');
            if (event == u'p' && sent < requests) {
                ++sent;
                // Each press that counts reaches the server and is answered before the next.
                QTRY_COMPARE(requestsTo(server, path).size(), sent);
                QTRY_VERIFY(display->settled());
                if (!display->keys->lineItemId().isEmpty()) {
                    QQuickItem* tile = display->find("produtoTile_" + display->keys->lineItemId());
                    QTRY_VERIFY(tile && !testsupport::lineBusy(tile));
                }
            }
        }
        QTest::qWait(200); // a repeat would have reached the server by now
        QCOMPARE(requestsTo(server, path).size(), requests);
    }

    // The line cursor: Tab and Shift+Tab go through every line of the selected card, further lines
    // included, and come round at the ends; another card starts without one.
    void lineCursor()
    {
        TestHttpServer server;
        const QByteArray orders = ordersReply(3);
        START_DISPLAY(display, server, orders);
        display->click(Qt::Key_Tab);
        QCOMPARE(display->keys->selectedRow(), 0);
        const QString first = display->keys->lineItemId();
        QVERIFY(!first.isEmpty());
        QStringList seen{first};
        for (int i = 0; i < 20; ++i) {
            display->click(Qt::Key_Tab);
            if (display->keys->lineItemId() == first)
                break;
            seen.append(display->keys->lineItemId());
        }
        QCOMPARE(display->keys->lineItemId(), first);
        // Every line of the card is a tile of its own, reached once. A further line's tile is made
        // after its card (between frames), and may not be there yet when the cursor reaches it.
        for (const QString& id : seen)
            QTRY_VERIFY2(display->find("produtoTile_" + id), qPrintable(id));
        QCOMPARE(seen.size(), QSet<QString>(seen.begin(), seen.end()).size());
        display->click(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(display->keys->lineItemId(), seen.last());
        display->click(Qt::Key_Right);
        QCOMPARE(display->keys->lineItemId(), QString());
        // "+" with no cursor only shows it, so nothing changes unseen.
        display->click(Qt::Key_Plus);
        QVERIFY(!display->keys->lineItemId().isEmpty());
        QTest::qWait(100);
        QCOMPARE(requestsTo(server, kAlterarStatus).size(), 0);
    }

    // Finished orders are there to look at again; the view opens and closes by key, button and
    // time, blocks the keys that would act on the grid, and asks nothing of the server.
    void recallView()
    {
        TestHttpServer server;
        const QByteArray orders = ordersReply(4);
        const QList<qint64> ids = idsOf(orders);
        server.setDefaultReply(CannedReply::json(kAccepted));
        START_DISPLAY(display, server, orders);
        auto* finished = display->page->findChild<FinishedOrders*>();
        QVERIFY(finished);

        // Two orders finished: one by key, one by tap.
        display->click(Qt::Key_2);
        QTRY_VERIFY(display->cardAt(1));
        QQuickItem* card = display->cardAt(1);
        const QString secondIdent = BarDisplay::child(card, "cardIdentificacao")->property("text").toString();
        display->click(Qt::Key_Return);
        QTRY_COMPARE(display->state->pedidos()->count(), 3);
        QTRY_VERIFY(display->inWindow(display->find(QStringLiteral("finalizar_%1").arg(ids[0]))));
        display->harness->tap(display->find(QStringLiteral("finalizar_%1").arg(ids[0])));
        QTRY_COMPARE(display->state->pedidos()->count(), 2);
        QCOMPARE(finished->count(), 2);

        const int before = int(server.requests().size());
        QQuickItem* view = display->find("recallView");
        const auto shown = [&] { return view->property("item").value<QQuickItem*>() != nullptr; };
        display->click(Qt::Key_Minus, Qt::KeypadModifier);
        QTRY_VERIFY(shown());
        // Newest first: the order tapped last, then the one finished by key.
        QTRY_VERIFY(display->find("recallEntry_1"));
        QCOMPARE(BarDisplay::child(display->find("recallEntry_1"), "recallIdentificacao")->property("text").toString(), secondIdent);
        // Keys that act on the grid do nothing while it shows.
        const int selected = display->keys->selectedRow();
        display->click(Qt::Key_Return);
        display->click(Qt::Key_Right);
        display->click(Qt::Key_Plus);
        QCOMPARE(display->keys->selectedRow(), selected);
        display->click(Qt::Key_Minus, Qt::KeypadModifier);
        QTRY_VERIFY(!shown());

        display->click(Qt::Key_Backspace);
        QTRY_VERIFY(shown());
        display->click(Qt::Key_Escape);
        QTRY_VERIFY(!shown());
        // A held recall key does not flicker it shut.
        display->press(Qt::Key_Backspace);
        display->send(QEvent::KeyPress, Qt::Key_Backspace, {}, true);
        display->release(Qt::Key_Backspace);
        QVERIFY(shown());
        display->click(Qt::Key_Backspace);
        QTRY_VERIFY(!shown());

        // The button beside the gear; closed by itself after a while without a key (shortened).
        display->keys->setRecallIdleMs(300);
        display->harness->tap(display->find("recallButton"));
        QTRY_VERIFY(shown());
        QTRY_VERIFY(!shown());
        QVERIFY(display->keys->hasActiveFocus());

        QTest::qWait(100);
        QCOMPARE(int(server.requests().size()), before);
        QCOMPARE(display->state->pedidos()->count(), 2);
    }

    // The speed page over the grid: its key opens and closes it, only its own keys act while it
    // shows (left and right step the day), the recall key swaps it for the recall view, and it
    // closes by itself after a while without a key.
    void speedPage()
    {
        TestHttpServer server;
        const QByteArray orders = ordersReply(4);
        server.setDefaultReply(CannedReply::json(kAccepted));
        START_DISPLAY(display, server, orders);
        QQuickItem* loader = display->find("speedLoader");
        QVERIFY(loader);
        const auto shown = [&] { return loader->property("item").value<QQuickItem*>() != nullptr; };
        const auto recallShown = [&] { return display->find("recallView")->property("item").value<QQuickItem*>() != nullptr; };
        QSignalSpy days(display->keys, &BumpBar::speedDayRequested);
        const int before = int(server.requests().size());

        display->click(Qt::Key_0);
        QTRY_VERIFY(shown());
        // Without an order history here, the page says so instead of charts.
        QTRY_VERIFY(display->find("speedSummary"));
        QCOMPARE(display->find("speedSummary")->property("text").toString(), QStringLiteral("Sem histórico de pedidos nesta execução"));
        const int selected = display->keys->selectedRow();
        display->click(Qt::Key_Return);
        display->click(Qt::Key_Plus);
        display->click(Qt::Key_2);
        QCOMPARE(display->keys->selectedRow(), selected);
        display->click(Qt::Key_Left);
        display->click(Qt::Key_Right);
        display->click(Qt::Key_Left);
        QCOMPARE(days.size(), 3);
        QCOMPARE(days.at(0).at(0).toInt(), -1);
        QCOMPARE(days.at(1).at(0).toInt(), 1);
        // Escape closes it; a held speed key opens it and does not flicker it shut.
        display->click(Qt::Key_Escape);
        QTRY_VERIFY(!shown());
        display->press(Qt::Key_0);
        display->send(QEvent::KeyPress, Qt::Key_0, {}, true);
        display->release(Qt::Key_0);
        QTRY_VERIFY(shown());
        // Keypad 0 without Num Lock says Insert.
        display->click(Qt::Key_Insert, Qt::KeypadModifier);
        QTRY_VERIFY(!shown());
        display->click(Qt::Key_Insert, Qt::KeypadModifier);
        QTRY_VERIFY(shown());
        // The recall key swaps the views; the speed key swaps them back.
        display->click(Qt::Key_Backspace);
        QTRY_VERIFY(recallShown());
        QTRY_VERIFY(!shown());
        display->click(Qt::Key_0);
        QTRY_VERIFY(shown());
        QTRY_VERIFY(!recallShown());
        display->click(Qt::Key_0);
        QTRY_VERIFY(!shown());

        // The button left of the recall button; closed by itself after a while without a key (shortened).
        display->keys->setSpeedIdleMs(300);
        display->harness->tap(display->find("speedButton"));
        QTRY_VERIFY(shown());
        QTRY_VERIFY(!shown());
        QVERIFY(display->keys->hasActiveFocus());
        // Its own "Fechar" closes it too.
        display->keys->setSpeedIdleMs(60'000);
        display->harness->tap(display->find("speedButton"));
        QTRY_VERIFY(shown() && display->find("speedClose"));
        display->harness->tap(display->find("speedClose"));
        QTRY_VERIFY(!shown());

        QCOMPARE(int(server.requests().size()) - before, 0);
        QCOMPARE(display->state->pedidos()->count(), 4);
    }

    // The installer's key map, read when the display starts.
    void installersKeyMap()
    {
        QVERIFY(QDir().mkpath(_config.path() + "/korvel-kds"));
        QFile file(_config.path() + "/korvel-kds/teclas.conf");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("finalizar = F1\ncartao-1 = A\n");
        file.close();
        TestHttpServer server;
        server.setDefaultReply(CannedReply::json(kRefused));
        auto cleanup = qScopeGuard([&] { QFile::remove(file.fileName()); });
        START_DISPLAY(display, server, ordersReply(3));
        display->click(Qt::Key_1);
        QCOMPARE(display->keys->selectedRow(), -1);
        display->click(Qt::Key_A);
        QCOMPARE(display->keys->selectedRow(), 0);
        display->click(Qt::Key_Return);
        QTest::qWait(100);
        QCOMPARE(requestsTo(server, kFinalizar).size(), 0);
        display->click(Qt::Key_F1);
        QTRY_COMPARE(requestsTo(server, kFinalizar).size(), 1);
    }

    // Back from the settings page, the keys work the display again.
    void keysComeBackAfterTheSettings()
    {
        TestHttpServer server;
        START_DISPLAY(display, server, ordersReply(3));
        Modular* modular = display->harness->modular();
        display->click(Qt::Key_1);
        QCOMPARE(display->keys->selectedRow(), 0);
        modular->router().push(QStringLiteral("/configuracoes"));
        // Keys meant for the page on top do nothing to the orders underneath.
        display->click(Qt::Key_3);
        display->click(Qt::Key_Return);
        QCOMPARE(display->keys->selectedRow(), 0);
        QTest::qWait(100);
        QCOMPARE(requestsTo(server, kFinalizar).size(), 0);
        modular->router().pop();
        QTRY_VERIFY(display->keys->hasActiveFocus());
        display->click(Qt::Key_2);
        QCOMPARE(display->keys->selectedRow(), 1);
    }

    // Key events as a keyboard sends them (X11 scan codes and keysyms), against the first card
    // with its line cursor shown; "!" marks each event that sends a request. A modifier bound as an
    // action (left Ctrl finishes) acts when it is let go alone, so a chord through it does nothing;
    // a held key is known by its scan code, whatever key its release reports.
    void keyEventsThatSend_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("events"); // "+K" press, "*K" auto-repeat, "-K" release, "K" both
        QTest::newRow("left Ctrl let go alone finishes") << "finish" << QStringList{"+LCtrl", "-LCtrl!"};
        QTest::newRow("left Ctrl held finishes nothing yet") << "finish" << QStringList{"+LCtrl", "*LCtrl"};
        QTest::newRow("Ctrl+Alt+F2 finishes nothing") << "finish" << QStringList{"+LCtrl", "+LAlt", "+F2", "-F2", "-LAlt", "-LCtrl"};
        QTest::newRow("Ctrl+C finishes nothing") << "finish" << QStringList{"+LCtrl", "+C", "-C", "-LCtrl"};
        QTest::newRow("Ctrl and Alt let go together finish nothing") << "finish" << QStringList{"+LCtrl", "+LAlt", "-LAlt", "-LCtrl"};
        QTest::newRow("Ctrl tapped while Alt is held finishes nothing") << "finish" << QStringList{"+LAlt", "+LCtrl", "-LCtrl", "-LAlt"};
        QTest::newRow("Ctrl auto-repeating finishes once, when let go") << "finish" << QStringList{"+LCtrl", "*LCtrl", "*LCtrl", "-LCtrl!"};
        QTest::newRow("Return under a held Ctrl finishes once") << "finish" << QStringList{"+LCtrl", "+Return!", "-Return", "-LCtrl"};
        QTest::newRow("right Ctrl is no action") << "finish" << QStringList{"+RCtrl", "-RCtrl"};
        QTest::newRow("left Ctrl tapped twice finishes twice") << "finish" << QStringList{"LCtrl!", "LCtrl!"};
        QTest::newRow("+ let go as = (Shift up first), then pressed again") << "status"
            << QStringList{"+LShift", "+Plus!", "-LShift", "-Equal", "+LShift", "+Plus!", "-Plus", "-LShift"};
        QTest::newRow("+ pressed again with no release") << "status" << QStringList{"+LShift", "+Plus!", "+Plus"};
        QTest::newRow("+ of events without a scan code goes by its key") << "status" << QStringList{"+Plus0!", "-Plus0", "+Plus0!"};
    }
    void keyEventsThatSend()
    {
        struct Key {
            const char* name;
            int key;
            Qt::KeyboardModifiers modifiers;
            quint32 scanCode;
            quint32 keysym;
        };
        static const Key keys[] = {
            {"LShift", Qt::Key_Shift, Qt::ShiftModifier, 50, 0xffe1},
            {"LCtrl", Qt::Key_Control, Qt::ControlModifier, 37, 0xffe3},
            {"RCtrl", Qt::Key_Control, Qt::ControlModifier, 105, 0xffe4},
            {"LAlt", Qt::Key_Alt, Qt::AltModifier, 64, 0xffe9},
            {"F2", Qt::Key_F2, Qt::NoModifier, 68, 0xffbf},
            {"C", Qt::Key_C, Qt::NoModifier, 54, 0x63},
            {"Return", Qt::Key_Return, Qt::NoModifier, 36, 0xff0d},
            {"Plus", Qt::Key_Plus, Qt::ShiftModifier, 21, 0x2b},
            {"Equal", Qt::Key_Equal, Qt::NoModifier, 21, 0x3d},
            {"Plus0", Qt::Key_Plus, Qt::ShiftModifier, 0, 0},
        };
        QFETCH(QString, action);
        QFETCH(QStringList, events);
        const char* path = action == QLatin1String("finish") ? kFinalizar : kAlterarStatus;
        TestHttpServer server;
        // Refused at once: the card and its line stay, ready for the next press.
        server.setDefaultReply(CannedReply::json(kRefused));
        START_DISPLAY(display, server, ordersReply(3));
        display->click(Qt::Key_1);
        display->click(Qt::Key_Tab);
        int sent = 0;
        for (QString event : events) {
            const bool sends = event.endsWith(u'!');
            if (sends)
                event.chop(1);
            const QChar kind = event.front();
            const bool prefixed = kind == u'+' || kind == u'-' || kind == u'*';
            const QString name = prefixed ? event.mid(1) : event;
            const Key* key = std::find_if(std::begin(keys), std::end(keys), [&](const Key& k) { return name == QLatin1String(k.name); });
            QVERIFY2(key != std::end(keys), qPrintable(name));
            if (kind != u'-') {
                QKeyEvent down(QEvent::KeyPress, key->key, key->modifiers, key->scanCode, key->keysym, 0, QString(), kind == u'*');
                QCoreApplication::sendEvent(display->window(), &down);
            }
            if (!prefixed || kind == u'-') {
                QKeyEvent up(QEvent::KeyRelease, key->key, key->modifiers, key->scanCode, key->keysym, 0);
                QCoreApplication::sendEvent(display->window(), &up);
            }
            if (sends) {
                ++sent;
                // Answered before the next key, so the card is ready for it.
                QTRY_COMPARE(requestsTo(server, path).size(), sent);
                QTRY_VERIFY(display->settled());
                QQuickItem* tile = display->find("produtoTile_" + display->keys->lineItemId());
                QTRY_VERIFY(tile && !testsupport::lineBusy(tile));
            }
        }
        QTest::qWait(200); // a request of any other event would have reached the server by now
        QCOMPARE(requestsTo(server, path).size(), sent);
    }
};

QTEST_MAIN(TestBumpBar)
#include "test_bump_bar.moc"
