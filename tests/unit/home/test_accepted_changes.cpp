/*
 * Checks how changes the server has accepted are laid over poll replies that were already on their
 * way and still carry the old state. Each table row is a small script run against one
 * AcceptedChanges: pollSent() gives a sequence that must be handed back with that poll's answer or
 * failure, and pollAnswered() edits the reply in place and says whether it may be shown. Changes
 * accepted in between are recorded and kept only while a poll sent before them is still out. Every
 * reply starts from the same orders, so a difference in the printed layout comes from those
 * changes.
 */
#include "app/modules/home/presenter/actions/accepted_changes.h"

#include <QMap>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>

#include "support/test_main.h"

namespace test_accepted_changes {

namespace {

// What the server answers to every poll in these cases: the orders as they were before any change.
std::shared_ptr<ResponseKorvelKdsPedidos> serverReply()
{
    const auto json = nlohmann::json::parse(R"({"CodigoRetorno": 1, "Pedidos": [
        {"KDSPedidoId": 10, "ItensPedido": [{"KDSItemId": 101, "Status": 0}]},
        {"KDSPedidoId": 20, "ItensPedido": [{"KDSItemId": 201, "Status": 0}, {"KDSItemId": 202, "Status": 2}]},
        {"KDSPedidoId": 30, "ItensPedido": [{"KDSItemId": 301, "Status": 1}]}]})");
    return std::make_shared<ResponseKorvelKdsPedidos>(ResponseKorvelKdsPedidos::fromJson(json));
}

// "10(101:0) 20(201:0 202:2)": each order with its lines and their statuses.
QString layout(const ResponseKorvelKdsPedidos& reply)
{
    QStringList orders;
    for (const Pedidos& pedido : reply.pedidos.value_or(std::vector<Pedidos>())) {
        QStringList lines;
        for (const ItensPedido& item : pedido.itensPedido.value_or(std::vector<ItensPedido>()))
            lines << item.kdsItemId->toText() + ":" + (item.status ? item.status->toText() : "_");
        orders << pedido.kdsPedidoId->toText() + "(" + lines.join(' ') + ")";
    }
    return orders.join(' ');
}

// Must match the orders in serverReply() exactly; a change to one needs the same change in the
// other.
const QString kUntouched = QStringLiteral("10(101:0) 20(201:0 202:2) 30(301:1)");

} // namespace

class TestAcceptedChanges final : public QObject {
    Q_OBJECT

private slots:
    // A script of what happens, one event per entry:
    //   "send A"           poll A goes out
    //   "answer A"         poll A answers with the server's (old) orders: gives "A: <layout>" or "A: dropped"
    //   "fail A"           poll A fails: gives "A: shown" or "A: dropped"
    //   "status 20/201=2"  the server accepted line 201 of order 20 at status 2
    //   "remove 20"        order 20 left the display (finished, or its last line made ready)
    //   "kept"             gives "kept N", the changes still kept
    void repliesAfterAcceptedChanges_data()
    {
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QStringList>("expected");

        // Both changes come before the poll, so its reply is taken as already knowing of them and
        // nothing is laid over it.
        QTest::newRow("a poll sent after the change is shown as the server sent it")
            << QStringList {"status 10/101=1", "remove 20", "send A", "answer A"} << QStringList {"A: " + kUntouched};
        QTest::newRow("order finished while a poll was out stays off")
            << QStringList {"send A", "remove 20", "answer A"} << QStringList {"A: 10(101:0) 30(301:1)"};
        QTest::newRow("line changed while a poll was out keeps its new status")
            << QStringList {"send A", "status 10/101=1", "answer A"}
            << QStringList {"A: 10(101:1) 20(201:0 202:2) 30(301:1)"};
        QTest::newRow("last line made ready while a poll was out: the order stays off")
            << QStringList {"send A", "status 20/201=2", "remove 20", "answer A"} << QStringList {"A: 10(101:0) 30(301:1)"};
        // With 202 at 2 from the server and 201 set to 2, no line of order 20 is left below 2, so
        // the whole order goes from the reply.
        QTest::newRow("a line made ready that completes its order takes it off even without the removal")
            << QStringList {"send A", "status 20/201=2", "answer A"} << QStringList {"A: 10(101:0) 30(301:1)"};
        QTest::newRow("changes are laid over in the order the server accepted them")
            << QStringList {"send A", "status 10/101=1", "status 10/101=0", "status 20/201=1", "answer A"}
            << QStringList {"A: 10(101:0) 20(201:1 202:2) 30(301:1)"};
        // On screen the order left as its last line was made ready; a later change does not bring it back.
        QTest::newRow("an order that left when its last line was made ready stays off")
            << QStringList {"send A", "status 30/301=2", "status 30/301=0", "answer A"}
            << QStringList {"A: 10(101:0) 20(201:0 202:2)"};
        QTest::newRow("a poll sent between two changes gets only the later one")
            << QStringList {"send A", "status 10/101=1", "send B", "status 30/301=0", "answer A", "answer B"}
            << QStringList {"A: 10(101:1) 20(201:0 202:2) 30(301:0)", "B: 10(101:0) 20(201:0 202:2) 30(301:0)"};
        QTest::newRow("changes for orders or lines the reply lacks change nothing")
            << QStringList {"send A", "remove 99", "status 99/1=2", "status 10/999=2", "answer A"}
            << QStringList {"A: " + kUntouched};
        QTest::newRow("an older poll answering after a newer one is dropped")
            << QStringList {"send A", "send B", "answer B", "answer A"} << QStringList {"B: " + kUntouched, "A: dropped"};
        // A failure counts as news just as a reply does: once B has failed, the older A may not be
        // shown, though it brought orders.
        QTest::newRow("a failed newer poll also outdates an older reply")
            << QStringList {"send A", "send B", "fail B", "answer A"} << QStringList {"B: shown", "A: dropped"};
        QTest::newRow("an older failure after a newer reply is dropped")
            << QStringList {"send A", "send B", "answer B", "fail A"} << QStringList {"B: " + kUntouched, "A: dropped"};
        QTest::newRow("a change accepted with no poll out is not kept")
            << QStringList {"remove 20", "status 10/101=1", "kept"} << QStringList {"kept 0"};
        // The removal came while A and B were both out, so it outlives A's answer and goes with
        // B's. C was sent after it, and order 20 shows again because this server always answers
        // with the old orders.
        QTest::newRow("a change is forgotten once every poll sent before it has answered")
            << QStringList {"send A", "send B", "remove 20", "kept", "answer A", "kept", "answer B", "kept", "send C",
                   "answer C"}
            << QStringList {"kept 1", "A: 10(101:0) 30(301:1)", "kept 1", "B: 10(101:0) 30(301:1)", "kept 0",
                   "C: " + kUntouched};
        // B's answer alone does not free the change, as A was also sent before it. A's late reply
        // is not shown but still ends the wait.
        QTest::newRow("a dropped poll still lets its changes go")
            << QStringList {"send A", "send B", "remove 20", "answer B", "answer A", "kept"}
            << QStringList {"B: 10(101:0) 30(301:1)", "A: dropped", "kept 0"};
    }
    void repliesAfterAcceptedChanges()
    {
        QFETCH(QStringList, events);
        QFETCH(QStringList, expected);

        AcceptedChanges changes;
        // Sequences are kept under the poll's letter so that answers can come in any order. An
        // unknown letter would give a default sequence, so a script has to send a poll before it
        // answers or fails it.
        QMap<QString, AcceptedChanges::Sequence> polls;
        QStringList seen;
        for (const QString& event : events) {
            const QStringList words = event.split(' ');
            const QString& verb = words.at(0);
            if (verb == u"send") {
                polls[words.at(1)] = changes.pollSent();
            } else if (verb == u"answer") {
                // A fresh reply for each answer, because pollAnswered() changes the one it is
                // given and edits would otherwise carry over to the next poll.
                const auto reply = serverReply();
                // Has to run before layout(), which prints the reply as the laid-over changes left
                // it.
                const bool shown = changes.pollAnswered(polls.value(words.at(1)), reply.get());
                seen << words.at(1) + ": " + (shown ? layout(*reply) : QStringLiteral("dropped"));
            } else if (verb == u"fail") {
                // A null reply stands for a failed poll; the result then says whether that failure
                // is still current enough to show.
                const bool shown = changes.pollAnswered(polls.value(words.at(1)), nullptr);
                seen << words.at(1) + ": " + (shown ? QStringLiteral("shown") : QStringLiteral("dropped"));
            } else if (verb == u"status") {
                const QStringList parts = words.at(1).split(QRegularExpression(QStringLiteral("[/=]")));
                changes.statusAccepted(Number(parts.at(0).toLongLong()), Number(parts.at(1).toLongLong()),
                    parts.at(2).toLongLong());
            } else if (verb == u"remove") {
                changes.orderRemoved(Number(words.at(1).toLongLong()));
            } else if (verb == u"kept") {
                seen << QStringLiteral("kept %1").arg(changes.kept());
            } else {
                // QFAIL leaves the slot at once, so a mistyped event fails its row instead of
                // being passed over.
                QFAIL(qPrintable("unknown event " + event));
            }
        }
        // The whole list is compared, so a missing or extra result fails as well as a wrong one.
        QCOMPARE(seen, expected);
    }

    void idsCompareByValue()
    {
        // The server may write an id as 20.0; the change was recorded from an integer.
        AcceptedChanges changes;
        // The poll must be out before the changes are recorded; with none out they would not be
        // kept, and the reply would come back untouched.
        const auto poll = changes.pollSent();
        changes.orderRemoved(Number(20.0));
        changes.statusAccepted(Number(10), Number(101.0), 1);
        const auto reply = serverReply();
        QVERIFY(changes.pollAnswered(poll, reply.get()));
        QCOMPARE(layout(*reply), QStringLiteral("10(101:1) 30(301:1)"));
    }
};

KDS_TEST_GUILESS_MAIN(TestAcceptedChanges)
} // namespace test_accepted_changes
#include "test_accepted_changes.moc"
