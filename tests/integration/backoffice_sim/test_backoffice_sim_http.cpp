// The simulator's HTTP handling on a raw socket: persistent and pipelined requests, bodies that
// arrive in pieces, and malformed requests.
#include "backoffice_sim.h"

#include <QCoreApplication>
#include <QTcpSocket>
#include <QTest>

#include <nlohmann/json.hpp>

#include <memory>

#include "support/test_main.h"

namespace test_backoffice_sim_http {

namespace {

// One parsed response, filled by readResponse(). The body holds exactly as many bytes as
// Content-Length announced.
struct RawResponse final {
    int status = 0;
    // A list and not a map, so repeated headers and their order are kept.
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;

    // Compares names without regard to case, as HTTP requires, and returns the first match. A
    // missing header and one with an empty value both come back empty.
    [[nodiscard]] QByteArray header(const QByteArray& name) const
    {
        for (const auto& [key, value] : headers)
            if (key.compare(name, Qt::CaseInsensitive) == 0)
                return value;
        return {};
    }
};

// Reads one response (head and Content-Length body) off the socket. The server runs on this
// thread, so the wait keeps the event loop turning.
std::optional<RawResponse> readResponse(QTcpSocket& socket, QByteArray& buffer)
{
    // Takes in whatever has arrived before testing the condition, for up to ten seconds. Bytes
    // left in `buffer` by an earlier call count too, so a response that is already complete needs
    // no new data.
    const auto waitFor = [&](auto ready) {
        return QTest::qWaitFor(
            [&] {
                buffer += socket.readAll();
                return ready();
            },
            10'000);
    };
    qsizetype end = -1;
    if (!waitFor([&] { return (end = buffer.indexOf("\r\n\r\n")) >= 0; }))
        return std::nullopt;
    // Splitting at '\n' leaves a '\r' at the end of the lines, which the trimmed() calls below
    // remove.
    const QList<QByteArray> lines = buffer.left(end).split('\n');
    // Drops the head and the four bytes of its closing blank line, so the buffer now starts with
    // the body.
    buffer.remove(0, end + 4);
    RawResponse response;
    const QList<QByteArray> start = lines.front().trimmed().split(' ');
    // Answers must say HTTP/1.1 even when the request was HTTP/1.0, as in two rows of
    // connectionCloseIsHonoured().
    if (start.size() < 2 || start[0] != "HTTP/1.1")
        return std::nullopt;
    response.status = start[1].toInt();
    for (qsizetype i = 1; i < lines.size(); ++i) {
        // Only the first colon separates name and value, so a value such as a time of day keeps
        // its own colons.
        const qsizetype colon = lines[i].indexOf(':');
        response.headers.append({lines[i].left(colon).trimmed(), lines[i].mid(colon + 1).trimmed()});
    }
    // Without the header the empty value converts to 0, so the response ends at its blank line.
    const qsizetype length = response.header("Content-Length").toLongLong();
    if (!waitFor([&] { return buffer.size() >= length; }))
        return std::nullopt;
    response.body = buffer.left(length);
    // Bytes after the body belong to the next pipelined response and stay in `buffer`. Successive
    // reads on one socket must therefore share the same buffer.
    buffer.remove(0, length);
    return response;
}

// `extraHeaders` goes right before the blank line that ends the head, so each header in it must
// bring its own "\r\n", as in "Connection: close\r\n".
QByteArray post(const QByteArray& path, const QByteArray& body, const QByteArray& extraHeaders = {})
{
    return "POST /datasnap/rest/TServerMethods" + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" +
           "Content-Type: application/json\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n" +
           extraHeaders + "\r\n" + body;
}

// Gives -1 when the body is no JSON object or lacks the field, which cannot be mistaken for the 0
// and 1 the tests expect. Parsing runs with exceptions off, so a bad body ends as a failed
// comparison and not as a throw.
int codigoRetorno(const QByteArray& body)
{
    const auto json = nlohmann::json::parse(body.constBegin(), body.constEnd(), nullptr, false);
    return json.is_object() && json.contains("CodigoRetorno") ? json["CodigoRetorno"].get<int>() : -1;
}

} // namespace

// Each test writes requests byte by byte to a fresh simulator with a single port, so it decides
// where they are split or joined. Answers are read back with readResponse(), and _log shows what
// the simulator counted as a handled request.
class TestBackofficeSimHttp final : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void pipelinedRequestsAreAnsweredInOrder();
    void bodyArrivingInPiecesIsAwaited();
    void connectionCloseIsHonoured_data();
    void connectionCloseIsHonoured();
    void malformedRequests_data();
    void malformedRequests();
    void expectContinueIsAnswered();
    void oneLogLinePerRequest();

private:
    [[nodiscard]] std::unique_ptr<QTcpSocket> connectRaw();

    std::unique_ptr<sim::BackofficeSim> _sim;
    std::vector<std::string> _log;
};

void TestBackofficeSimHttp::init()
{
    sim::SimOptions options;
    // No control port is set, so the /_sim requests in these tests go through the ordinary port.
    options.ports = {0};
    options.initialOrders = 2;
    options.orderRate = 0;
    _log.clear();
    _sim = std::make_unique<sim::BackofficeSim>(options, [this](const std::string& line) { _log.push_back(line); });
    QVERIFY(_sim->start(nullptr));
}

void TestBackofficeSimHttp::cleanup() { _sim.reset(); }

// Returns null when the connection fails, so callers check it first. The system can complete the
// connection before the simulator has accepted it, as that needs the event loop to run.
std::unique_ptr<QTcpSocket> TestBackofficeSimHttp::connectRaw()
{
    auto socket = std::make_unique<QTcpSocket>();
    socket->connectToHost(QHostAddress::LocalHost, _sim->ports().front());
    if (!socket->waitForConnected(10'000))
        return nullptr;
    return socket;
}

void TestBackofficeSimHttp::pipelinedRequestsAreAnsweredInOrder()
{
    const auto socket = connectRaw();
    QVERIFY(socket);
    // All three requests go out in a single write. Their answers differ (an order list, a
    // configuration, and CodigoRetorno 0 for the name "Nenhuma"), so a swapped order would show.
    socket->write(post("/korvelkdspedidos", R"({"LocImpId":"1","TempoPreparoAtencao":5})") +
                  post("/KorvelKDSRetornarConfiguracao", R"({"DescricaoConfiguracao":"Teste"})") +
                  post("/KorvelKDSRetornarConfiguracao", R"({"DescricaoConfiguracao":"Nenhuma"})"));
    QByteArray buffer;
    const auto first = readResponse(*socket, buffer);
    const auto second = readResponse(*socket, buffer);
    const auto third = readResponse(*socket, buffer);
    QVERIFY(first && second && third);
    QCOMPARE(first->status, 200);
    QVERIFY(first->body.contains("\"Pedidos\""));
    QCOMPARE(first->header("Connection"), QByteArray("keep-alive"));
    QVERIFY(second->body.contains("\"ConteudoConfiguracao\""));
    QCOMPARE(codigoRetorno(third->body), 0);
    // Three answers later the connection is still open, as "keep-alive" promised.
    QCOMPARE(socket->state(), QAbstractSocket::ConnectedState);
}

void TestBackofficeSimHttp::bodyArrivingInPiecesIsAwaited()
{
    const auto socket = connectRaw();
    QVERIFY(socket);
    QByteArray buffer;
    // A first exchange makes sure the server has taken the connection on.
    socket->write("GET /_sim/state HTTP/1.1\r\n\r\n");
    QVERIFY(readResponse(*socket, buffer));
    // The log grows when a request is answered, so an unchanged count later shows that the partial
    // request was not handled.
    const std::size_t answered = _log.size();

    const QByteArray request = post("/KorvelKDSRetornarConfiguracao", R"({"DescricaoConfiguracao":"Cozinha"})");
    // The body has 35 bytes. The first part ends after its 25th, right behind the colon, and
    // leaves "Cozinha" with its quotes and the closing brace for the second.
    const qsizetype cut = request.size() - 10;
    socket->write(request.left(cut));
    QVERIFY(socket->waitForBytesWritten(10'000));
    // Gives the simulator, which runs on this thread, its chance to read the first part. Without
    // these turns the unchanged log would prove nothing.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QCOMPARE(_log.size(), answered); // the server has the head and part of the body, and waits

    socket->write(request.mid(cut));
    const auto response = readResponse(*socket, buffer);
    QVERIFY(response);
    QCOMPARE(response->status, 200);
    QCOMPARE(codigoRetorno(response->body), 1);
}

void TestBackofficeSimHttp::connectionCloseIsHonoured_data()
{
    QTest::addColumn<QByteArray>("version");
    QTest::addColumn<QByteArray>("connection");
    QTest::addColumn<bool>("staysOpen");
    // HTTP/1.1 keeps a connection open unless told otherwise, and HTTP/1.0 closes it unless told
    // otherwise. The four rows cover both defaults and both ways to override them.
    QTest::newRow("1.1 keeps the connection") << QByteArray("HTTP/1.1") << QByteArray() << true;
    QTest::newRow("1.1 with close") << QByteArray("HTTP/1.1") << QByteArray("Connection: close\r\n") << false;
    QTest::newRow("1.0 closes") << QByteArray("HTTP/1.0") << QByteArray() << false;
    QTest::newRow("1.0 with keep-alive") << QByteArray("HTTP/1.0") << QByteArray("Connection: keep-alive\r\n") << true;
}

void TestBackofficeSimHttp::connectionCloseIsHonoured()
{
    QFETCH(QByteArray, version);
    QFETCH(QByteArray, connection);
    QFETCH(bool, staysOpen);
    const auto socket = connectRaw();
    QVERIFY(socket);
    QByteArray request = post("/korvelkdspedidos", R"({"LocImpId":"3","TempoPreparoAtencao":5})", connection);
    // The version text occurs only in the request line, so nothing else changes; in the 1.1 rows
    // it is replaced by itself.
    request.replace("HTTP/1.1", version);
    socket->write(request);
    QByteArray buffer;
    const auto response = readResponse(*socket, buffer);
    QVERIFY(response);
    QCOMPARE(codigoRetorno(response->body), 1);
    QCOMPARE(response->header("Connection"), staysOpen ? QByteArray("keep-alive") : QByteArray("close"));
    if (staysOpen) {
        // The header alone is just a promise; a second request answered on the same socket shows
        // that it is kept.
        socket->write(post("/korvelkdspedidos", R"({"LocImpId":"2","TempoPreparoAtencao":5})"));
        const auto next = readResponse(*socket, buffer);
        QVERIFY(next);
        QCOMPARE(codigoRetorno(next->body), 1);
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(socket->state(), QAbstractSocket::UnconnectedState, 10'000);
    }
}

void TestBackofficeSimHttp::malformedRequests_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<int>("status");
    QTest::newRow("not a request line") << QByteArray("HELLO\r\n\r\n") << 400;
    QTest::newRow("target without slash") << QByteArray("GET x HTTP/1.1\r\n\r\n") << 400;
    QTest::newRow("HTTP/2.0") << QByteArray("GET / HTTP/2.0\r\n\r\n") << 505;
    QTest::newRow("header without colon") << QByteArray("GET / HTTP/1.1\r\nHost 127.0.0.1\r\n\r\n") << 400;
    QTest::newRow("negative length") << QByteArray("POST / HTTP/1.1\r\nContent-Length: -4\r\n\r\n") << 400;
    // The two-byte body fits the first length, yet the request is refused because the lengths
    // disagree.
    QTest::newRow("two lengths") << QByteArray("POST / HTTP/1.1\r\nContent-Length: 2\r\nContent-Length: 3\r\n\r\n{}") << 400;
    QTest::newRow("chunked body") << QByteArray("POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n") << 501;
    // No body is sent at all, so the answer has to come from the announced length, without waiting
    // for the data.
    QTest::newRow("body too large") << QByteArray("POST / HTTP/1.1\r\nContent-Length: 999999999\r\n\r\n") << 413;
}

void TestBackofficeSimHttp::malformedRequests()
{
    QFETCH(QByteArray, request);
    QFETCH(int, status);
    const auto socket = connectRaw();
    QVERIFY(socket);
    socket->write(request);
    QByteArray buffer;
    const auto response = readResponse(*socket, buffer);
    QVERIFY(response);
    QCOMPARE(response->status, status);
    // After a request it could not parse or will not read, the server cannot tell where the next
    // one begins, so it has to end the connection.
    QCOMPARE(response->header("Connection"), QByteArray("close"));
    QTRY_COMPARE_WITH_TIMEOUT(socket->state(), QAbstractSocket::UnconnectedState, 10'000);
}

void TestBackofficeSimHttp::expectContinueIsAnswered()
{
    const auto socket = connectRaw();
    QVERIFY(socket);
    const QByteArray body = R"({"DescricaoConfiguracao":"Bar"})";
    const QByteArray request = post("/KorvelKDSRetornarConfiguracao", body, "Expect: 100-continue\r\n");
    // Sends the head only. The body is held back until the interim answer arrives, as a client
    // using this header would do.
    socket->write(request.left(request.size() - body.size()));
    QByteArray buffer;
    // A 100 answer has no body, so reading stops at its blank line and the final answer is read
    // separately from the same buffer.
    const auto interim = readResponse(*socket, buffer);
    QVERIFY(interim);
    QCOMPARE(interim->status, 100);
    socket->write(body);
    const auto response = readResponse(*socket, buffer);
    QVERIFY(response);
    QCOMPARE(response->status, 200);
    QCOMPARE(codigoRetorno(response->body), 1);
}

void TestBackofficeSimHttp::oneLogLinePerRequest()
{
    const auto socket = connectRaw();
    QVERIFY(socket);
    const std::size_t before = _log.size();
    socket->write(post("/korvelkdspedidos", R"({"LocImpId":"1","TempoPreparoAtencao":5})") +
                  "GET /_sim/state HTTP/1.1\r\n\r\n");
    QByteArray buffer;
    const auto orders = readResponse(*socket, buffer);
    QVERIFY(orders);
    // The log reports the size of the body alone, without the head.
    const qsizetype ordersBytes = orders->body.size();
    QVERIFY(readResponse(*socket, buffer));
    // Two requests in one write must give two lines, with none added for the connection itself.
    QCOMPARE(_log.size(), before + 2);
    const QString port = QString::number(_sim->ports().front());
    QCOMPARE(QString::fromStdString(_log[before]),
             port + " POST /datasnap/rest/TServerMethods/korvelkdspedidos -> 200 (" + QString::number(ordersBytes) +
                 " bytes)");
    // Only the beginning is compared, so the size of the state answer is left open.
    QVERIFY(QString::fromStdString(_log[before + 1]).startsWith(port + " GET /_sim/state -> 200 ("));
}

KDS_TEST_GUILESS_MAIN(TestBackofficeSimHttp)
} // namespace test_backoffice_sim_http
#include "test_backoffice_sim_http.moc"
