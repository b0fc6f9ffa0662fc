/*
 * Checks that a key press naming an order and a line acts as a tap on the card showing that order.
 * PublishedOrders holds the published cells and a registry of cards; a card joins the registry
 * through its registry property, and advanceLineByKey() answers true only when the cells, the
 * grid's visibility and the card all agree. An accepted press goes through the card's state, which
 * signals the row, marks the line busy and sends one request to the test server. Refused presses
 * must leave no signal and no request behind.
 */
#include "display_fixture.h"

#include "app/modules/home/domain/entities/pedidos.h"
#include "app/modules/home/presenter/board/published_orders.h"
#include "app/shared/components/card_kds_state.h"
#include "support/test_support.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "support/test_main.h"

namespace test_line_key {

using displaytest::Fixture;
using testsupport::CannedReply;

namespace {

nlohmann::json item(int kdsItemId, int sequencia)
{
    return {{"KDSItemId", kdsItemId}, {"Sequencia", sequencia}, {"NovoProduto", 1}, {"Qtd", 1},
        {"Descricao", "Item " + std::to_string(kdsItemId)}, {"Status", 0}, {"TempoLancto", "00:01"}};
}

Pedidos pedido(int kdsPedidoId)
{
    return Pedidos::fromJson({{"KDSPedidoId", kdsPedidoId}, {"Origem", "M"}, {"Identificacao", "12"},
        {"SubIdentificacao", ""}, {"SenhaPainel", 0}, {"QtdItensPedido", 2},
        {"ItensPedido", {item(kdsPedidoId * 10 + 1, 1), item(kdsPedidoId * 10 + 2, 2)}}});
}

PedidosGridModel::Cell cell(const Pedidos& pedido, home_rules::CellKind kind)
{
    PedidosGridModel::Cell made;
    made.kind = kind;
    made.pedido = pedido;
    return made;
}

} // namespace

// The line-status key acts on the published orders, which tap the line through the very card that
// shows the order: only a line of an order shown on the grid changes, once, with the card's marks.
class TestLineKey final : public QObject {
    Q_OBJECT

private slots:
    void onlyALineShownChanges_data()
    {
        QTest::addColumn<int>("askedOrder");
        QTest::addColumn<QString>("askedLine");
        QTest::addColumn<int>("cardShows");
        QTest::addColumn<bool>("gridShown");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("changes");

        using Kind = home_rules::CellKind;
        QTest::newRow("a line of an order on the grid") << 40 << "402" << 40 << true << int(Kind::Plain) << true;
        QTest::newRow("a line of an order just slid in") << 40 << "401" << 40 << true << int(Kind::Entry) << true;
        QTest::newRow("an order not shown") << 99 << "401" << 40 << true << int(Kind::Plain) << false;
        QTest::newRow("a line not on the order") << 40 << "411" << 40 << true << int(Kind::Plain) << false;
        QTest::newRow("no line named") << 40 << "" << 40 << true << int(Kind::Plain) << false;
        QTest::newRow("the order shrinking away") << 40 << "401" << 40 << true << int(Kind::Exit) << false;
        QTest::newRow("the logo and an error hide the grid") << 40 << "401" << 40 << false << int(Kind::Plain) << false;
        QTest::newRow("the card shows another order by now") << 40 << "401" << 41 << true << int(Kind::Plain) << false;
    }

    void onlyALineShownChanges()
    {
        QFETCH(int, askedOrder);
        QFETCH(QString, askedLine);
        QFETCH(int, cardShows);
        QFETCH(bool, gridShown);
        QFETCH(int, kind);
        QFETCH(bool, changes);

        Fixture fixture;
        QVERIFY(fixture.connect());
        Fixture::appBloc().changePainelPedidos1(PainelPedidos::fromJson({{"QtdLinhasPanelPedidos", 2}, {"UsarComPreparo", "S"}}));
        PublishedOrders orders;
        // Both orders are published in every row, and only order 40 takes the row's kind. Order 41
        // stays plain, so a refusal in the Exit row cannot come from an empty grid.
        orders.publish(std::make_shared<const std::vector<PedidosGridModel::Cell>>(std::vector {
                           cell(pedido(40), static_cast<home_rules::CellKind>(kind)), cell(pedido(41), home_rules::CellKind::Plain)}),
            gridShown);
        // The registry is the link between the two sides: through it the published orders find
        // this card when the key names its order.
        QQuickItem* card = fixture.harness.create(QStringLiteral("CardKds { width: 420 }"),
            {{"pedido", QVariant::fromValue(pedido(40))}, {"registry", QVariant::fromValue(orders.cards())}});
        QVERIFY(card);
        card->setHeight(card->implicitHeight());
        auto* state = card->findChild<CardKdsState*>();
        QVERIFY(state);
        // Swaps the order after the card was registered for 40, while the cells still list 40. The
        // registry has to follow the change, or the key would act on a card now showing 41.
        if (cardShows != 40)
            card->setProperty("pedido", QVariant::fromValue(pedido(cardShows)));
        QQuickItem* tile = nullptr;
        const QString tileName = QStringLiteral("produtoTile_%1").arg(askedLine.isEmpty() ? QStringLiteral("401") : askedLine);
        // Waits for a tile of the order now shown, 401 for order 40 or 411 for order 41, before
        // any key is pressed. A refusal then cannot be due to a card that is still being built.
        QTRY_VERIFY((tile = testsupport::findItem(card, changes ? tileName : QStringLiteral("produtoTile_%1").arg(cardShows * 10 + 1))));
        QSignalSpy keyed(state, &CardKdsState::lineKeyed);

        // Queued before the press so that the answer is ready when the request arrives. In the
        // refused rows it stays unused.
        fixture.server.enqueue(CannedReply::json(displaytest::acceptedStatus(askedLine.toInt(), 1)));
        QCOMPARE(orders.advanceLineByKey(askedOrder, askedLine), changes);
        if (!changes) {
            QCOMPARE(keyed.size(), 0);
            // A request would reach the server only through the event loop, so a count taken at
            // once would prove nothing. The wait gives a stray one time to arrive.
            QTest::qWait(200);
            QCOMPARE(fixture.server.requests().size(), 0);
            return;
        }
        // The same marks as a touch: the line waits for the server, and a second press meanwhile
        // asks nothing more.
        QCOMPARE(keyed.size(), 1);
        QCOMPARE(keyed.at(0).at(0).toInt(), state->rowOf(askedLine));
        // Checked before anything runs the event loop again, since the server's reply clears the
        // mark. The second press comes in the same stretch, while the line is surely still
        // waiting.
        QVERIFY(testsupport::lineBusy(tile));
        QVERIFY(!orders.advanceLineByKey(askedOrder, askedLine));
        QTRY_COMPARE(fixture.server.requests().size(), 1);
        QCOMPARE(fixture.server.requests().at(0).body, displaytest::statusBody(askedLine.toInt(), 1));
        QTRY_VERIFY(!testsupport::lineBusy(tile));
        QTest::qWait(200);
        // Counted again after the line is free, in case the refused second press had been kept and
        // sent later.
        QCOMPARE(fixture.server.requests().size(), 1);
    }

    // A card that goes leaves the registry: the key then reaches nothing.
    void aCardGoneTakesNoKey()
    {
        Fixture fixture;
        QVERIFY(fixture.connect());
        PublishedOrders orders;
        orders.publish(std::make_shared<const std::vector<PedidosGridModel::Cell>>(
                           std::vector {cell(pedido(40), home_rules::CellKind::Plain)}),
            true);
        // The state is used without a QML card, and on the heap so that its end can be placed
        // exactly between the two halves of the test.
        auto state = std::make_unique<CardKdsState>();
        state->setPedido(QVariant::fromValue(pedido(40)));
        state->setRegistry(orders.cards());
        QCOMPARE(orders.cards()->cardOf(40), state.get());
        state.reset();
        // The registry hands out a plain pointer, so a destroyed card must be gone from it at
        // once. Order 40 is still published and the grid still shown, so the refusal below comes
        // from the missing card alone.
        QVERIFY(!orders.cards()->cardOf(40));
        QVERIFY(!orders.advanceLineByKey(40, QStringLiteral("401")));
    }
};

KDS_TEST_MAIN(TestLineKey)
} // namespace test_line_key
#include "test_line_key.moc"
