/*
 * Drives HomeBloc against fake order, finish and line-status requests and checks what its streams
 * publish. The tests build JSON replies, hand them over directly or through a poll, act, and
 * compare short texts of the list shown. Removing an order takes two steps: it is marked -5 and
 * orders with larger ids -6, then after a pause it is erased and the -6 marks become 1. The first
 * step is therefore checked straight after the call and the second with waiting macros. Replies
 * are shared objects changed in place, so many checks compare pointers as well as contents.
 */
#include "app/modules/home/presenter/board/history_feed.h"
#include "app/history/history_store.h"
#include "app/modules/configuracoes/domain/errors/failure.h"
#include "app/modules/home/domain/usecases/alterar_status_item_pedido.h"
#include "app/modules/home/domain/usecases/finalizar_pedido.h"
#include "app/modules/home/domain/usecases/korvel_kds_pedidos.h"
#include "app/modules/home/presenter/board/home_bloc.h"
#include "app/shared/localstorage/local_storage_hive.h"
#include "fake_order_requests.h"
#include "support/await_task.h"
#include "support/publications.h"
#include "support/stdout_capture.h"

#include <QLocale>
#include <QSignalSpy>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <qcoro/qcorosignal.h>

#include <utility>
#include <vector>

#include "support/test_main.h"

namespace test_home_bloc {

namespace {
using testsupport::FakeAlterarStatus;
using testsupport::FakeFinalizar;
using testsupport::FakePedidos;
using testsupport::Gate;
using Status = ResponseState::Status;
using PedidosReply = std::shared_ptr<ResponseKorvelKdsPedidos>;

// Wraps a bare orders array in an accepted reply and decodes it with the same fromJson the reply
// type offers, so absent fields stay absent optionals. Malformed text makes the JSON parser throw,
// which ends the test rather than giving an empty reply.
PedidosReply replyFrom(const QByteArray& pedidos)
{
    const auto json = nlohmann::json::parse(("{\"CodigoRetorno\":1,\"Pedidos\":" + pedidos + "}").toStdString());
    return std::make_shared<ResponseKorvelKdsPedidos>(ResponseKorvelKdsPedidos::fromJson(json));
}

// Four orders; order 20 carries the given items. The server's sequence numbers are distinct so that
// every display mark shows.
PedidosReply fourOrders(const QByteArray& itemsOf20)
{
    // The ids rise in list order, because a removal picks the orders behind it by larger id. Order
    // 30 has an empty line list and order 40 has none at all, so both forms pass through each test
    // using this reply.
    return replyFrom(R"([{"KDSPedidoId":10,"Sequencia":7,"ItensPedido":[{"KDSItemId":91,"Status":0}]},)"
                     R"({"KDSPedidoId":20,"Sequencia":8,"ItensPedido":)" + itemsOf20 + R"(},)"
                     R"({"KDSPedidoId":30,"Sequencia":9,"ItensPedido":[]},)"
                     R"({"KDSPedidoId":40,"Sequencia":6}])");
}

// The callers pass a PedidosReply, so the state holds the shared pointer itself. A later dataAs
// with the reply type gives back the very same object, which the pointer comparisons below depend
// on.
ResponseState success(std::any data)
{
    return ResponseState(Status::SUCCESS, std::nullopt, std::move(data));
}

// "id:sequencia" of every order in the published list, in list order; "_" for an absent value.
QString layout(const HomeBloc& bloc)
{
    // A state that is loading or carries a Failure yields no reply here and reads as "(none)", so
    // a waiting comparison can go on trying through such a state instead of dereferencing null.
    const auto reply = bloc.pedidosValue().dataAs<ResponseKorvelKdsPedidos>();
    if (!reply || !reply->pedidos)
        return QStringLiteral("(none)");
    QStringList out;
    for (const Pedidos& p : *reply->pedidos)
        out << (p.kdsPedidoId ? p.kdsPedidoId->toText() : "_") + ":" + (p.sequencia ? p.sequencia->toText() : "_");
    return out.join(' ');
}

// "10[91:0] 20(-5)[101:2]": each order with its display mark, when it has one, and its lines.
QString lines(const ResponseKorvelKdsPedidos& reply)
{
    // Unlike layout, this takes a reply instead of the bloc, so a listener can describe each
    // publication at the moment it arrives. Order and line ids are dereferenced unchecked: every
    // order and line in a reply passed here must have one.
    QStringList out;
    for (const Pedidos& p : reply.pedidos.value_or(std::vector<Pedidos>())) {
        QStringList items;
        for (const ItensPedido& i : p.itensPedido.value_or(std::vector<ItensPedido>()))
            items << i.kdsItemId->toText() + ":" + (i.status ? i.status->toText() : "_");
        // Sequence numbers from the server are positive in these replies, and so is the 1 left
        // after a removal; neither is shown. Only a negative mark appears: a leaving order 20
        // reads "20(-5)[...]", while a settled one reads "20[...]".
        const bool marked = p.sequencia && *p.sequencia < Number(0);
        out << p.kdsPedidoId->toText() + (marked ? "(" + p.sequencia->toText() + ")" : QString()) + "[" +
                items.join(' ') + "]";
    }
    return out.join(' ');
}

// Takes positions in the lists, not ids: (1, 0) in a fourOrders reply is the first line of order
// 20. Order 40 at position 3 has no line list and must not be asked for.
std::optional<Number> statusOf(const PedidosReply& reply, int order, int item)
{
    return reply->pedidos->at(order).itensPedido->at(item).status;
}

// The member order matters: the bloc is built from the three fakes and the counter from the bloc's
// stream, and destruction runs in reverse, so the counter goes before the stream it listens to.
// Tests set a fake's next answer, hold it back with held, and read the requests made from calls.
// The orders fake fails until a test gives it an answer.
struct Fixture {
    FakePedidos pedidos;
    FakeFinalizar finalizar;
    FakeAlterarStatus alterar;
    HomeBloc bloc {pedidos, finalizar, alterar};
    testsupport::Publications<ResponseState> published {bloc.pedidosStream()};
};
} // namespace

class TestHomeBloc final : public QObject {
    Q_OBJECT

private slots:
    // The two action streams begin at NON, which is why later tests find NON first in the statuses
    // they collect: a new listener is handed the current value at once.
    void startsWithItsInitialValues()
    {
        Fixture f;
        QCOMPARE(f.bloc.pedidosValue().status(), Status::LOADING);
        QCOMPARE(f.bloc.pedidosValue().message(), std::optional<QString>("logging"));
        QVERIFY(!f.bloc.pedidosValue().hasData());
        QCOMPARE(f.bloc.qtdPedidosAntigo(), -1);
        QCOMPARE(f.bloc.finalizarPedidoStream().value()->status(), Status::NON);
        QCOMPARE(f.bloc.alterarStatusStream().value()->status(), Status::NON);
        QVERIFY(!f.bloc.alterarStatusStream().value()->message());
    }

    // Two ways of watching are used side by side. The plain listener receives the current LOADING
    // on subscribing, so it ends with three statuses, while the publication counter does not count
    // that initial value and is still 0 when the request goes out.
    void pollPublishesOnlyItsOutcome()
    {
        Fixture f;
        std::vector<Status> seen;
        auto subscription = f.bloc.pedidosStream().listen([&](const ResponseState& s) { seen.push_back(s.status()); });

        const auto failure = std::make_shared<ExceptionError>();
        f.pedidos.next = PedidosResult::failure(failure);
        // With held set the fake keeps its answer until the gate is released, which gives a moment
        // to check that a running poll publishes no loading state over the orders on screen.
        f.pedidos.held = true;
        auto running = f.bloc.getPedidosKds(7);
        QCOMPARE(f.published.count(), 0); // nothing while the request runs
        emit f.pedidos.gate.released();
        QTRY_COMPARE(f.published.count(), 1);
        QCOMPARE(f.bloc.pedidosValue().status(), Status::ERROR);
        // The failure travels as the same shared object the request returned, so a view can read
        // its kind and message from the state.
        QCOMPARE(f.bloc.pedidosValue().dataAs<const Failure>(), std::shared_ptr<const Failure>(failure));

        const PedidosReply reply = fourOrders("[]");
        f.pedidos.next = PedidosResult::success(reply);
        f.pedidos.held = false;
        QCoro::waitFor(f.bloc.getPedidosKds(0));
        QCOMPARE(f.bloc.pedidosValue().status(), Status::SUCCESS);
        QCOMPARE(f.bloc.pedidosValue().dataAs<ResponseKorvelKdsPedidos>(), reply); // the very object
        QCOMPARE(f.pedidos.calls, (std::vector<std::int64_t> {7, 0}));
        QCOMPARE(seen, (std::vector<Status> {Status::LOADING, Status::ERROR, Status::SUCCESS}));
    }

    // The rows decide when a line's new status takes its order off the screen: when every line of
    // it is then at 2. Publications counts one for the status applied plus two for a removal, so 3
    // when the order leaves, 1 when it stays and 0 when the order or line is not listed.
    void acceptedStatusChange_data()
    {
        QTest::addColumn<QByteArray>("itemsOf20");
        QTest::addColumn<qint64>("pedido");
        QTest::addColumn<qint64>("item");
        QTest::addColumn<qint64>("status");
        QTest::addColumn<QString>("afterFirst");
        QTest::addColumn<QString>("afterPause");
        QTest::addColumn<int>("publications");

        const QString untouched = "10:7 20:8 30:9 40:6";
        // Order 20 leaves with -5; 30 and 40 have larger ids and get -6 in place of their 9 and 6;
        // order 10 is not behind and keeps 7.
        const QString marked = "10:7 20:-5 30:-6 40:-6";
        // The second step erases order 20 and turns each -6 into 1. The server's own 9 and 6 are
        // not restored.
        const QString removed = "10:7 30:1 40:1";
        QTest::newRow("last item ready takes the order off")
            << QByteArray(R"([{"KDSItemId":101,"Status":0}])") << qint64(20) << qint64(101) << qint64(2) << marked
            << removed << 3;
        // 101 becomes 2 but 102 is still at 1, so the order stays: one publication for the changed
        // line and no removal.
        QTest::newRow("other item in preparation keeps it")
            << QByteArray(R"([{"KDSItemId":101,"Status":0},{"KDSItemId":102,"Status":1}])") << qint64(20)
            << qint64(101) << qint64(2) << untouched << untouched << 1;
        QTest::newRow("other item ready too takes it off")
            << QByteArray(R"([{"KDSItemId":101,"Status":1},{"KDSItemId":102,"Status":2}])") << qint64(20)
            << qint64(101) << qint64(2) << marked << removed << 3;
        // A cancelled line is judged by its status like the others: at 0 it holds the order back,
        // and in the next row at 2 it lets it go.
        QTest::newRow("cancelled item still waiting counts")
            << QByteArray(R"([{"KDSItemId":101,"Status":0},{"KDSItemId":102,"Status":0,"Cancelado":1}])")
            << qint64(20) << qint64(101) << qint64(2) << untouched << untouched << 1;
        QTest::newRow("cancelled item ready lets it go")
            << QByteArray(R"([{"KDSItemId":101,"Status":0},{"KDSItemId":102,"Status":2,"Cancelado":1}])")
            << qint64(20) << qint64(101) << qint64(2) << marked << removed << 3;
        // Number compares by value, so a status the server writes as 2.0 equals 2. Comparing text
        // or JSON type instead would leave this order on screen with all its lines done.
        QTest::newRow("ready written as 2.0 counts")
            << QByteArray(R"([{"KDSItemId":101,"Status":0},{"KDSItemId":102,"Status":2.0}])") << qint64(20)
            << qint64(101) << qint64(2) << marked << removed << 3;
        QTest::newRow("item without status is waiting")
            << QByteArray(R"([{"KDSItemId":101,"Status":0},{"KDSItemId":102}])") << qint64(20) << qint64(101)
            << qint64(2) << untouched << untouched << 1;
        QTest::newRow("in preparation is not ready") << QByteArray(R"([{"KDSItemId":101,"Status":0}])") << qint64(20)
                                                     << qint64(101) << qint64(1) << untouched << untouched << 1;
        QTest::newRow("item id written as 101.0 matches")
            << QByteArray(R"([{"KDSItemId":101.0,"Status":1}])") << qint64(20) << qint64(101) << qint64(2) << marked
            << removed << 3;
        // The server accepts the change, yet no listed order or line matches, so the orders are
        // neither touched nor published again. The request itself is still made.
        QTest::newRow("order no longer shown") << QByteArray(R"([{"KDSItemId":101,"Status":0}])") << qint64(99)
                                               << qint64(101) << qint64(2) << untouched << untouched << 0;
        QTest::newRow("item no longer shown") << QByteArray(R"([{"KDSItemId":101,"Status":0}])") << qint64(20)
                                              << qint64(999) << qint64(2) << untouched << untouched << 0;
    }

    // Checks both steps of a removal around its pause, so the call is started and its task kept,
    // not waited for.
    void acceptedStatusChange()
    {
        QFETCH(QByteArray, itemsOf20);
        QFETCH(qint64, pedido);
        QFETCH(qint64, item);
        QFETCH(qint64, status);
        QFETCH(QString, afterFirst);
        QFETCH(QString, afterPause);
        QFETCH(int, publications);

        Fixture f;
        const PedidosReply reply = fourOrders(itemsOf20);
        f.bloc.changePedidos(success(reply));
        f.published.clear();
        std::vector<Status> statuses;
        auto subscription =
            f.bloc.alterarStatusStream().listen([&](const ResponseState& s) { statuses.push_back(s.status()); });

        // The fake answers without a delay, so by the time this call returns the request, the new
        // status and the first removal step are done. The next checks must come before the event
        // loop runs, or the pause could end and afterFirst would no longer hold.
        auto running = f.bloc.postAlterarStatusItemPedido(item, status, pedido);
        QCOMPARE(f.alterar.calls, (std::vector<std::pair<std::int64_t, std::int64_t>> {{item, status}}));
        QCOMPARE(layout(f.bloc), afterFirst);
        QCOMPARE(statuses, (std::vector<Status> {Status::NON, Status::LOADING, Status::SUCCESS}));
        QCOMPARE(f.bloc.alterarStatusStream().value()->dataAs<ResponseAlterarStatus>(), f.alterar.next.value());
        // The changed line is the first of order 20 in every row. Rows with no publication start
        // it at 0, so finding 0 there proves it was left alone.
        if (publications > 0)
            QCOMPARE(statusOf(reply, 1, 0), std::optional<Number>(Number(status)));
        else
            QCOMPARE(statusOf(reply, 1, 0), std::optional<Number>(Number(0)));

        // The second removal step arrives from the event loop after the pause, so the count is
        // waited for before the final layout is read.
        QTRY_COMPARE(f.published.count(), publications);
        QCOMPARE(layout(f.bloc), afterPause);
        QCOMPARE(f.bloc.pedidosValue().dataAs<ResponseKorvelKdsPedidos>(), reply); // changed in place
        // An order that leaves because its last line became ready sends no finish request of its
        // own; the status change is all the server is told.
        QVERIFY(f.finalizar.calls.empty());
    }

    // Queueing is off here, so a broken connection ends in ERROR just as a refusal does. With
    // queueing on, the same ExceptionError keeps the action waiting instead, as the outage tests
    // show.
    void refusedOrFailedStatusChangeLeavesTheOrders_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::newRow("server refused") << true;
        QTest::newRow("connection failed") << false;
    }

    void refusedOrFailedStatusChangeLeavesTheOrders()
    {
        QFETCH(bool, refused);
        Fixture f;
        const PedidosReply reply = fourOrders(R"([{"KDSItemId":101,"Status":1}])");
        f.bloc.changePedidos(success(reply));
        f.published.clear();
        std::shared_ptr<const Failure> failure;
        if (refused)
            failure = std::make_shared<ServerError>(QStringLiteral("Item bloqueado"));
        else
            failure = std::make_shared<ExceptionError>();
        f.alterar.next = AlterarStatusResult::failure(failure);

        QCoro::waitFor(f.bloc.postAlterarStatusItemPedido(101, 2, 20));
        QCOMPARE(f.bloc.alterarStatusStream().value()->status(), Status::ERROR);
        QCOMPARE(f.bloc.alterarStatusStream().value()->dataAs<const Failure>(), failure);
        // The line still has its old 1: the new status is written to the shown orders after
        // acceptance, not before, so there is nothing to roll back here.
        QCOMPARE(statusOf(reply, 1, 0), std::optional<Number>(Number(1)));
        QCOMPARE(f.published.count(), 0);
        QCOMPARE(layout(f.bloc), QString("10:7 20:8 30:9 40:6"));
    }

    // With no order list in the state there is nothing to change in place. The status request must
    // still succeed, and neither it nor a removal may publish an empty list over the loading or
    // error state.
    void statusChangeWithoutPublishedOrders_data()
    {
        QTest::addColumn<bool>("afterFailedPoll");
        QTest::newRow("still loading") << false;
        QTest::newRow("after a failed poll") << true;
    }

    void statusChangeWithoutPublishedOrders()
    {
        QFETCH(bool, afterFailedPoll);
        Fixture f;
        if (afterFailedPoll)
            QCoro::waitFor(f.bloc.getPedidosKds(0));
        f.published.clear();
        QCoro::waitFor(f.bloc.postAlterarStatusItemPedido(101, 2, 20));
        QCOMPARE(f.bloc.alterarStatusStream().value()->status(), Status::SUCCESS);
        QCOMPARE(f.published.count(), 0);
        // A removal with nothing to work on publishes nothing either.
        QCoro::waitFor(f.bloc.removePedidoId(Number(20)));
        QCOMPARE(f.published.count(), 0);
    }

    // The rows show that a removal chooses the orders to mark by comparing ids, whether or not the
    // finished order is listed. Publications is 2 for the two steps of a removal and 0 when the
    // server refuses.
    void finishing_data()
    {
        QTest::addColumn<Number>("id");
        QTest::addColumn<qint64>("sent");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("afterFirst");
        QTest::addColumn<QString>("afterPause");
        QTest::addColumn<int>("publications");

        QTest::newRow("listed order") << Number(20) << qint64(20) << true << "10:7 20:-5 30:-6 40:-6"
                                      << "10:7 30:1 40:1" << 2;
        // Every other id is larger than 10, so 20, 30 and 40 all go to -6 and then to 1.
        QTest::newRow("first order moves every other") << Number(10) << qint64(10) << true
                                                       << "10:-5 20:-6 30:-6 40:-6" << "20:1 30:1 40:1" << 2;
        // No order has id 0, so nothing gets -5 and nothing is erased; but all four ids are larger
        // than 0, so the whole list is marked -6 and ends at 1.
        QTest::newRow("order without id sends 0") << Number(0) << qint64(0) << true << "10:-6 20:-6 30:-6 40:-6"
                                                  << "10:1 20:1 30:1 40:1" << 2;
        // 25 lies between the listed ids: 30 and 40 are larger and are marked, while 10 and 20
        // keep 7 and 8. An order that a poll has already dropped thus still sets the ones behind
        // it moving.
        QTest::newRow("order no longer listed") << Number(25) << qint64(25) << true << "10:7 20:8 30:-6 40:-6"
                                                << "10:7 20:8 30:1 40:1" << 2;
        // The request takes the id cut towards zero; the removal compares the id as given.
        QTest::newRow("real id") << Number(20.7) << qint64(20) << true << "10:7 20:8 30:-6 40:-6"
                                 << "10:7 20:8 30:1 40:1" << 2;
        // 20.0 equals the listed 20 by value, so this row must end exactly like the first one.
        QTest::newRow("id written as 20.0") << Number(20.0) << qint64(20) << true << "10:7 20:-5 30:-6 40:-6"
                                            << "10:7 30:1 40:1" << 2;
        QTest::newRow("refused") << Number(20) << qint64(20) << false << "10:7 20:8 30:9 40:6"
                                 << "10:7 20:8 30:9 40:6" << 0;
    }

    void finishing()
    {
        QFETCH(Number, id);
        QFETCH(qint64, sent);
        QFETCH(bool, accepted);
        QFETCH(QString, afterFirst);
        QFETCH(QString, afterPause);
        QFETCH(int, publications);

        Fixture f;
        f.bloc.changePedidos(success(fourOrders(R"([{"KDSItemId":101,"Status":0}])")));
        f.published.clear();
        if (!accepted)
            f.finalizar.next = FinalizarPedidoResult::failure(std::make_shared<ServerError>(std::nullopt));
        std::vector<Status> statuses;
        auto subscription =
            f.bloc.finalizarPedidoStream().listen([&](const ResponseState& s) { statuses.push_back(s.status()); });

        // Waiting for the finish does not wait for the pause: the task ends with the first step
        // shown, so afterFirst can still be checked after it.
        QCoro::waitFor(f.bloc.postFinalizarPedido(id));
        // The request carries a whole number: 20.7 goes out as 20, although the removal that
        // follows compares with 20.7 and leaves order 20 listed.
        QCOMPARE(f.finalizar.calls, std::vector<std::int64_t> {sent});
        QCOMPARE(statuses,
            (std::vector<Status> {Status::NON, Status::LOADING, accepted ? Status::SUCCESS : Status::ERROR}));
        QCOMPARE(layout(f.bloc), afterFirst);
        QTRY_COMPARE(f.published.count(), publications);
        QCOMPARE(layout(f.bloc), afterPause);
        QVERIFY(f.alterar.calls.empty());
    }

    // An absent id is not larger than any other, so the order without one keeps its 4 through both
    // steps, while 30 goes to -6 and then 1. It must not be taken for id 0 or dropped.
    void orderWithoutIdIsNeverBehind()
    {
        Fixture f;
        f.bloc.changePedidos(success(replyFrom(R"([{"KDSPedidoId":10,"Sequencia":1},{"Sequencia":4},)"
                                               R"({"KDSPedidoId":30,"Sequencia":3}])")));
        auto removal = f.bloc.removePedidoId(Number(10));
        QCOMPARE(layout(f.bloc), QString("10:-5 _:4 30:-6"));
        QTRY_COMPARE(layout(f.bloc), QString("_:4 30:1"));
    }

    // Two orders finished less than a pause apart: neither removal may take the other order's
    // leaving mark away, or its card comes back for a moment, ready to be finished a second time.
    void overlappingRemovalsKeepEachLeavingMark_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::addColumn<QString>("bothLeaving");
        QTest::addColumn<QString>("afterBoth");
        // Order 30 is first marked -6 as standing behind 20; its own removal then raises that to
        // -5. Order 40 is behind both and stays at -6 until the removals end.
        QTest::newRow("the later order second") << 20 << 30 << "10:7 20:-5 30:-5 40:-6" << "10:7 40:1";
        // The reverse case: 30 already has -5 when 20 starts to leave. Being behind 20 it would
        // get -6, which would lose its leaving mark, so an order at -5 must be passed over.
        QTest::newRow("the earlier order second") << 30 << 20 << "10:7 20:-5 30:-5 40:-6" << "10:7 40:1";
        QTest::newRow("first and last") << 10 << 40 << "10:-5 20:-6 30:-6 40:-5" << "20:1 30:1";
        QTest::newRow("last and first") << 40 << 10 << "10:-5 20:-6 30:-6 40:-5" << "20:1 30:1";
    }
    void overlappingRemovalsKeepEachLeavingMark()
    {
        QFETCH(int, first);
        QFETCH(int, second);
        QFETCH(QString, bothLeaving);
        QFETCH(QString, afterBoth);

        Fixture f;
        f.bloc.changePedidos(success(fourOrders(R"([{"KDSItemId":101,"Status":0}])")));
        // Every publication from the second removal's start on: the orders still listed and marked.
        QStringList seen;
        // Set between the two calls below, so the list as it was with one removal running is not
        // collected. Order 30 may rightly show -6 at that point, and the loop at the end would
        // reject it.
        bool secondStarted = false;
        auto subscription = f.bloc.pedidosStream().listen([&](const ResponseState&) {
            if (secondStarted)
                seen << layout(f.bloc);
        });
        // Each call runs up to its pause before returning, so both first steps have been taken
        // when bothLeaving is compared, and neither pause has ended yet.
        auto removeFirst = f.bloc.removePedidoId(Number(first));
        secondStarted = true;
        auto removeSecond = f.bloc.removePedidoId(Number(second));
        QCOMPARE(layout(f.bloc), bothLeaving);
        QCoro::waitFor(std::move(removeFirst));
        QCoro::waitFor(std::move(removeSecond));
        QCOMPARE(layout(f.bloc), afterBoth);
        for (const QString& published : seen) {
            // In every list collected, an order being finished is either gone or still at -5. A 1
            // here would mean that the end of the other removal had reset it along with the -6
            // marks.
            for (const int id : {first, second}) {
                const QString listed = QString::number(id) + ":";
                const int at = int(published.indexOf(listed));
                // The character before the match must be a space or the start of the text, so
                // "20:" is not found inside a longer number such as "120:".
                if (at >= 0 && (at == 0 || published.at(at - 1) == ' '))
                    QVERIFY2(published.mid(at).startsWith(listed + "-5"), qPrintable(published));
            }
        }
    }

    // Polls fail: the cook's taps and bumps are shown at once and wait, nothing is sent; the next
    // answered poll lets them go, in the order made, a line with its last status only.
    void outageQueuesThenSendsInTheOrderMade()
    {
        Fixture f;
        // Queueing is switched on per test; without it a failed request ends in ERROR and is not
        // kept. The first poll has to succeed, so that there is a list for the waiting actions to
        // change.
        f.bloc.setQueueing(true);
        const QByteArray items = R"([{"KDSItemId":101,"Status":0},{"KDSItemId":102,"Status":0}])";
        f.pedidos.next = PedidosResult::success(fourOrders(items));
        QCoro::waitFor(f.bloc.getPedidosKds(0));
        f.pedidos.next = PedidosResult::failure(std::make_shared<ExceptionError>());
        QCoro::waitFor(f.bloc.getPedidosKds(0));
        QVERIFY(f.bloc.unreachable());

        QCoro::waitFor(f.bloc.postAlterarStatusItemPedido(91, 1, 10));
        QCoro::waitFor(f.bloc.postAlterarStatusItemPedido(101, 2, 20));
        QCoro::waitFor(f.bloc.postFinalizarPedido(Number(30)));
        QCoro::waitFor(f.bloc.postAlterarStatusItemPedido(91, 2, 10)); // the same line again
        QVERIFY(f.alterar.calls.empty());
        QVERIFY(f.finalizar.calls.empty());
        QVERIFY(f.bloc.lineQueued(20, 101));
        QVERIFY(f.bloc.finishQueued(30));
        QCOMPARE(f.bloc.queueStream().value(), std::optional<std::size_t>(3));
        // On screen as the cook left it: order 10 all ready and order 30 finished, both leaving.
        QTRY_COMPARE(layout(f.bloc), QString("20:1 40:1"));

        // The server answers again, still showing every order as before.
        f.pedidos.next = PedidosResult::success(fourOrders(items));
        // The queue is sent after the poll has answered, and its requests may outlast the poll's
        // task, so the queue is waited for until empty.
        QCoro::waitFor(f.bloc.getPedidosKds(0));
        QTRY_VERIFY(f.bloc.queued().empty());
        QCOMPARE(f.alterar.calls, (std::vector<std::pair<std::int64_t, std::int64_t>> {{91, 2}, {101, 2}}));
        QCOMPARE(f.finalizar.calls, std::vector<std::int64_t> {30});
        QVERIFY(!f.bloc.unreachable());
    }

    // A queued action the server refuses once sent: the cook hears which order and why, and the
    // queue goes on.
    void refusedQueuedActionIsReported()
    {
        // Both finishes are queued while the polls fail, and the same refusal is then given to
        // each, because the fake keeps its next answer until it is changed.
        Fixture f;
        f.bloc.setQueueing(true);
        f.pedidos.next = PedidosResult::success(fourOrders(R"([{"KDSItemId":101,"Status":0}])"));
        QCoro::waitFor(f.bloc.getPedidosKds(0));
        f.pedidos.next = PedidosResult::failure(std::make_shared<ExceptionError>());
        QCoro::waitFor(f.bloc.getPedidosKds(0));
        QCoro::waitFor(f.bloc.postFinalizarPedido(Number(20)));
        QCoro::waitFor(f.bloc.postFinalizarPedido(Number(30)));
        QSignalSpy refused(&f.bloc, &HomeBloc::queuedActionRefused);
        f.finalizar.next = FinalizarPedidoResult::failure(std::make_shared<ServerError>(QStringLiteral("Pedido bloqueado")));

        f.pedidos.next = PedidosResult::success(fourOrders(R"([{"KDSItemId":101,"Status":0}])"));
        QCoro::waitFor(f.bloc.getPedidosKds(0));
        QTRY_VERIFY(f.bloc.queued().empty());
        // 30 is sent although 20 was refused before it. A refused entry leaves the queue,
        // otherwise it would block all those behind it.
        QCOMPARE(f.finalizar.calls, (std::vector<std::int64_t> {20, 30}));
        QCOMPARE(refused.size(), 2);
        // The signal's second argument is the server's own message; the first is the text naming
        // the order, checked just for not being empty.
        QCOMPARE(refused[0][1].toString(), QString("Pedido bloqueado"));
        QVERIFY(!refused[0][0].toString().isEmpty());
    }

    // The back office's acceptance is told once it comes, from the queue as from a direct send, with
    // the key that asked for the finish; a refusal is no acceptance.
    void acceptanceIsToldFromTheQueue()
    {
        Fixture f;
        f.bloc.setQueueing(true);
        QSignalSpy finishes(&f.bloc, &HomeBloc::finishAccepted);
        QSignalSpy lines(&f.bloc, &HomeBloc::lineAccepted);
        f.pedidos.next = PedidosResult::success(fourOrders(R"([{"KDSItemId":101,"Status":0}])"));
        QCoro::waitFor(f.bloc.getPedidosKds(0));
        f.pedidos.next = PedidosResult::failure(std::make_shared<ExceptionError>());
        QCoro::waitFor(f.bloc.getPedidosKds(0));
        QCoro::waitFor(f.bloc.postAlterarStatusItemPedido(91, 1, 10));
        // Called before the finish it belongs to, and for 30 alone. The mark has to survive the
        // wait in the queue and must not pass to order 40, finished right after without a key.
        f.bloc.finishByKey(30);
        QCoro::waitFor(f.bloc.postFinalizarPedido(Number(30)));
        QCoro::waitFor(f.bloc.postFinalizarPedido(Number(40)));
        QCOMPARE(finishes.size() + lines.size(), 0); // queued is not accepted

        f.finalizar.next = FinalizarPedidoResult::success(std::make_shared<ResponseFinalizarPedido>());
        f.pedidos.next = PedidosResult::success(fourOrders(R"([{"KDSItemId":101,"Status":0}])"));
        QCoro::waitFor(f.bloc.getPedidosKds(0));
        QTRY_VERIFY(f.bloc.queued().empty());
        QCOMPARE(lines.size(), 1);
        // The arguments are order, line and accepted status. The line event comes for order 10
        // although its line is at 1 and the order stays on screen.
        QCOMPARE(lines[0], (QList<QVariant> {QVariant::fromValue<std::int64_t>(10), QVariant::fromValue<std::int64_t>(91), 1}));
        QCOMPARE(finishes.size(), 2);
        QCOMPARE(finishes[0], (QList<QVariant> {QVariant::fromValue<std::int64_t>(30), true}));
        QCOMPARE(finishes[1], (QList<QVariant> {QVariant::fromValue<std::int64_t>(40), false}));
    }

    // A finish whose answer was lost (sent, then the connection broke): the next answered poll
    // decides. The order already gone → done; still listed → sent once more.
    void lostAnswerIsDecidedByThePoll_data()
    {
        QTest::addColumn<bool>("stillListed");
        QTest::addColumn<int>("finishes");
        QTest::newRow("the server finished it") << false << 1;
        QTest::newRow("the server never got it") << true << 2;
    }
    // An ExceptionError leaves open whether the server acted, unlike a ServerError, which is its
    // refusal. The finish therefore stays queued, and the order leaves the screen meanwhile.
    void lostAnswerIsDecidedByThePoll()
    {
        QFETCH(bool, stillListed);
        QFETCH(int, finishes);
        Fixture f;
        f.bloc.setQueueing(true);
        f.pedidos.next = PedidosResult::success(fourOrders(R"([{"KDSItemId":101,"Status":0}])"));
        QCoro::waitFor(f.bloc.getPedidosKds(0));
        f.finalizar.next = FinalizarPedidoResult::failure(std::make_shared<ExceptionError>());
        QCoro::waitFor(f.bloc.postFinalizarPedido(Number(20)));
        QVERIFY(f.bloc.finishQueued(20));
        QTRY_COMPARE(layout(f.bloc), QString("10:7 30:1 40:1"));

        f.finalizar.next = FinalizarPedidoResult::success(std::make_shared<ResponseFinalizarPedido>());
        // When 20 is gone from the reply, its finish counts as done and is not sent again: one
        // call in all. When 20 is still listed, the queued finish goes out once more, making two.
        f.pedidos.next = PedidosResult::success(stillListed ? fourOrders(R"([{"KDSItemId":101,"Status":0}])")
                                                            : replyFrom(R"([{"KDSPedidoId":10,"Sequencia":7}])"));
        QCoro::waitFor(f.bloc.getPedidosKds(0));
        QTRY_VERIFY(f.bloc.queued().empty());
        QCOMPARE(int(f.finalizar.calls.size()), finishes);
        // Never back on screen while it waited, nor after.
        QVERIFY(!layout(f.bloc).contains("20:"));
    }

    void pollDuringThePauseIsNotUndoneByTheKeptReply()
    {
        // The kept reply is older than the one a poll showed during the pause: showing it again
        // would bring back what that poll no longer lists, and undo the lines changed on it.
        Fixture f;
        const PedidosReply older = replyFrom(R"([{"KDSPedidoId":10},{"KDSPedidoId":20},{"KDSPedidoId":30}])");
        const PedidosReply newer = replyFrom(R"([{"KDSPedidoId":10},{"KDSPedidoId":20},{"KDSPedidoId":50}])");
        f.bloc.changePedidos(success(older));
        std::vector<PedidosReply> shown;
        auto subscription = f.bloc.pedidosStream().listen(
            [&](const ResponseState& s) { shown.push_back(s.dataAs<ResponseKorvelKdsPedidos>()); });
        // Drops the value the listener was given on subscribing, so that shown holds the
        // publications of the removal and the poll alone.
        shown.clear();

        // The removal's first step publishes the older reply and begins its pause; the poll below
        // then answers inside that pause. The order of these two calls is the case being tested.
        auto removal = f.bloc.removePedidoId(Number(20));
        f.pedidos.next = PedidosResult::success(newer);
        QCoro::waitFor(f.bloc.getPedidosKds(5));
        QCOMPARE(layout(f.bloc), QString("10:_ 20:_ 50:_"));
        QTRY_COMPARE(shown.size(), 3u);
        // The end of the removal publishes the newer reply again instead of the older one. It
        // erases order 20 from the older object, which is no longer on screen.
        QCOMPARE(shown, (std::vector<PedidosReply> {older, newer, newer}));
        QCOMPARE(layout(f.bloc), QString("10:_ 20:_ 50:_"));
        QCOMPARE(newer->pedidos->size(), 3u); // the newer reply is not touched
        QCOMPARE(older->pedidos->size(), 2u); // the kept one still loses the order
    }

    void pollAfterAnErrorDuringThePauseStillEndsTheRemoval()
    {
        // Nothing newer to keep: the kept reply comes back without the order, as before.
        Fixture f;
        const PedidosReply older = replyFrom(R"([{"KDSPedidoId":10},{"KDSPedidoId":20},{"KDSPedidoId":30}])");
        f.bloc.changePedidos(success(older));
        auto removal = f.bloc.removePedidoId(Number(20));
        // This failed poll puts an error in place of the orders while the removal waits, so there
        // is no newer list to prefer when the pause ends.
        QCoro::waitFor(f.bloc.getPedidosKds(5)); // fails
        QCOMPARE(f.bloc.pedidosValue().status(), Status::ERROR);
        QTRY_COMPARE(f.bloc.pedidosValue().status(), Status::SUCCESS);
        // Order 30 went to -6 and then 1; order 10 has a smaller id, so it still has no sequence
        // number.
        QCOMPARE(layout(f.bloc), QString("10:_ 30:1"));
    }

    // A poll goes out, the cook acts, the server accepts at once, and then the poll answers with
    // the orders as the server read them before the change. Nothing published after the server
    // accepted may show the order again, or the line with its old status.
    void pollAnsweredFromBeforeAnAcceptedChange_data()
    {
        QTest::addColumn<QByteArray>("itemsOf20");
        QTest::addColumn<QString>("action"); // "finish", or "status ITEM STATUS"
        QTest::addColumn<bool>("pollFirst");  // the poll went out before the action
        QTest::addColumn<QString>("shown");   // the list shown once everything has settled
        QTest::addColumn<int>("publications"); // of the orders from the server's acceptance on

        const QByteArray twoLines = R"([{"KDSItemId":101,"Status":0},{"KDSItemId":102,"Status":0}])";
        const QByteArray lastLineLeft = R"([{"KDSItemId":101,"Status":0},{"KDSItemId":102,"Status":2}])";
        // Publications: the removal's two steps, a status applied, and the poll's reply.
        QTest::newRow("finished order stays off") << twoLines << "finish" << true << "10[91:0] 30[] 40[]" << 3;
        QTest::newRow("line keeps its new status") << twoLines << "status 101 1" << true
                                                   << "10[91:0] 20[101:1 102:0] 30[] 40[]" << 2;
        // Moving back from 1 to 0 must win over the late reply too: the accepted status counts,
        // not the higher one.
        QTest::newRow("line sent back to waiting stays waiting")
            << QByteArray(R"([{"KDSItemId":101,"Status":1},{"KDSItemId":102,"Status":0}])") << "status 101 0" << true
            << "10[91:0] 20[101:0 102:0] 30[] 40[]" << 2;
        QTest::newRow("order whose last line was made ready stays off") << lastLineLeft << "status 101 2" << true
                                                                         << "10[91:0] 30[] 40[]" << 4;
        // A poll sent after the server accepted is the server's word, even where it differs.
        QTest::newRow("poll sent after a finish") << twoLines << "finish" << false
                                                  << "10[91:0] 20[101:0 102:0] 30[] 40[]" << 3;
        QTest::newRow("poll sent after a status change") << twoLines << "status 101 1" << false
                                                          << "10[91:0] 20[101:0 102:0] 30[] 40[]" << 2;
    }
    // The poll is a separate task held at the gate, so the action can be accepted while the poll
    // is out, or before it is sent, depending on the row.
    void pollAnsweredFromBeforeAnAcceptedChange()
    {
        QFETCH(QByteArray, itemsOf20);
        QFETCH(QString, action);
        QFETCH(bool, pollFirst);
        QFETCH(QString, shown);
        QFETCH(int, publications);

        Fixture f;
        // The orders shown and the poll's answer are built separately. Were they one object, the
        // change made in place would also appear in the supposedly old answer, and the test would
        // prove nothing.
        f.bloc.changePedidos(success(fourOrders(itemsOf20)));
        // The server's answer to the poll: the orders before the change.
        f.pedidos.next = PedidosResult::success(fourOrders(itemsOf20));
        f.pedidos.held = true;

        std::optional<QCoro::Task<>> poll;
        if (pollFirst)
            poll.emplace(f.bloc.getPedidosKds(5));
        QStringList afterAccepted;
        auto subscription = f.bloc.pedidosStream().listen([&](const ResponseState& s) {
            if (const auto reply = s.dataAs<ResponseKorvelKdsPedidos>())
                afterAccepted << lines(*reply);
        });
        // Subscribing delivered the list as it stood before the action; it is cleared so that the
        // count starts with the action.
        afterAccepted.clear();
        const QStringList words = action.split(' ');
        if (words.at(0) == u"finish")
            QCoro::waitFor(f.bloc.postFinalizarPedido(Number(20)));
        else
            QCoro::waitFor(f.bloc.postAlterarStatusItemPedido(words.at(1).toLongLong(), words.at(2).toLongLong(), 20));
        // Sent after the server accepted, this poll may bring order 20 back with its lines at 0:
        // the memory of an accepted change must not override later replies.
        if (!pollFirst)
            poll.emplace(f.bloc.getPedidosKds(5));
        emit f.pedidos.gate.released();
        // The removal's second step and the released poll both arrive from the event loop, in an
        // order the test does not fix; it waits for the full number of publications.
        QTRY_COMPARE(afterAccepted.size(), publications);
        QVERIFY(!f.bloc.pedidosPending());
        QCOMPARE(lines(*f.bloc.pedidosValue().dataAs<ResponseKorvelKdsPedidos>()), shown);

        if (!pollFirst)
            return;
        // Wherever the order is still listed, it is leaving, or its line has the accepted status.
        for (const QString& list : afterAccepted) {
            // A leaving order reads "20(-5)[" and so does not match; a match means the order is
            // shown as an ordinary card. The leading space is there because order 10 stands before
            // it in every list here.
            if (!list.contains(QStringLiteral(" 20[")))
                continue;
            if (words.at(0) == u"finish")
                QFAIL(qPrintable("finished order shown again: " + list));
            // For "status 101 1" each list that shows order 20 as an ordinary card must contain
            // "101:1", including the one from the late reply, which was built with "101:0".
            QVERIFY2(list.contains(QStringLiteral("%1:%2").arg(words.at(1), words.at(2))), qPrintable(list));
        }
    }

    // Date headers of successive orders replies, as offsets from our clock in seconds (an empty
    // entry: no Date header), and the console lines they make.
    void serverClockFromTheOrdersReplies_data()
    {
        QTest::addColumn<QList<int>>("offsets");
        // Carried as a column because the constant below is local to this function and the test
        // needs the same value to recognise a reply without the header.
        QTest::addColumn<int>("none"); // stands for "no Date header" in offsets
        QTest::addColumn<int>("expectedOffset");
        QTest::addColumn<QStringList>("console");

        constexpr int none = 99999;
        // The offset is announced once, with the old value beside the new. The single 601 is a
        // second of drift and must cause no second line.
        QTest::newRow("ten minutes ahead: said once")
            << QList<int> {600, 600, 600, 601, 600} << none << 600
            << QStringList {" ** RELOGIO DO SERVIDOR: +600 s EM RELACAO A ESTE COMPUTADOR (ANTES +0 s) ** "};
        QTest::newRow("ten minutes behind") << QList<int> {-600, -600, -600} << none << -600
                                            << QStringList {" ** RELOGIO DO SERVIDOR: -600 s EM RELACAO A ESTE COMPUTADOR (ANTES +0 s) ** "};
        QTest::newRow("a minute behind: used, not said") << QList<int> {-60, -60, -60} << none << -60 << QStringList {};
        QTest::newRow("no Date header: our clock") << QList<int> {none, none, none, none} << none << 0 << QStringList {};
        // Three replies at 600 and then three at 0: the clock must follow the server back to no
        // offset, and each of the two changes is announced, the second with +600 as its former
        // value.
        QTest::newRow("back in step: said again")
            << QList<int> {600, 600, 600, 0, 0, 0} << none << 0
            << QStringList {" ** RELOGIO DO SERVIDOR: +600 s EM RELACAO A ESTE COMPUTADOR (ANTES +0 s) ** ",
                   " ** RELOGIO DO SERVIDOR: +0 s EM RELACAO A ESTE COMPUTADOR (ANTES +600 s) ** "};
    }
    void serverClockFromTheOrdersReplies()
    {
        QFETCH(QList<int>, offsets);
        QFETCH(int, none);
        QFETCH(int, expectedOffset);
        QFETCH(QStringList, console);

        Fixture f;
        // Capturing starts before the first poll, since the announcement is printed while a reply
        // is being handled.
        testsupport::StdoutCapture capture;
        for (const int offset : offsets) {
            const PedidosReply reply = fourOrders("[]");
            // Half way through a second: the header, cut to the second, then reads as the whole offset.
            const QDateTime now = QDateTime::currentDateTime();
            reply->date.arrival = QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second(), 500));
            // The C locale gives English day and month names whatever the machine's language, as
            // an HTTP date requires, and the time is turned to UTC first because the text ends in
            // GMT.
            if (offset != none)
                reply->date.header = QLocale::c()
                                         .toString(reply->date.arrival.toUTC().addSecs(offset),
                                             QStringLiteral("ddd, dd MMM yyyy hh:mm:ss 'GMT'"))
                                         .toLatin1();
            f.pedidos.next = PedidosResult::success(reply);
            QCoro::waitFor(f.bloc.getPedidosKds(5));
        }
        const QByteArray out = capture.take();
        QStringList said;
        // Other console output may be mixed in, so only the clock announcements are picked out and
        // compared, in order and in full.
        for (const QByteArray& line : out.split('\n')) {
            if (line.contains("RELOGIO"))
                said << QString::fromLatin1(line);
        }
        QCOMPARE(said, console);
        // Whole seconds: the arrival times carry milliseconds the header does not.
        QVERIFY2(std::abs(f.bloc.serverClock().offset().count() - expectedOffset * 1000) < 1000,
            qPrintable(QString::number(f.bloc.serverClock().offset().count())));
        const QDateTime agora = f.bloc.agora();
        // Allows two seconds: up to one from cutting times to whole seconds, plus the time that
        // passes between the replies and this check.
        QVERIFY(std::abs(QDateTime::currentDateTime().addSecs(expectedOffset).msecsTo(agora)) < 2000);
    }

    void statusChangeAppliesToTheOrdersShownWhenAccepted()
    {
        // The cook tapped on one reply; a poll replaced it before the server answered.
        Fixture f;
        const PedidosReply tapped = fourOrders(R"([{"KDSItemId":101,"Status":0},{"KDSItemId":102,"Status":0}])");
        const PedidosReply current = fourOrders(R"([{"KDSItemId":101,"Status":0},{"KDSItemId":102,"Status":0}])");
        f.bloc.changePedidos(success(tapped));
        f.bloc.changePedidos(success(current));
        QCoro::waitFor(f.bloc.postAlterarStatusItemPedido(102, 1, 20));
        QCOMPARE(statusOf(current, 1, 1), std::optional<Number>(Number(1)));
        QCOMPARE(statusOf(tapped, 1, 1), std::optional<Number>(Number(0)));
    }

    // Started while the back office is away: the orders kept from the last run come back; kept
    // orders that no longer read are said on the console, and the error view stands.
    void keptOrdersThatDoNotReadAreSaid_data()
    {
        QTest::addColumn<QString>("kept");
        QTest::addColumn<bool>("shown");

        const QString now = QDateTime::currentDateTime().toString(Qt::ISODateWithMs);
        // The list inside is empty on purpose: a kept reply without orders is still a readable
        // reply and gives SUCCESS, not the error view.
        QTest::newRow("kept orders come back")
            << QStringLiteral(R"({"LocImpId":"3","Hora":"%1","RelogioServidorMs":0,"Resposta":{"CodigoRetorno":1,"Pedidos":[]}})")
                   .arg(now)
            << true;
        QTest::newRow("not JSON") << QStringLiteral("{corrompido") << false;
        QTest::newRow("no reply in it") << QStringLiteral(R"({"LocImpId":"3","Hora":"%1"})").arg(now) << false;
        // This text is valid JSON, but the orders are an object where an array belongs, so the
        // failure comes from decoding. It must be caught and said just like unreadable text.
        QTest::newRow("a reply that does not decode")
            << QStringLiteral(R"({"LocImpId":"3","Hora":"%1","Resposta":{"Pedidos":{}}})").arg(now) << false;
    }
    // Prepares the storage before the bloc exists, as at a start after an earlier run. The kept
    // orders are stored under the location's id, so both keys have to be written.
    void keptOrdersThatDoNotReadAreSaid()
    {
        QFETCH(QString, kept);
        QFETCH(bool, shown);
        QTemporaryDir folder;
        LocalStorageHive store(folder.path());
        QCOMPARE(QCoro::waitFor(store.putAll({{QStringLiteral("locImpId"), QStringLiteral("3")},
                                     {QStringLiteral("ultimosPedidos.3"), kept}}))
                     .written,
            true);
        // Built by hand because the bloc in Fixture has no storage. The folder, the store and the
        // fakes come first, so they outlive the bloc that uses them.
        FakePedidos pedidos;
        FakeFinalizar finalizar;
        FakeAlterarStatus alterar;
        HomeBloc bloc(pedidos, finalizar, alterar, &store);
        bloc.setQueueing(true);
        pedidos.next = PedidosResult::failure(std::make_shared<ExceptionError>());
        testsupport::StdoutCapture console;
        // The very first poll fails, so the bloc has shown no orders in this run when it turns to
        // the kept ones.
        QCoro::waitFor(bloc.getPedidosKds(0));
        const QString said = QString::fromUtf8(console.take());
        QCOMPARE(bloc.pedidosValue().status(), shown ? Status::SUCCESS : Status::ERROR);
        // Exactly one of the two messages is expected in each row: unreadable orders are reported,
        // readable ones are announced as shown without the server.
        QCOMPARE(said.contains(QStringLiteral("Pedidos guardados de 3 ilegíveis")), !shown);
        QCOMPARE(said.contains(QStringLiteral("MOSTRADOS SEM O SERVIDOR")), shown);
    }

    void countIsKeptForTheScreen()
    {
        Fixture f;
        testsupport::Publications<std::int64_t> changed(f.bloc.qtdPedidosAntigoStream());
        f.bloc.changeQtdPedidoAntigo(4);
        QCOMPARE(f.bloc.qtdPedidosAntigo(), 4);
        QCOMPARE(changed.count(), 1);
    }

    // After closing, a change neither reaches a listener nor alters the stored value: the orders
    // stay LOADING and the count -1. Late replies during shutdown thus end quietly instead of
    // failing.
    void closedStreamsTakeNoPublications()
    {
        Fixture f;
        testsupport::Publications<ResponseState> finish(f.bloc.finalizarPedidoStream());
        testsupport::Publications<ResponseState> status(f.bloc.alterarStatusStream());
        testsupport::Publications<std::int64_t> count(f.bloc.qtdPedidosAntigoStream());
        f.bloc.pedidosStream().close();
        f.bloc.finalizarPedidoStream().close();
        f.bloc.alterarStatusStream().close();
        f.bloc.qtdPedidosAntigoStream().close();

        f.bloc.changePedidos(success(fourOrders("[]")));
        f.bloc.changeFinalizarPedido(ResponseState(Status::LOADING));
        f.bloc.changeAlterarStatus(ResponseState(Status::LOADING));
        f.bloc.changeQtdPedidoAntigo(3);
        QCOMPARE(f.published.count() + finish.count() + status.count() + count.count(), 0);
        QCOMPARE(f.bloc.pedidosValue().status(), Status::LOADING);
        QCOMPARE(f.bloc.qtdPedidosAntigo(), -1);
    }

    void useCasesHandTheResultOnUnchanged()
    {
        // Records the arguments in call order and keeps the results it hands out, so the test can
        // compare them with what came through the use case. One result is a success and two are
        // failures, covering both ways out.
        class Repository final : public HomeRepository {
        public:
            QCoro::Task<PedidosResult> korvelKdsPedidos(std::int64_t t) override
            {
                args.push_back(t);
                auto result = pedidos;
                co_return result;
            }
            QCoro::Task<AlterarStatusResult> alterarStatusItemPedido(std::int64_t item, std::int64_t status) override
            {
                args.push_back(item);
                args.push_back(status);
                auto result = alterar;
                co_return result;
            }
            QCoro::Task<FinalizarPedidoResult> finalizarPedido(std::int64_t id) override
            {
                args.push_back(id);
                auto result = finalizar;
                co_return result;
            }
            std::vector<std::int64_t> args;
            PedidosResult pedidos = PedidosResult::success(std::make_shared<ResponseKorvelKdsPedidos>());
            AlterarStatusResult alterar = AlterarStatusResult::failure(std::make_shared<ServerError>(QString("x")));
            FinalizarPedidoResult finalizar = FinalizarPedidoResult::failure(std::make_shared<ExceptionError>());
        } repository;

        KorvelKdsPedidosImpl pedidos(repository);
        AlterarStatusItemPedidoImpl alterar(repository);
        FinalizarPedidoImpl finalizar(repository);
        // These compare shared pointers, so an equal copy would not do: the use case must pass on
        // the same reply or failure object.
        QCOMPARE(testsupport::awaitTask(pedidos.call(5)).value(), repository.pedidos.value());
        QCOMPARE(testsupport::awaitTask(alterar.call(101, 2)).failure(), repository.alterar.failure());
        QCOMPARE(testsupport::awaitTask(finalizar.call(12)).failure(), repository.finalizar.failure());
        // The order 101 then 2 shows that line and status are not swapped on their way; both are
        // plain integers, so the compiler would not notice.
        QCOMPARE(repository.args, (std::vector<std::int64_t> {5, 101, 2, 12}));
    }

    // The history hears from the orders state how each order left: a touch or a key here, the last
    // line made ready here, gone from the server's list, or a finish queued while polls fail.
    void historyKnowsHowOrdersLeft_data()
    {
        // "gone" takes no action at all: the order simply is not in the last reply. "queued" is a
        // key finish made after a failed poll.
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("how");
        QTest::newRow("touch") << "touch" << int(history::Departure::FinishedByTouch);
        QTest::newRow("key") << "key" << int(history::Departure::FinishedByKey);
        QTest::newRow("last line") << "last line" << int(history::Departure::LastLineReady);
        QTest::newRow("gone from the list") << "gone" << int(history::Departure::GoneFromList);
        QTest::newRow("key, queued in an outage") << "queued" << int(history::Departure::FinishedByKey);
    }
    // The first answered poll lets the feed see all four orders; an order can be recorded as
    // having left only after it was seen. The last poll in most rows lists order 10 alone, so 30
    // and 40 leave unaided.
    void historyKnowsHowOrdersLeft()
    {
        QFETCH(QString, action);
        QFETCH(int, how);
        QTemporaryDir folder;
        LocalStorageHive settings(folder.path());
        QCoro::waitFor(settings.put(QStringLiteral("locImpId"), QStringLiteral("3")));
        HistoryStore store(folder.path(), QDateTime::currentDateTime());
        Fixture f;
        f.bloc.setQueueing(true);
        HistoryFeed recorder(f.bloc, store, settings);
        (void)QCoro::waitFor(settings.get(QStringLiteral("locImpId")));

        const QByteArray items = R"([{"KDSItemId":101,"Status":0},{"KDSItemId":102,"Status":0}])";
        f.pedidos.next = PedidosResult::success(fourOrders(items));
        QCoro::waitFor(f.bloc.getPedidosKds(0));
        if (action == QLatin1String("queued")) {
            f.pedidos.next = PedidosResult::failure(std::make_shared<ExceptionError>());
            QCoro::waitFor(f.bloc.getPedidosKds(0));
        }
        // Must come before the finish: it marks the order as finished by key, and without it the
        // same finish counts as a touch.
        if (action == QLatin1String("key") || action == QLatin1String("queued"))
            f.bloc.finishByKey(20);
        if (action != QLatin1String("last line") && action != QLatin1String("gone"))
            QCoro::waitFor(f.bloc.postFinalizarPedido(Number(20)));
        // Both lines of order 20 are made ready one after the other. The first leaves the order
        // standing, the second takes it off, without any finish request.
        if (action == QLatin1String("last line")) {
            QCoro::waitFor(f.bloc.postAlterarStatusItemPedido(101, 2, 20));
            QCoro::waitFor(f.bloc.postAlterarStatusItemPedido(102, 2, 20));
        }
        if (action != QLatin1String("gone"))
            QTRY_VERIFY(!layout(f.bloc).contains(QStringLiteral("20:")));
        if (action == QLatin1String("queued")) {
            // Still queued: not done yet. The next answered poll sends it, and it is done once
            // accepted.
            QCoro::waitFor(f.bloc.getPedidosKds(0));
            store.flush();
            // The finish is waiting and the polls still fail, so no departure may be on record
            // yet, although the card has already left the screen.
            QVERIFY(store.departedSince(QDateTime::currentDateTime().addSecs(-60), 10).isEmpty());
            f.pedidos.next = PedidosResult::success(fourOrders(items));
            QCoro::waitFor(f.bloc.getPedidosKds(0));
            QTRY_VERIFY(f.bloc.queued().empty());
        } else {
            f.pedidos.next = PedidosResult::success(replyFrom(
                R"([{"KDSPedidoId":10,"Sequencia":7,"ItensPedido":[{"KDSItemId":91,"Status":0}]}])"));
        }
        QCoro::waitFor(f.bloc.getPedidosKds(0));
        store.flush();

        const QList<history::DepartedOrder> left = store.departedSince(QDateTime::currentDateTime().addSecs(-60), 10);
        const auto order20 = std::find_if(left.begin(), left.end(), [](const auto& o) { return o.kdsPedidoId == 20; });
        // Has to pass before the iterator is used; a failed check returns from the test here.
        QVERIFY(order20 != left.end());
        QCOMPARE(order20->station, QStringLiteral("3"));
        // The queued row expects FinishedByKey too: the way the cook finished the order is
        // remembered through the outage and recorded on acceptance, not replaced by its later
        // absence from a list.
        QCOMPARE(int(*order20->how), how);
        QCOMPARE(order20->lines.size(), 2);
        // Orders the cooks did not touch that left the list are gone from it, and order 10 stays.
        for (const history::DepartedOrder& order : left) {
            QVERIFY(order.kdsPedidoId != 10);
            if (order.kdsPedidoId != 20)
                QCOMPARE(int(*order.how), int(history::Departure::GoneFromList));
        }
    }
};

// The test class is defined in this source file, so its moc output is included at the very end,
// after the class and outside the namespace, because the generated code names the class in full.
KDS_TEST_GUILESS_MAIN(TestHomeBloc)
} // namespace test_home_bloc
#include "test_home_bloc.moc"
