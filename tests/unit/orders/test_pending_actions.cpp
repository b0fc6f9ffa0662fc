// The queue of what the cooks did while the back office could not be reached: what each answered
// poll drops or lets through, what is laid over the replies, and what survives a restart.
#include "app/modules/home/presenter/actions/pending_actions.h"

#include <QRegularExpression>
#include <QTest>

#include <nlohmann/json.hpp>

#include "support/test_main.h"

namespace test_pending_actions {

namespace {

using Action = PendingActions::Action;

// Orders 10 (lines 101 waiting, 102 in preparation) and 20 (line 201 waiting).
ResponseKorvelKdsPedidos reply(const QByteArray& pedidos = R"([
    {"KDSPedidoId":10,"ItensPedido":[{"KDSItemId":101,"Status":0},{"KDSItemId":102,"Status":1}]},
    {"KDSPedidoId":20,"ItensPedido":[{"KDSItemId":201,"Status":0}]}])")
{
    const auto json = nlohmann::json::parse(("{\"CodigoRetorno\":1,\"Pedidos\":" + pedidos + "}").toStdString());
    return ResponseKorvelKdsPedidos::fromJson(json);
}

// "s10/101=2 f20": the queue in order, status actions and finishes.
QString describe(const PendingActions& queue)
{
    QStringList out;
    for (const Action& a : queue.actions()) {
        out << (a.kind == Action::Kind::Finish ? QStringLiteral("f%1").arg(a.kdsPedidoId)
                                               : QStringLiteral("s%1/%2=%3").arg(a.kdsPedidoId).arg(a.kdsItemId).arg(a.status));
    }
    return out.join(' ');
}

// "10[101:2 102:1] 20[201:0]"
QString describe(const ResponseKorvelKdsPedidos& r)
{
    QStringList out;
    for (const Pedidos& p : r.pedidos.value_or(std::vector<Pedidos>())) {
        QStringList items;
        for (const ItensPedido& i : p.itensPedido.value_or(std::vector<ItensPedido>()))
            items << i.kdsItemId->toText() + ":" + i.status->toText();
        out << p.kdsPedidoId->toText() + "[" + items.join(' ') + "]";
    }
    return out.join(' ');
}

// Fills a queue from "s10/101=2 f20", each action queued after poll 3.
PendingActions queueOf(const QString& text)
{
    PendingActions queue;
    for (const QString& part : text.split(' ', Qt::SkipEmptyParts)) {
        if (part.startsWith('f')) {
            queue.addFinish(QString(), part.mid(1).toLongLong(), QStringLiteral("Mesa %1").arg(part.mid(1)), false, 3);
        } else {
            const QStringList ids = part.mid(1).split(QRegularExpression("[/=]"));
            queue.addStatus(QString(), ids[0].toLongLong(), ids[1].toLongLong(), ids[2].toLongLong(), -1, QString(), 3);
        }
    }
    return queue;
}

} // namespace

class TestPendingActions final : public QObject {
    Q_OBJECT

private slots:
    // The cook's actions in the order made → what waits. A line tapped again keeps its place with
    // its last status; a finish goes after the taps made before it; one finish per order.
    void queueing_data()
    {
        QTest::addColumn<QString>("made");
        QTest::addColumn<QString>("queued");
        QTest::newRow("in the order made") << "s10/101=1 f20 s10/102=2" << "s10/101=1 f20 s10/102=2";
        QTest::newRow("a line tapped twice sends its last status") << "s10/101=1 s10/102=2 s10/101=2" << "s10/101=2 s10/102=2";
        QTest::newRow("the bump after its taps") << "s10/101=1 s10/102=2 f10" << "s10/101=1 s10/102=2 f10";
        QTest::newRow("one finish per order") << "f10 f10" << "f10";
    }
    void queueing()
    {
        QFETCH(QString, made);
        QFETCH(QString, queued);
        QCOMPARE(describe(queueOf(made)), queued);
    }

    // An answered poll judges what was queued before it went out: done on the server → dropped,
    // not done → may be sent. A poll that went out earlier judges nothing.
    void judgedByTheNextPoll_data()
    {
        QTest::addColumn<QString>("queued");
        QTest::addColumn<QByteArray>("pedidos");
        QTest::addColumn<quint64>("poll");
        QTest::addColumn<QString>("left");
        QTest::addColumn<int>("judged");
        QTest::newRow("finish the server has: dropped") << "f20" << QByteArray(R"([{"KDSPedidoId":10}])") << quint64(4) << "" << 0;
        QTest::newRow("finish the server lacks: sent") << "f20" << QByteArray() << quint64(4) << "f20" << 1;
        QTest::newRow("status the server has: dropped")
            << "s10/102=1" << QByteArray() << quint64(4) << "" << 0;
        QTest::newRow("status the server lacks: sent") << "s10/101=1" << QByteArray() << quint64(4) << "s10/101=1" << 1;
        QTest::newRow("line of an order gone: dropped") << "s30/301=1" << QByteArray() << quint64(4) << "" << 0;
        QTest::newRow("a poll that went out before: nothing judged")
            << "f20 s10/102=1" << QByteArray(R"([{"KDSPedidoId":10}])") << quint64(3) << "f20 s10/102=1" << 0;
        QTest::newRow("mixed") << "s10/101=1 s10/102=1 f20" << QByteArray() << quint64(4) << "s10/101=1 f20" << 2;
    }
    void judgedByTheNextPoll()
    {
        QFETCH(QString, queued);
        QFETCH(QByteArray, pedidos);
        QFETCH(quint64, poll);
        QFETCH(QString, left);
        QFETCH(int, judged);
        PendingActions queue = queueOf(queued);
        const ResponseKorvelKdsPedidos answered = pedidos.isEmpty() ? reply() : reply(pedidos);
        const bool dropped = queue.judge(answered, poll, QString()).changed;
        QCOMPARE(describe(queue), left);
        QCOMPARE(dropped, left != queued);
        QCOMPARE(int(std::count_if(queue.actions().begin(), queue.actions().end(), [](const Action& a) { return a.judged; })), judged);
    }

    // The server's newer state wins: a queued tap goes only to a line still where the tap started.
    // What another display got to first is dropped and told; what our own unanswered request
    // did is its acceptance. Another location's actions and those on the wire wait.
    void newerServerStateWins_data()
    {
        QTest::addColumn<int>("serverStatus"); // line 101's status on the server; -1: order 10 gone
        QTest::addColumn<bool>("sentBefore");  // the tap's request went out once, its answer lost
        QTest::addColumn<QString>("verdict");  // "send", "done", "accepted" or "elsewhere"
        QTest::newRow("still where the tap started") << 0 << false << "send";
        QTest::newRow("already at the tap's status") << 1 << false << "done";
        QTest::newRow("moved on elsewhere") << 2 << false << "elsewhere";
        QTest::newRow("order gone elsewhere") << -1 << false << "elsewhere";
        QTest::newRow("our lost request arrived") << 1 << true << "accepted";
        QTest::newRow("moved on after our lost request") << 2 << true << "elsewhere";
    }
    void newerServerStateWins()
    {
        QFETCH(int, serverStatus);
        QFETCH(bool, sentBefore);
        QFETCH(QString, verdict);
        PendingActions queue;
        const std::uint64_t tap = queue.addStatus(QStringLiteral("1"), 10, 101, 1, 0, QStringLiteral("Mesa 10"), 3);
        queue.addFinish(QStringLiteral("2"), 20, QStringLiteral("Mesa 20"), true, 3);
        if (sentBefore)
            queue.outcomeLost(tap, 3);
        const QByteArray pedidos = serverStatus < 0
            ? QByteArray(R"([{"KDSPedidoId":20,"ItensPedido":[]}])")
            : QByteArray(R"([{"KDSPedidoId":10,"ItensPedido":[{"KDSItemId":101,"Status":)") +
                  QByteArray::number(serverStatus) + R"(},{"KDSItemId":102,"Status":1}]}])";
        const PendingActions::Judgement judgement = queue.judge(reply(pedidos), 4, QStringLiteral("1"));
        const QString seen = verdict == "send" ? (queue.actions().front().judged ? "send" : "?")
            : !judgement.accepted.empty()      ? "accepted"
            : !judgement.doneElsewhere.empty() ? "elsewhere"
                                               : "done";
        QCOMPARE(seen, verdict);
        QCOMPARE(judgement.changed, verdict != "send");
        // The finish of location 2 is not judged by location 1's orders, though order 20 is there.
        QVERIFY(queue.finishQueued(20));
        QVERIFY(!queue.actions().back().judged);
    }

    void onTheWireIsLeftToItsAnswer()
    {
        PendingActions queue;
        const std::uint64_t finish = queue.addFinish(QStringLiteral("1"), 20, QString(), false, 3);
        queue.setInFlight(finish, true);
        QVERIFY(!queue.judge(reply(R"([{"KDSPedidoId":10}])"), 9, QStringLiteral("1")).changed);
        QVERIFY(queue.finishQueued(20));
        QVERIFY(!queue.actions().front().judged);
    }

    // A request whose answer was lost waits for a poll sent after the loss.
    void lostOutcomeWaitsForALaterPoll()
    {
        PendingActions queue = queueOf("f20");
        QVERIFY(!queue.judge(reply(), 4, QString()).changed);
        QVERIFY(queue.actions().front().judged);
        queue.outcomeLost(queue.actions().front().seq, 6);
        QVERIFY(!queue.actions().front().judged);
        // Poll 5 went out before the loss: it may have been read before the finish reached the server.
        QVERIFY(!queue.judge(reply(), 5, QString()).changed);
        QVERIFY(!queue.actions().front().judged);
        QVERIFY(queue.judge(reply(R"([{"KDSPedidoId":10}])"), 7, QString()).changed);
        QVERIFY(queue.empty());
    }

    void removeTakesOnlyThatAction()
    {
        PendingActions queue = queueOf("s10/101=1 f20");
        const std::uint64_t first = queue.actions().front().seq;
        queue.addStatus(QString(), 10, 101, 2, -1, QString(), 3); // tapped again while the first was on its way
        QVERIFY(queue.remove(first) == false);
        QCOMPARE(describe(queue), QString("s10/101=2 f20"));
    }

    void laidOverTheReplies()
    {
        ResponseKorvelKdsPedidos shown = reply();
        queueOf("s10/101=1 f20").layOver(shown, QString());
        QCOMPARE(describe(shown), QString("10[101:1 102:1]"));
        // Every line ready takes the order off, as on screen.
        shown = reply();
        queueOf("s10/101=2 s10/102=2").layOver(shown, QString());
        QCOMPARE(describe(shown), QString("20[201:0]"));
    }

    void keptAsTextThroughARestart()
    {
        PendingActions queue = queueOf("s10/101=1 f20 s10/102=2");
        const PendingActions back = PendingActions::fromText(queue.toText());
        QCOMPARE(describe(back), describe(queue));
        QCOMPARE(back.actions()[1].identificacao, QString("Mesa 20"));
        // After a restart every poll is new: the first answered one judges them all.
        for (const Action& a : back.actions())
            QCOMPARE(a.queuedAfterPoll, std::uint64_t(0));
        QVERIFY(back.lineQueued(10, 101));
        QVERIFY(back.finishQueued(20));
        QVERIFY(!back.finishQueued(10));
    }

    // The station, the status a tap started from, the key that asked for a finish and a request
    // gone out unanswered all survive a restart; what older versions kept takes the given station.
    void everythingAnActionCarriesIsKept()
    {
        PendingActions queue;
        queue.addStatus(QStringLiteral("3"), 10, 101, 2, 1, QStringLiteral("Mesa 10"), 3);
        const std::uint64_t finish = queue.addFinish(QStringLiteral("2"), 20, QStringLiteral("Mesa 20"), true, 3);
        queue.setInFlight(finish, true);
        const PendingActions back = PendingActions::fromText(queue.toText(), QStringLiteral("9"));
        QCOMPARE(back.actions().size(), std::size_t(2));
        QCOMPARE(back.actions()[0].station, QString("3"));
        QCOMPARE(back.actions()[0].fromStatus, std::int64_t(1));
        QCOMPARE(back.actions()[1].station, QString("2"));
        QVERIFY(back.actions()[1].byKey);
        // It was on the wire: after a restart its answer is as good as lost.
        QVERIFY(back.actions()[1].sent);
        QVERIFY(!back.actions()[1].inFlight);

        const PendingActions older = PendingActions::fromText(
            QStringLiteral(R"([{"Tipo":"status","KDSPedidoId":10,"KDSItemId":101,"Status":2}])"), QStringLiteral("9"));
        QCOMPARE(older.actions().front().station, QString("9"));
        QCOMPARE(older.actions().front().fromStatus, std::int64_t(-1));
    }

    void unreadableTextGivesAnEmptyQueue_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("nothing stored") << "";
        QTest::newRow("not JSON") << "{[";
        QTest::newRow("not a list") << R"({"Tipo":"finalizar"})";
        QTest::newRow("entries without ids") << R"([{"Tipo":"finalizar"},{"Tipo":"status","KDSPedidoId":1}])";
    }
    void unreadableTextGivesAnEmptyQueue()
    {
        QFETCH(QString, text);
        QVERIFY(PendingActions::fromText(text).empty());
    }
};

KDS_TEST_APPLESS_MAIN(TestPendingActions)
} // namespace test_pending_actions
#include "test_pending_actions.moc"
