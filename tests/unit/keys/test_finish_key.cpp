/*
 * Checks which requests to finish an order by key go through PublishedOrders to the order actions.
 * A case publishes a list of cells with a flag for whether the grid is shown, asks finishByKey for
 * one id, and compares the returned bool with the ids that a recording implementation of
 * IPedidoActions collected. The actions have to be handed over with setActions before the ask, as
 * finishByKey returns false without them.
 */
#include "app/modules/home/presenter/board/published_orders.h"
#include "app/shared/components/pedido_actions.h"

#include <QTest>

#include <set>
#include <vector>

#include "support/test_main.h"

namespace test_finish_key {

namespace {

// The orders' actions as the finish key reaches them: which finishes went out, which were said to
// be by key, and which orders already wait for one.
class RecordedActions final : public IPedidoActions {
public:
    QCoro::Task<> postFinalizarPedido(Number kdsPedidoId) override
    {
        // A QCoro::Task starts running at the call, and the id is pushed before any suspension, so
        // a test can read the list right after finishByKey returns, without an event loop.
        finished.push_back(kdsPedidoId.toInt());
        co_return;
    }
    void finishByKey(std::int64_t kdsPedidoId) override { byKey.push_back(kdsPedidoId); }
    [[nodiscard]] bool finishing(std::int64_t kdsPedidoId) const override { return waiting.contains(kdsPedidoId); }
    [[nodiscard]] LatestValue<ResponseState>& finalizarPedidoStream() override { return _stream; }
    [[nodiscard]] bool lineQueued(std::int64_t, std::int64_t) const override { return false; }
    [[nodiscard]] bool finishQueued(std::int64_t) const override { return false; }
    [[nodiscard]] LatestValue<std::size_t>& queueStream() override { return _queue; }
    QCoro::Task<> postAlterarStatusItemPedido(std::int64_t, std::int64_t, std::int64_t) override { co_return; }

    std::vector<std::int64_t> finished;
    std::vector<std::int64_t> byKey;
    std::set<std::int64_t> waiting;

private:
    LatestValue<ResponseState> _stream {ResponseState(ResponseState::Status::NON)};
    LatestValue<std::size_t> _queue {std::size_t(0)};
};

PedidosGridModel::Cell cell(int kdsPedidoId, home_rules::CellKind kind)
{
    // Only the kind and the id are set; the rest of the order keeps its defaults.
    PedidosGridModel::Cell made;
    made.kind = kind;
    made.pedido.kdsPedidoId = Number(kdsPedidoId);
    return made;
}

} // namespace

// The finish key acts on the published orders, never through a card: only an order shown on the
// grid is finished, and only a finish that really goes out is recorded as by key.
class TestFinishKey final : public QObject {
    Q_OBJECT

private slots:
    void onlyWhatReallyFinishesCounts_data()
    {
        QTest::addColumn<int>("asked");
        QTest::addColumn<bool>("gridShown");
        QTest::addColumn<bool>("alreadyWaiting");
        QTest::addColumn<bool>("finishes");

        QTest::newRow("an order on the grid") << 20 << true << false << true;
        QTest::newRow("an order just slid in behind a removal") << 30 << true << false << true;
        QTest::newRow("an order no longer published") << 99 << true << false << false;
        // Order 10 is still among the published cells, but as Exit, so being in the list is not
        // enough to be finished.
        QTest::newRow("an order shrinking away") << 10 << true << false << false;
        QTest::newRow("the logo and an error hide the grid") << 20 << false << false << false;
        QTest::newRow("a finish of it already waits for the server") << 20 << true << true << false;
    }

    void onlyWhatReallyFinishesCounts()
    {
        QFETCH(int, asked);
        QFETCH(bool, gridShown);
        QFETCH(bool, alreadyWaiting);
        QFETCH(bool, finishes);

        RecordedActions actions;
        // Filled before the ask, because finishing() answers from this set.
        if (alreadyWaiting)
            actions.waiting.insert(asked);
        PublishedOrders orders;
        // Passed as a plain pointer: actions is declared before orders and so outlives it.
        orders.setActions(&actions);
        using Kind = home_rules::CellKind;
        orders.publish(std::make_shared<const std::vector<PedidosGridModel::Cell>>(std::vector {
                           cell(10, Kind::Exit), cell(20, Kind::Plain), cell(30, Kind::Entry)}),
            gridShown);

        QCOMPARE(orders.finishByKey(asked), finishes);
        // One expected list serves both records, so a refused ask must leave both empty and an
        // accepted one must add its id exactly once to each.
        const std::vector<std::int64_t> expected = finishes ? std::vector<std::int64_t> {asked} : std::vector<std::int64_t> {};
        QCOMPARE(actions.finished, expected);
        QCOMPARE(actions.byKey, expected);
    }

    void withoutActionsNothingIsFinished()
    {
        PublishedOrders orders;
        // Order 20 is Plain on a shown grid, which is finished when actions are set, so their
        // absence alone explains the refusal.
        orders.publish(std::make_shared<const std::vector<PedidosGridModel::Cell>>(
                           std::vector {cell(20, home_rules::CellKind::Plain)}),
            true);
        QVERIFY(!orders.finishByKey(20));
    }
};

KDS_TEST_MAIN(TestFinishKey)
} // namespace test_finish_key
#include "test_finish_key.moc"
