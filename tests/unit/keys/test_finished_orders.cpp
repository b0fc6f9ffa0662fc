#include "app/history/history_store.h"
#include "app/history/order_watch.h"
#include "app/modules/home/presenter/recall/finished_orders.h"
#include "app/modules/home/presenter/board/published_orders.h"
#include "framework/modular.h"
#include "framework/module.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <nlohmann/json.hpp>

#include "support/test_main.h"

namespace test_finished_orders {

namespace {

// An order of table `mesa` with a pizza of two flavours and a cancelled juice.
Pedidos pedido(int kdsPedidoId, const QString& mesa)
{
    const auto json = nlohmann::json::parse(QStringLiteral(R"({
        "KDSPedidoId": %1, "Origem": "M", "Identificacao": "%2", "SubIdentificacao": "", "SenhaPainel": 0,
        "ItensPedido": [
          {"KDSItemId": 11, "Sequencia": 1, "NovoProduto": 1, "Qtd": 1, "Descricao": "Pizza grande"},
          {"KDSItemId": 12, "Sequencia": 2, "NovoProduto": 0, "Qtd": 0.5, "Descricao": "Calabresa"},
          {"KDSItemId": 13, "Sequencia": 3, "NovoProduto": 0, "Qtd": 0.5, "Descricao": "Mussarela"},
          {"KDSItemId": 14, "Sequencia": 4, "NovoProduto": 1, "Qtd": 2, "Descricao": "Suco", "Cancelado": 1}
        ]})").arg(kdsPedidoId).arg(mesa).toStdString());
    return Pedidos::fromJson(json);
}

PedidosGridModel::Cell cell(const Pedidos& p, home_rules::CellKind kind)
{
    PedidosGridModel::Cell made;
    made.kind = kind;
    made.pedido = p;
    return made;
}

void publish(PublishedOrders& orders, std::vector<PedidosGridModel::Cell> cells)
{
    orders.publish(std::make_shared<const std::vector<PedidosGridModel::Cell>>(std::move(cells)), true);
}

QString identificacaoAt(const FinishedOrders& list, int row)
{
    return list.data(list.index(row), FinishedOrders::IdentificacaoRole).toString();
}

// A root module with only the order history, kept in `folder`.
class HistoryModule final : public Module {
public:
    explicit HistoryModule(QString folder)
    {
        lazySingleton<HistoryStore>(
            [folder](Module&) { return std::make_unique<HistoryStore>(folder, QDateTime::currentDateTime()); });
    }
};

} // namespace

class TestFinishedOrders final : public QObject {
    Q_OBJECT

private slots:
    void anOrderReadsAsOnItsCard()
    {
        FinishedOrders list;
        list.record(pedido(7, "12"), QDateTime(QDate(2026, 12, 16), QTime(14, 5, 59)));
        QCOMPARE(list.count(), 1);
        QCOMPARE(identificacaoAt(list, 0), QString("Mesa 12"));
        QCOMPARE(list.data(list.index(0), FinishedOrders::FinalizadoEmRole).toString(), QString("14:05"));
        const QStringList itens = list.data(list.index(0), FinishedOrders::ItensRole).toStringList();
        QCOMPARE(itens, (QStringList{"1x - Pizza grande", "    1/2x - Calabresa", "    1/2x - Mussarela",
                                     "2x - Cancelado: Suco"}));
    }

    void newestFirstAndOnlyTheLastFifty()
    {
        FinishedOrders list;
        QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::QtTest);
        const QDateTime when(QDate(2026, 12, 16), QTime(12, 0));
        const int recorded = FinishedOrders::kCapacity + 3;
        for (int n = 1; n <= recorded; ++n)
            list.record(pedido(n, QString::number(n)), when.addSecs(60 * n));
        QCOMPARE(list.count(), FinishedOrders::kCapacity);
        QCOMPARE(identificacaoAt(list, 0), QStringLiteral("Mesa %1").arg(recorded));
        QCOMPARE(identificacaoAt(list, FinishedOrders::kCapacity - 1), QString("Mesa 4"));
        QCOMPARE(list.data(list.index(0), FinishedOrders::FinalizadoEmRole).toString(),
            when.addSecs(60 * recorded).toString(QStringLiteral("HH:mm")));
    }

    // After a restart the recall lists what left since the service day began (04:00), newest first,
    // with how each left; what left before that does not show.
    void recallReadsTheHistoryAcrossARestart()
    {
        QTemporaryDir folder;
        const QDateTime dayStart = FinishedOrders::serviceDayStart(QDateTime::currentDateTime());
        {
            HistoryStore store(folder.path(), dayStart);
            OrderWatch watch;
            const QString station = QStringLiteral("1");
            watch.observe(station, {pedido(1, "1"), pedido(2, "2"), pedido(3, "3")}, dayStart.addSecs(-120));
            watch.observe(station, {pedido(2, "2"), pedido(3, "3")}, dayStart.addSecs(-60));
            watch.finishAccepted(station, 2, true, dayStart.addSecs(1));
            watch.observe(station, {pedido(3, "3")}, dayStart.addSecs(1));
            watch.observe(station, {}, dayStart.addSecs(2));
            store.write(watch.take());
        }
        Modular modular(std::make_unique<HistoryModule>(folder.path()));
        PublishedOrders published;
        FinishedOrders list;
        list.setSource(&published);
        QCOMPARE(list.count(), 2);
        QCOMPARE(identificacaoAt(list, 0), QString("Mesa 3"));
        QCOMPARE(list.data(list.index(0), FinishedOrders::ComoRole).toString(), QString("sumiu"));
        QCOMPARE(identificacaoAt(list, 1), QString("Mesa 2"));
        QCOMPARE(list.data(list.index(1), FinishedOrders::ComoRole).toString(), QString("tecla"));
        QCOMPARE(list.data(list.index(1), FinishedOrders::ItensRole).toStringList(),
            (QStringList {"1x - Pizza grande", "1/2x - Calabresa", "1/2x - Mussarela", "2x - Suco"}));
        // This run's own finish goes on top.
        publish(published, {cell(pedido(9, "9"), home_rules::CellKind::Exit)});
        QCOMPARE(identificacaoAt(list, 0), QString("Mesa 9"));
        QCOMPARE(list.count(), 3);
    }

    // Read from the published orders: an order counts once when its card starts shrinking away, and again only
    // if it comes back and leaves once more.
    void recordsEachExitOfTheGridOnce()
    {
        PublishedOrders published;
        FinishedOrders list;
        list.setSource(&published);
        const Pedidos a = pedido(1, "1");
        const Pedidos b = pedido(2, "2");
        const Pedidos c = pedido(3, "3");
        using K = home_rules::CellKind;

        publish(published, {cell(a, K::Entry), cell(b, K::Entry), cell(c, K::Entry)});
        QCOMPARE(list.count(), 0);
        // B is finished: it shrinks, C is held behind it.
        publish(published, {cell(a, K::Entry), cell(b, K::Exit), cell(c, K::Plain)});
        QCOMPARE(list.count(), 1);
        QCOMPARE(identificacaoAt(list, 0), QString("Mesa 2"));
        // The same outcome published again during the exit.
        publish(published, {cell(a, K::Entry), cell(b, K::Exit), cell(c, K::Plain)});
        QCOMPARE(list.count(), 1);
        // B is gone, C slides into its place.
        publish(published, {cell(a, K::Entry), cell(c, K::Entry)});
        QCOMPARE(list.count(), 1);
        // C now leaves from the cell B left from.
        publish(published, {cell(a, K::Entry), cell(c, K::Exit)});
        QCOMPARE(list.count(), 2);
        QCOMPARE(identificacaoAt(list, 0), QString("Mesa 3"));
        // B comes back with a poll and is finished again.
        publish(published, {cell(a, K::Entry), cell(b, K::Entry)});
        publish(published, {cell(a, K::Entry), cell(b, K::Exit)});
        QCOMPARE(list.count(), 3);
        QCOMPARE(identificacaoAt(list, 0), QString("Mesa 2"));
    }

    // With a history, a row of this run is done only once the history says its order left (the
    // back office accepted it), and shows how; until then it is queued. An expo card is done once
    // every location's part left.
    void doneOnlyOnceTheOrderLeft_data()
    {
        QTest::addColumn<QList<qint64>>("parts"); // the locations' orders of the card's lines
        QTest::addColumn<QList<qint64>>("left");  // in the order they left
        QTest::addColumn<bool>("naFila");
        QTest::addColumn<QString>("como");
        using Ids = QList<qint64>;
        QTest::newRow("accepted before the card left") << Ids {} << Ids {2} << false << "toque";
        QTest::newRow("not accepted yet") << Ids {} << Ids {} << true << "";
        QTest::newRow("a card whose id is not its order's") << Ids {21} << Ids {21} << false << "tecla";
        QTest::newRow("an expo card, one part left") << Ids {21, 22} << Ids {21} << true << "";
        QTest::newRow("an expo card, every part left") << Ids {21, 22} << Ids {22, 21} << false << "tecla";
    }
    void doneOnlyOnceTheOrderLeft()
    {
        QFETCH(QList<qint64>, parts);
        QFETCH(QList<qint64>, left);
        QFETCH(bool, naFila);
        QFETCH(QString, como);
        PublishedOrders published;
        published.setTracksDepartures(true);
        // What the queue says plays no part once the history tells.
        published.setQueuedFinishes({});
        FinishedOrders list;
        list.setSource(&published);
        Pedidos card = pedido(2, "2");
        for (qsizetype i = 0; i < parts.size(); ++i)
            (*card.itensPedido)[std::size_t(i)].kdsPedidoId = Number(parts[i]);
        const bool expo = !parts.isEmpty();
        const QString how = expo ? QStringLiteral("tecla") : QStringLiteral("toque");
        using K = home_rules::CellKind;
        publish(published, {cell(card, K::Plain)});
        // A finish accepted at once is said before the card leaves.
        if (!expo && !left.isEmpty())
            published.noteDeparture(left.front(), how);
        QSignalSpy changed(&list, &QAbstractItemModel::dataChanged);
        publish(published, {cell(card, K::Exit)});
        QCOMPARE(list.count(), 1);
        if (expo) {
            for (const qint64 part : left)
                published.noteDeparture(part, how);
            QCOMPARE(changed.isEmpty(), left.size() < parts.size());
        }
        QCOMPARE(list.data(list.index(0), FinishedOrders::NaFilaRole).toBool(), naFila);
        QCOMPARE(list.data(list.index(0), FinishedOrders::ComoRole).toString(), como);
    }
};

KDS_TEST_MAIN(TestFinishedOrders)
} // namespace test_finished_orders
#include "test_finished_orders.moc"
