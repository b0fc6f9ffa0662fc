// Each fault mode of the simulator, switched at run time, seen from a real HTTP client.
#include "backoffice_sim.h"
#include "sim_test_client.h"

#include <QElapsedTimer>
#include <QLocale>
#include <QTcpSocket>
#include <QTest>

#include <algorithm>

#include <memory>

#include "support/test_main.h"

namespace test_backoffice_sim_faults {

using simtest::Json;

// Each test starts from a fresh simulator, switches it into one fault mode and compares what an
// HTTP client gets with what the simulator holds inside. Requests go through _client over
// loopback, while counters, open orders and the current fault are read straight from _sim, and log
// lines from _log. Most tests switch modes with setFault(), which uses the control port; a few
// call the simulator's own setFault(). Orders a test needs to know about are mostly fetched before
// the fault is set, so that the fault cannot touch that query.
class TestBackofficeSimFaults final : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void repliesUnderEachFault_data();
    void repliesUnderEachFault();
    void faultSwitchedByControlRequest();
    void controlRequestsAreSpared();
    void badFaultModeIsRejected();
    void refuseClosesAndReopensTheListeners();
    void refuseAtStart();
    void hangReadsAndNeverAnswers();
    void delayHoldsTheReply();
    void delayedStatusChangeAppliesWhenAnswered();
    void refuseChangesKeepsTheOrdersAsTheyWere();
    void dropChangesAppliesThenClosesUnanswered_data();
    void dropChangesAppliesThenClosesUnanswered();
    void dropChangesSendsNotOneByte();
    void slowOrdersAnswerWhatTheyReadOnArrival();
    void answersCarryTheBackOfficeClock_data();
    void answersCarryTheBackOfficeClock();

private:
    // Asks _sim on each call, so it stays right after a test replaces the simulator. An index past
    // the configured ports throws from at().
    [[nodiscard]] quint16 port(int index = 0) const { return _sim->ports().at(static_cast<std::size_t>(index)); }
    void setFault(const char* mode);

    // Its log callback writes to _log, which is declared later and so destroyed earlier; cleanup()
    // has emptied this pointer before that happens.
    std::unique_ptr<sim::BackofficeSim> _sim;
    // Emptied by init(), so line counts and searches see only the current test or data row.
    std::vector<std::string> _log;
    simtest::Client _client;
};

// Qt Test runs this before each test function and each data row, so no fault, order or log line
// carries over.
void TestBackofficeSimFaults::init()
{
    sim::SimOptions options;
    // Port 0 lets the system pick free ports. There are two so that a test can act through one
    // listener and check the effect on the other.
    options.ports = {0, 0};
    options.controlPort = 0;
    // Tests take the first order listed for LocImpId 1, 2 and 3 without checking for an empty
    // list, so the starting orders must cover all three.
    options.initialOrders = 3;
    // Tests compare order lists before and after a request, so no order may turn up on its own in
    // between.
    options.orderRate = 0;
    _log.clear();
    _sim = std::make_unique<sim::BackofficeSim>(options, [this](const std::string& line) { _log.push_back(line); });
    QString error;
    QVERIFY2(_sim->start(&error), qPrintable(error));
}

void TestBackofficeSimFaults::cleanup() { _sim.reset(); }

// Switches the fault as an outside client would, then checks the reply and the simulator itself. A
// failed check normally returns only from this helper: the test is marked failed, but its
// remaining lines still run.
void TestBackofficeSimFaults::setFault(const char* mode)
{
    // The control port keeps answering under "refuse", when the ordinary ports are closed, so the
    // same helper can both set and lift that fault. It needs a simulator started with a control
    // port.
    const simtest::Reply reply = _client.post(*_sim->controlPort(), QStringLiteral("/_sim/fault"), Json{{"mode", mode}});
    QCOMPARE(reply.status, 200);
    QCOMPARE(reply.json()["mode"], mode);
    // The text must survive the round trip with its number: "delay=300" has to come back as
    // "delay=300", not just as "delay".
    QCOMPARE(sim::faultText(_sim->fault()), std::string(mode));
}

void TestBackofficeSimFaults::repliesUnderEachFault_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<bool>("bodyIsJson");
    QTest::newRow("none") << "none" << 200 << QByteArray("application/json") << true;
    QTest::newRow("http500") << "http500" << 500 << QByteArray("application/json") << true;
    // The header still promises JSON, so only parsing the body reveals this fault. The next row is
    // the reverse: a valid JSON body under a text header.
    QTest::newRow("not-json") << "not-json" << 200 << QByteArray("application/json") << false;
    QTest::newRow("wrong-content-type") << "wrong-content-type" << 200 << QByteArray("text/plain; charset=utf-8") << true;
    QTest::newRow("delay=20") << "delay=20" << 200 << QByteArray("application/json") << true;
    QTest::newRow("slow-orders=20") << "slow-orders=20" << 200 << QByteArray("application/json") << true;
    // An orders query changes nothing, so it is answered normally here; the dropChanges tests
    // cover the requests that are dropped.
    QTest::newRow("drop-changes") << "drop-changes" << 200 << QByteArray("application/json") << true;
}

void TestBackofficeSimFaults::repliesUnderEachFault()
{
    QFETCH(QString, mode);
    QFETCH(int, status);
    QFETCH(QByteArray, contentType);
    QFETCH(bool, bodyIsJson);
    // Uses the same mode text as the control request. Text that cannot be parsed gives an empty
    // result, which the next check catches before it is dereferenced.
    const auto fault = sim::parseFault(mode.toStdString());
    QVERIFY(fault);
    QVERIFY(_sim->setFault(*fault));

    const simtest::Reply reply = _client.orders(port(1), QStringLiteral("1"));
    QVERIFY(reply.finished);
    QCOMPARE(reply.status, status);
    QCOMPARE(reply.contentType, contentType);
    const Json json = reply.json();
    // A body that does not parse gives a discarded value. In the "not-json" row is_discarded() is
    // true, so the left side is false and matches bodyIsJson.
    QCOMPARE(!json.is_discarded(), bodyIsJson);
    // The "http500" row has a JSON body too, but no order list to look into.
    if (status == 200 && bodyIsJson) {
        QCOMPARE(json["CodigoRetorno"], 1);
        QVERIFY(json["Pedidos"].is_array());
    }
}

// The fault belongs to the whole simulator, not to one listener: it is set once and then seen on
// both ports and on two kinds of request.
void TestBackofficeSimFaults::faultSwitchedByControlRequest()
{
    setFault("http500");
    QCOMPARE(_client.orders(port(0), QStringLiteral("1")).status, 500);
    QCOMPARE(_client.configuration(port(1), QStringLiteral("Teste")).status, 500);
    setFault("none");
    QCOMPARE(_client.orders(port(0), QStringLiteral("1")).status, 200);

    // The same control request works on the ordinary ports.
    QCOMPARE(_client.post(port(0), QStringLiteral("/_sim/fault"), Json{{"mode", "not-json"}}).status, 200);
    QVERIFY(_client.orders(port(1), QStringLiteral("1")).json().is_discarded());
    QCOMPARE(_client.send("GET", port(0), QStringLiteral("/_sim/state")).json()["Fault"], "not-json");
}

// If control requests fell under the fault as well, a simulator in "http500" could not be
// inspected or switched back over HTTP. Both a read and a change are tried, each on a different
// ordinary port.
void TestBackofficeSimFaults::controlRequestsAreSpared()
{
    setFault("http500");
    const simtest::Reply state = _client.send("GET", port(0), QStringLiteral("/_sim/state"));
    QCOMPARE(state.status, 200);
    QCOMPARE(state.json()["Fault"], "http500");
    QCOMPARE(_client.post(port(1), QStringLiteral("/_sim/add-order"), Json{{"LocImpId", "2"}}).status, 200);
}

void TestBackofficeSimFaults::badFaultModeIsRejected()
{
    // In turn: an unknown mode, a negative delay, a delay that is no number, and a body whose key
    // is not "mode".
    for (const Json& body : {Json{{"mode", "explode"}}, Json{{"mode", "delay=-5"}}, Json{{"mode", "slow-orders=x"}}, Json{{"modo", "none"}}}) {
        const simtest::Reply reply = _client.post(port(), QStringLiteral("/_sim/fault"), body);
        QCOMPARE(reply.status, 400);
        // None of the four bodies contains "hang", so the word must come from the simulator's own
        // message and not from an echo of the input.
        QVERIFY(reply.json()["error"].get<std::string>().find("hang") != std::string::npos);
    }
    // The fault is still the default one from init(), so a rejected request leaves nothing half
    // set.
    QCOMPARE(_sim->fault(), sim::Fault{});
}

void TestBackofficeSimFaults::refuseClosesAndReopensTheListeners()
{
    // A copy taken while the listeners are open. The system chose these numbers, so they have to
    // be remembered to check that the same ones come back.
    const std::vector<quint16> ports = _sim->ports();
    // A connection opened before the fault is ended too, as by a server that went down.
    QTcpSocket earlier;
    earlier.connectToHost(QHostAddress::LocalHost, ports[0]);
    QVERIFY(earlier.waitForConnected(10'000));

    setFault("refuse");
    for (const quint16 port : ports) {
        const simtest::Reply reply = _client.orders(port, QStringLiteral("1"));
        QVERIFY(reply.finished);
        QCOMPARE(reply.error, QNetworkReply::ConnectionRefusedError);
    }
    // The disconnect reaches this socket as an event, so the state is polled while the event loop
    // runs.
    QTRY_COMPARE_WITH_TIMEOUT(earlier.state(), QAbstractSocket::UnconnectedState, 10'000);
    QCOMPARE(_client.send("GET", *_sim->controlPort(), QStringLiteral("/_sim/state")).json()["Fault"], "refuse");
    QCOMPARE(_client.orders(*_sim->controlPort(), QStringLiteral("1")).status, 404); // control requests only

    setFault("none");
    // Clients keep their configured address, so reopening on newly picked ports would not count as
    // recovery.
    QCOMPARE(_sim->ports(), ports);
    for (const quint16 port : ports)
        QCOMPARE(_client.orders(port, QStringLiteral("1")).status, 200);

    // Refusing through an ordinary port still answers that request before closing.
    const simtest::Reply viaPort = _client.post(ports[1], QStringLiteral("/_sim/fault"), Json{{"mode", "refuse"}});
    QCOMPARE(viaPort.status, 200);
    QCOMPARE(_client.orders(ports[0], QStringLiteral("1")).error, QNetworkReply::ConnectionRefusedError);
    QVERIFY(_sim->setFault(sim::Fault{}));
    QCOMPARE(_client.orders(ports[0], QStringLiteral("1")).status, 200);
}

// Uses its own simulator, as the fault has to be in the options before start(). The one from
// init() keeps running beside it on other ports.
void TestBackofficeSimFaults::refuseAtStart()
{
    sim::SimOptions options;
    options.ports = {0};
    options.orderRate = 0;
    options.fault = sim::Fault{sim::FaultKind::Refuse, 0, {}};
    sim::BackofficeSim refusing(options, nullptr);
    // Starting succeeds even though no connection will be accepted.
    QVERIFY(refusing.start(nullptr));
    // The port number must already be known while the simulator refuses. The same number is used
    // after the fault is lifted, which shows that the listener opens where it was announced.
    const quint16 port = refusing.ports().at(0);
    QCOMPARE(_client.orders(port, QStringLiteral("1")).error, QNetworkReply::ConnectionRefusedError);
    QVERIFY(refusing.setFault(sim::Fault{}));
    QCOMPARE(_client.orders(port, QStringLiteral("1")).status, 200);
}

void TestBackofficeSimFaults::hangReadsAndNeverAnswers()
{
    setFault("hang");
    // start() hands back a reply still under way, which the test owns. A call that waited for the
    // answer would be stuck here.
    std::unique_ptr<QNetworkReply> hanging(_client.start("POST", port(0), simtest::datasnap + "/korvelkdspedidos",
                                                         R"({"LocImpId":"1","TempoPreparoAtencao":5})"));
    // Waits until the simulator has read the request. Lifting the fault earlier could let the
    // request arrive afterwards and be answered normally instead of with 503.
    QTRY_COMPARE_WITH_TIMEOUT(_sim->hungRequests(), 1, 10'000);
    QVERIFY(_log.back().find("no answer") != std::string::npos);

    // Lifting the fault turns the held request away with 503; later requests are answered.
    setFault("none");
    const simtest::Reply released = simtest::Client::collect(hanging.get());
    QCOMPARE(released.status, 503);
    QCOMPARE(_client.orders(port(0), QStringLiteral("1")).status, 200);
    QCOMPARE(_client.orders(port(1), QStringLiteral("1")).status, 200);
    // Still 1 after the request was released: this counts requests that were ever held, unlike
    // delayedReplies(), which falls back to 0 once the reply is out.
    QCOMPARE(_sim->hungRequests(), 1);
}

void TestBackofficeSimFaults::delayHoldsTheReply()
{
    setFault("delay=300");
    QElapsedTimer clock;
    // Started before the request is sent, so the measured time includes the whole delay and cannot
    // come out shorter than it.
    clock.start();
    std::unique_ptr<QNetworkReply> delayed(_client.start("POST", port(0), simtest::datasnap + "/korvelkdspedidos",
                                                         R"({"LocImpId":"2","TempoPreparoAtencao":5})"));
    // Once the reply is counted as delayed, the request has been read and handled up to the wait,
    // so the unfinished state checked next is due to the fault and not to a slow connection.
    QTRY_COMPARE_WITH_TIMEOUT(_sim->delayedReplies(), 1, 10'000);
    QVERIFY(!delayed->isFinished());
    const simtest::Reply reply = simtest::Client::collect(delayed.get());
    QVERIFY(reply.finished);
    // The delay is the behaviour under test: the answer cannot come before it has passed.
    QVERIFY(clock.elapsed() >= 300);
    QCOMPARE(reply.status, 200);
    QCOMPARE(reply.json()["CodigoRetorno"], 1);
    QCOMPARE(_sim->delayedReplies(), 0);
}

void TestBackofficeSimFaults::delayedStatusChangeAppliesWhenAnswered()
{
    // Fetched before the delay is set, so this query is answered at once.
    const Json orders = _client.orders(port(), QStringLiteral("3")).json();
    const std::int64_t orderId = orders["Pedidos"][0]["KDSPedidoId"];
    setFault("delay=50");
    std::unique_ptr<QNetworkReply> finishing(
        _client.start("POST", port(0), simtest::datasnap + "/KorvelKDSFinalizarPreparoPedido",
                      QByteArray::fromStdString(Json{{"KDSPedidoId", orderId}, {"LocImpId", "3"}}.dump())));
    QTRY_COMPARE_WITH_TIMEOUT(_sim->delayedReplies(), 1, 10'000);
    // Until the answer goes out, the order is still open.
    QCOMPARE(_sim->state().openOrders("3").front()->kdsPedidoId, orderId);
    const simtest::Reply reply = simtest::Client::collect(finishing.get());
    QCOMPARE(reply.json()["CodigoRetorno"], 1);
    // The list may now be empty or begin with another order. The empty test has to come first,
    // since front() on an empty list is undefined.
    QVERIFY(_sim->state().openOrders("3").empty() || _sim->state().openOrders("3").front()->kdsPedidoId != orderId);
}

void TestBackofficeSimFaults::refuseChangesKeepsTheOrdersAsTheyWere()
{
    setFault("refuse-changes");
    // Asked with the fault already on, which also shows that queries still succeed while changes
    // are refused.
    const Json before = _client.orders(port(), QStringLiteral("1")).json();
    QCOMPARE(before["CodigoRetorno"], 1);
    // Refers into `before`, which must therefore stay alive and unchanged until the last
    // comparison.
    const Json& pedido = before["Pedidos"][0];
    const std::int64_t itemId = pedido["ItensPedido"][0]["KDSItemId"];

    // Both requests are sent while the list is being built, the item change first and the finish
    // second, before either reply is checked.
    for (const Json& refused : {_client.itemStatus(port(), itemId, 2).json(),
                                _client.finish(port(), pedido["KDSPedidoId"], QStringLiteral("1")).json()}) {
        QCOMPARE(refused["CodigoRetorno"], 0);
        QVERIFY(!refused["Mensagem"].get<std::string>().empty());
    }
    QCOMPARE(_client.configuration(port(), QStringLiteral("Teste")).json()["CodigoRetorno"], 1);
    const Json after = _client.orders(port(), QStringLiteral("1")).json();
    // Order count and first order id would show an applied finish; the first item's status would
    // show an applied item change.
    QCOMPARE(after["Pedidos"].size(), before["Pedidos"].size());
    QCOMPARE(after["Pedidos"][0]["KDSPedidoId"], pedido["KDSPedidoId"]);
    QCOMPARE(after["Pedidos"][0]["ItensPedido"][0]["Status"], pedido["ItensPedido"][0]["Status"]);
}

void TestBackofficeSimFaults::dropChangesAppliesThenClosesUnanswered_data()
{
    QTest::addColumn<bool>("finish");
    QTest::newRow("item status change") << false;
    QTest::newRow("finish") << true;
}

void TestBackofficeSimFaults::dropChangesAppliesThenClosesUnanswered()
{
    QFETCH(bool, finish);
    const Json before = _client.orders(port(), QStringLiteral("1")).json();
    const Json& pedido = before.at("Pedidos").at(0);
    const std::int64_t orderId = pedido.at("KDSPedidoId");
    // Its current status picks the new one: statusPreparing turns into statusWaiting, anything
    // else into statusPreparing. The two always differ, so the final comparison cannot pass on a
    // change that was never applied.
    const Json& item = pedido.at("ItensPedido").at(0);
    const std::int64_t itemId = item.at("KDSItemId");
    // Never "ready": a line made ready could complete its order and take it off the list.
    const int newStatus = item.at("Status") == sim::statusPreparing ? sim::statusWaiting : sim::statusPreparing;
    setFault("drop-changes");

    // The change goes to one port and its effect is looked up on the other, so the result must sit
    // in the shared state and not in the closed connection.
    const simtest::Reply dropped = finish ? _client.finish(port(1), orderId, QStringLiteral("1"))
                                          : _client.itemStatus(port(1), itemId, newStatus);
    // The client cannot tell what happened: the connection closed with no status and no body.
    QVERIFY(dropped.finished);
    QCOMPARE(dropped.error, QNetworkReply::RemoteHostClosedError);
    QCOMPARE(dropped.status, 0);
    QVERIFY(dropped.body.isEmpty());
    const char* path = finish ? "/KorvelKDSFinalizarPreparoPedido" : "/KorvelKDSAlterarStatusPreparoItemPedido";
    // Path and "dropped" must stand in the same line; two separate lines, each with one of them,
    // would not prove that this request was dropped.
    QVERIFY(std::any_of(_log.begin(), _log.end(), [path](const std::string& line) {
        return line.find(path) != std::string::npos && line.find("dropped") != std::string::npos;
    }));
    // Only a lower bound, as an HTTP client library sends the request here. The exact count is
    // checked in dropChangesSendsNotOneByte(), which writes a single request by hand.
    QVERIFY(_sim->snapshot().at("ConexoesDerrubadas").get<int>() >= 1);

    // Yet the back office took it, and its orders and configuration are still answered.
    const simtest::Reply after = _client.orders(port(0), QStringLiteral("1"));
    QCOMPARE(after.status, 200);
    QCOMPARE(after.json().at("CodigoRetorno"), 1);
    QCOMPARE(_client.configuration(port(0), QStringLiteral("Teste")).json().at("CodigoRetorno"), 1);
    const Json afterJson = after.json(); // outlives the loop and `listed`
    // Stays null when the order is not listed, which is the expected result after a finish and a
    // failure after an item change.
    const Json* listed = nullptr;
    for (const Json& open : afterJson.at("Pedidos"))
        if (open.at("KDSPedidoId") == orderId)
            listed = &open;
    if (finish) {
        QVERIFY(listed == nullptr);
        // Missing from the open list could also mean lost, so the order id must turn up among the
        // closed ones.
        const Json closed = _sim->snapshot().at("PedidosFechados");
        QVERIFY2(std::find(closed.begin(), closed.end(), Json(orderId)) != closed.end(), closed.dump().c_str());
    } else {
        // Leaves the test when the order is missing, so the next line never dereferences null.
        QVERIFY2(listed != nullptr, afterJson.dump().c_str());
        QCOMPARE(listed->at("ItensPedido").at(0).at("Status"), newStatus);
    }
}

// Works on a raw socket because an HTTP client reports just an error and would hide a stray status
// line or part of a header.
void TestBackofficeSimFaults::dropChangesSendsNotOneByte()
{
    const std::int64_t orderId = _client.orders(port(), QStringLiteral("2")).json().at("Pedidos").at(0).at("KDSPedidoId");
    setFault("drop-changes");
    // Built first because Content-Length needs its size in bytes; a wrong length would leave the
    // simulator waiting or cut the JSON short.
    const QByteArray body = QByteArray::fromStdString(Json{{"KDSPedidoId", orderId}, {"LocImpId", "2"}}.dump());
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port(0));
    QVERIFY(socket.waitForConnected(10'000));
    socket.write("POST " + simtest::datasnap.toLatin1() + "/KorvelKDSFinalizarPreparoPedido HTTP/1.1\r\n"
                 "Host: 127.0.0.1\r\nContent-Type: application/json\r\nContent-Length: " +
                 QByteArray::number(body.size()) + "\r\n\r\n" + body);
    QTRY_COMPARE_WITH_TIMEOUT(socket.state(), QAbstractSocket::UnconnectedState, 10'000);
    // Bytes received before a disconnect stay readable after it, so an empty result means that
    // nothing was sent.
    QCOMPARE(socket.readAll(), QByteArray());
    // One request, one log line, applied once.
    QCOMPARE(std::count_if(_log.begin(), _log.end(), [](const std::string& line) {
                 return line.find("FinalizarPreparoPedido") != std::string::npos;
             }), 1);
    // Exactly one, since the socket carried one request and nothing here repeats it.
    QCOMPARE(_sim->snapshot().at("ConexoesDerrubadas"), 1);
    for (const sim::Order* open : _sim->state().openOrders("2"))
        QVERIFY(open->kdsPedidoId != orderId);
}

void TestBackofficeSimFaults::slowOrdersAnswerWhatTheyReadOnArrival()
{
    const Json before = _client.orders(port(), QStringLiteral("1")).json();
    const std::int64_t orderId = before["Pedidos"][0]["KDSPedidoId"];
    setFault("slow-orders=400");

    std::unique_ptr<QNetworkReply> slow(_client.start("POST", port(0), simtest::datasnap + "/korvelkdspedidos",
                                                      R"({"LocImpId":"1","TempoPreparoAtencao":5})"));
    // The query must have been read before the finish below is sent. Otherwise the finish could
    // overtake it, and the late answer would rightly lack the order.
    QTRY_COMPARE_WITH_TIMEOUT(_sim->delayedReplies(), 1, 10'000);
    // Other requests are answered at once, while the orders query is still out.
    const simtest::Reply finished = _client.finish(port(1), orderId, QStringLiteral("1"));
    QCOMPARE(finished.json()["CodigoRetorno"], 1);
    QCOMPARE(_client.configuration(port(1), QStringLiteral("Teste")).json()["CodigoRetorno"], 1);
    // Holds only if the finish and the configuration request both complete within the 400 ms of
    // the query's delay, so shortening that delay makes the test fragile.
    QVERIFY(!slow->isFinished());
    // Still the orders query alone: neither of the other two requests was put on hold.
    QCOMPARE(_sim->delayedReplies(), 1);

    // It answers with the orders as they were when it arrived: the finished order still listed.
    const Json late = simtest::Client::collect(slow.get()).json();
    QCOMPARE(late["CodigoRetorno"], 1);
    QCOMPARE(late["Pedidos"][0]["KDSPedidoId"], orderId);
    QCOMPARE(_sim->delayedReplies(), 0);
    // A query that arrives after the finish does not list it.
    const Json after = _client.orders(port(), QStringLiteral("1")).json();
    for (const Json& pedido : after["Pedidos"])
        QVERIFY(pedido["KDSPedidoId"] != orderId);
}

void TestBackofficeSimFaults::answersCarryTheBackOfficeClock_data()
{
    QTest::addColumn<qint64>("offset");
    // Offsets are in seconds, so 600 is ten minutes; a negative value puts the simulator's clock
    // behind.
    QTest::newRow("same clock") << qint64(0);
    QTest::newRow("ten minutes ahead") << qint64(600);
    QTest::newRow("ten minutes behind") << qint64(-600);
}

void TestBackofficeSimFaults::answersCarryTheBackOfficeClock()
{
    QFETCH(qint64, offset);
    // The clock offset is one of the options given at construction, so the simulator from init()
    // is replaced by a new one.
    _sim.reset();
    sim::SimOptions options;
    options.ports = {0};
    options.controlPort = 0;
    // Starts empty so that the order added below is the only one listed and its entry time is the
    // one checked.
    options.initialOrders = 0;
    options.orderRate = 0;
    options.clockOffsetSeconds = offset;
    _sim = std::make_unique<sim::BackofficeSim>(options, [this](const std::string& line) { _log.push_back(line); });
    QString error;
    QVERIFY2(_sim->start(&error), qPrintable(error));
    QVERIFY(_sim->addOrder("1"));

    const QDateTime expected = QDateTime::currentDateTimeUtc().addSecs(offset);
    const simtest::Reply reply = _client.orders(port(), QStringLiteral("1"));
    // Every answer, the control port's and a 404 too, carries the back office's Date.
    for (const QByteArray& date : {reply.date, _client.send("GET", port(), QStringLiteral("/nada")).date,
                                   _client.send("GET", *_sim->controlPort(), QStringLiteral("/_sim/state")).date}) {
        // The C locale reads the English day and month names whatever the machine's language.
        // 'GMT' is matched as plain text here, so the result is not marked as UTC.
        const QDateTime sent = QLocale::c().toDateTime(QString::fromLatin1(date), QStringLiteral("ddd, dd MMM yyyy hh:mm:ss 'GMT'"));
        QVERIFY2(sent.isValid(), date.constData());
        // Keeps the digits and labels them UTC. Without this, 12:10:00 GMT would be read as local
        // time and be two hours off on a machine at UTC+2.
        const QDateTime sentUtc(sent.date(), sent.time(), Qt::UTC);
        // Two seconds either way cover the header's whole-second precision and the time the
        // requests take.
        QVERIFY2(std::abs(sentUtc.secsTo(expected)) <= 2, date.constData());
    }
    // The order was entered by the back office's clock.
    const Json orders = reply.json();
    QCOMPARE(orders.at("Pedidos").size(), 1u);
    const Json& item = orders.at("Pedidos").at(0).at("ItensPedido").at(0);
    // Date and time are joined before parsing: "20240131" and "093005" become "20240131093005".
    // The result is local time, so it is compared with currentDateTime() and not with the UTC
    // value used for the header.
    const QDateTime entered = QDateTime::fromString(
        QString::fromStdString(item.at("DataLancto").get<std::string>() + item.at("HorarioLancto").get<std::string>()),
        QStringLiteral("yyyyMMddHHmmss"));
    QVERIFY(std::abs(entered.secsTo(QDateTime::currentDateTime().addSecs(offset))) <= 2);
}

KDS_TEST_GUILESS_MAIN(TestBackofficeSimFaults)
} // namespace test_backoffice_sim_faults
#include "test_backoffice_sim_faults.moc"
