// A card's lines when firing by preparation time: a held line says when to start, dimmed beside a
// clock; at its time it says "agora" beside an arrow; a line already started or not planned says
// nothing; the mark takes its own room in the line.
#include "display_fixture.h"

#include "app/modules/home/domain/entities/pedidos.h"
#include "app/shared/components/card_kds_state.h"
#include "support/test_support.h"

#include <QDateTime>
#include <QQuickItem>
#include <QTest>

#include "support/test_main.h"

namespace test_line_start {

using displaytest::Fixture;

namespace {
const QString kCard = QStringLiteral("CardKds { width: 420 }");
const QDateTime kNow = QDateTime::currentDateTime();

nlohmann::json item(int kdsItemId, int sequencia, int status)
{
    const QDateTime launched = kNow.addSecs(-60);
    return {{"KDSItemId", kdsItemId}, {"Sequencia", sequencia}, {"NovoProduto", 1}, {"Qtd", 1},
        {"Descricao", "Item " + std::to_string(kdsItemId)}, {"Status", status},
        {"DataLancto", launched.toString("yyyyMMdd").toStdString()},
        {"HorarioLancto", launched.toString("HHmmss").toStdString()}, {"TempoPreparoAtencao", 5}, {"TempoPreparo", 15}};
}

// Line 401 grills for 12 minutes (not held), 402 starts in `secondsAhead`, 403 too but is in
// preparation already.
Pedidos pedido(int secondsAhead)
{
    Pedidos order = Pedidos::fromJson({{"KDSPedidoId", 40}, {"Origem", "M"}, {"Identificacao", "12"},
        {"QtdItensPedido", 3}, {"ItensPedido", {item(401, 1, 0), item(402, 2, 0), item(403, 3, 1)}}});
    (*order.itensPedido)[1].inicioPreparo = kNow.addSecs(secondsAhead);
    (*order.itensPedido)[2].inicioPreparo = kNow.addSecs(secondsAhead);
    return order;
}

QQuickItem* part(QQuickItem* root, const QString& name) { return testsupport::findItem(root, name); }
QString textOf(QQuickItem* item) { return item ? item->property("text").toString() : QString(); }
bool shown(QQuickItem* item) { return item && item->isVisible(); }
} // namespace

class TestLineStart final : public QObject {
    Q_OBJECT

private slots:
    void heldThenNow()
    {
        Fixture fixture;
        QQuickItem* card = fixture.harness.create(kCard, {{"pedido", QVariant::fromValue(pedido(4 * 60))}, {"tick", kNow}});
        QVERIFY(card);
        card->setHeight(card->implicitHeight());
        QQuickItem* held = nullptr;
        QTRY_VERIFY((held = part(card, "produtoTile_402")));
        QTRY_VERIFY(testsupport::linePart(held, "startText"));
        QCOMPARE(textOf(testsupport::linePart(held, "startText")), QStringLiteral("começar em 4 min"));
        QVERIFY(shown(testsupport::linePart(held, "startClock")));
        QVERIFY(!testsupport::linePart(held, "startNow"));
        QCOMPARE(part(held, "produtoDescricao")->opacity(), 0.45);
        // The mark has a row of its own: the line grew by its height, the description stays.
        QQuickItem* plain = part(card, "produtoTile_401");
        QVERIFY(plain);
        QVERIFY(held->height() > plain->height() + testsupport::linePart(held, "startText")->height() - 1);
        // Not planned, or started already: nothing.
        QVERIFY(!testsupport::linePart(plain, "startText"));
        QCOMPARE(part(plain, "produtoDescricao")->opacity(), 1.0);
        QVERIFY(!testsupport::linePart(part(card, "produtoTile_403"), "startText"));

        // A minute before: 1 min; at its time: "agora", the arrow, full strength.
        card->setProperty("tick", kNow.addSecs(3 * 60 + 30));
        QCOMPARE(textOf(testsupport::linePart(held, "startText")), QStringLiteral("começar em 1 min"));
        card->setProperty("tick", kNow.addSecs(4 * 60));
        QCOMPARE(textOf(testsupport::linePart(held, "startText")), QStringLiteral("agora"));
        QVERIFY(shown(testsupport::linePart(held, "startNow")));
        QCOMPARE(part(held, "produtoDescricao")->opacity(), 1.0);
        // The short highlight runs, then fades.
        QQuickItem* flash = testsupport::linePart(held, "startFlash");
        QVERIFY(flash);
        QTRY_VERIFY(flash->opacity() > 0.3);
        QTRY_COMPARE_WITH_TIMEOUT(flash->opacity(), 0.0, 4000);
    }

    // The cook taps the held line anyway: it is in preparation, and the mark goes.
    void tappedWhileHeld()
    {
        Fixture fixture;
        Pedidos order = pedido(4 * 60);
        QQuickItem* card = fixture.harness.create(kCard, {{"pedido", QVariant::fromValue(order)}, {"tick", kNow}});
        QVERIFY(card);
        card->setHeight(card->implicitHeight());
        QTRY_VERIFY(part(card, "produtoTile_402") && testsupport::linePart(part(card, "produtoTile_402"), "startText"));
        (*order.itensPedido)[1].status = Number(1);
        card->setProperty("pedido", QVariant::fromValue(order));
        QTRY_VERIFY(!shown(testsupport::linePart(part(card, "produtoTile_402"), "startText")));
    }
};

KDS_TEST_MAIN(TestLineStart)
} // namespace test_line_start
#include "test_line_start.moc"
