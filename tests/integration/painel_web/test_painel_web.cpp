/*
 * Exercises the panel's web server over real loopback sockets, and its page and feed builders
 * directly. Requests go out as raw text through rawRequest(), so odd targets and methods reach the
 * server exactly as written. The flood test joins the whole chain: scripted orders are polled by
 * the board, its changed signal publishes a new feed, and a second thread loads the server
 * meanwhile. The remaining tests cover the idle limit and a port already in use.
 */
#include "painel_web_fixture.h"

#include "app/modules/painel/painel_board.h"
#include "app/modules/painel/painel_web_page.h"
#include "app/modules/painel/painel_web_server.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpSocket>
#include <QTest>
#include <QThread>

#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>

#include "support/test_main.h"

namespace test_painel_web {

using namespace std::chrono_literals;

namespace {

const painel_web::PageTexts kTexts {QStringLiteral("Preparando"), QStringLiteral("Pronto"),
    QStringLiteral("Sem conexão"), QStringLiteral("pt-BR")};

// The board takes its clock as a function; a steady one keeps changes to the system time from
// disturbing the test.
std::chrono::milliseconds steadyNow()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
}

// The method goes in as given, so allowed and refused methods are sent in the same form. The blank
// line ends the request, which has no body even for POST and PUT.
QByteArray get(const QByteArray& target, const QByteArray& method = "GET")
{
    return method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
}

// Connections opened from a thread of their own, as a flood from the dining room's Wi-Fi would
// be: many held open silent, many asking for the page.
class Flood final : public QThread {
public:
    Flood(quint16 port, int held, int requests) : _port(port), _held(held), _requests(requests) {}
    // Atomic because run() counts on the flood's thread while the test reads refusals on its own
    // before the thread has ended.
    std::atomic<int> refusals {0};
    std::atomic<int> answers {0};

protected:
    void run() override
    {
        // The sockets are created inside run() because a QTcpSocket must be used from the thread
        // it belongs to. They close when this vector goes out of scope at the end of run().
        std::vector<std::unique_ptr<QTcpSocket>> held;
        for (int i = 0; i < _held; ++i) {
            auto socket = std::make_unique<QTcpSocket>();
            socket->connectToHost(QHostAddress::LocalHost, _port);
            socket->waitForConnected(2000);
            held.push_back(std::move(socket));
        }
        // These run one after another while the silent sockets still hold their places. A reply
        // that is neither 503 nor 200, such as a timeout with status 0, is not counted.
        for (int i = 0; i < _requests; ++i) {
            const RawReply reply = rawRequest(_port, get("/painel.json"), 2000);
            if (reply.status == 503)
                ++refusals;
            else if (reply.status == 200)
                ++answers;
        }
        for (auto& socket : held) {
            // This thread runs no event loop, so the wait is what pulls in a 503 sent earlier.
            // Sockets that were accepted have nothing to read and cost up to 10 ms each.
            socket->waitForReadyRead(10);
            if (socket->readAll().startsWith("HTTP/1.1 503"))
                ++refusals;
        }
    }

private:
    quint16 _port;
    int _held;
    int _requests;
};

} // namespace

class TestPainelWeb final : public QObject {
    Q_OBJECT

private slots:
    void answersOnlyItsPageAndFeed_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("contentType");

        QTest::newRow("the page") << get("/") << 200 << QByteArray("text/html");
        QTest::newRow("the feed") << get("/painel.json") << 200 << QByteArray("application/json");
        QTest::newRow("the feed, a browser's cache buster") << get("/painel.json?t=1") << 200
                                                            << QByteArray("application/json");
        QTest::newRow("another path") << get("/admin") << 404 << QByteArray("text/plain");
        QTest::newRow("under the feed") << get("/painel.json/x") << 404 << QByteArray("text/plain");
        // The dots are not normalised on the way, as a browser would do, so the server itself has
        // to turn this target down.
        QTest::newRow("a way out of the folder") << get("/../../etc/passwd") << 404 << QByteArray("text/plain");
        QTest::newRow("a favicon") << get("/favicon.ico") << 404 << QByteArray("text/plain");
        QTest::newRow("POST") << get("/", "POST") << 405 << QByteArray("text/plain");
        QTest::newRow("PUT on the feed") << get("/painel.json", "PUT") << 405 << QByteArray("text/plain");
        QTest::newRow("DELETE") << get("/painel.json", "DELETE") << 405 << QByteArray("text/plain");
        QTest::newRow("HEAD") << get("/", "HEAD") << 405 << QByteArray("text/plain");
        QTest::newRow("OPTIONS") << get("/", "OPTIONS") << 405 << QByteArray("text/plain");
        // The path is also unknown, yet 414 is expected: the length must be judged before the
        // lookup that would give 404.
        QTest::newRow("a long path") << get("/" + QByteArray(4000, 'a')) << 414 << QByteArray("text/plain");
        // The query counts towards the length. The path is the feed's own, but with its 13 leading
        // characters the target is 2013 long.
        QTest::newRow("a long query on the feed") << get("/painel.json?" + QByteArray(2000, 'q')) << 414
                                                  << QByteArray("text/plain");
    }
    void answersOnlyItsPageAndFeed()
    {
        QFETCH(QByteArray, request);
        QFETCH(int, status);
        QFETCH(QByteArray, contentType);

        PainelWebServer server(painel_web::page(kTexts));
        QString error;
        // Port 0 lets the system choose a free port, which port() then reports, so tests do not
        // compete for a fixed one.
        QVERIFY2(server.listen(QHostAddress::LocalHost, 0, &error), qPrintable(error));
        server.publish(R"({"preparando":[12],"pronto":[15],"destaque":[15],"desatualizado":false})");
        const RawReply reply = rawRequest(server.port(), request);
        QCOMPARE(reply.status, status);
        // Header names may come in any case, so the head is lowered and the expected strings are
        // written in lower case.
        const QByteArray head = reply.head.toLower();
        QVERIFY2(head.contains("content-type: " + contentType), reply.head.constData());
        QVERIFY2(!head.contains("set-cookie"), "no cookies");
        QVERIFY(head.contains("cache-control: no-store"));
        if (status == 405)
            QVERIFY(head.contains("allow: get"));
        if (contentType == "text/html") {
            QVERIFY(head.contains("content-security-policy: default-src 'none'"));
            QVERIFY(reply.body.contains("<h1>Preparando</h1>"));
            QVERIFY(reply.body.contains("<h1>Pronto</h1>"));
        }
        if (contentType == "application/json")
            QCOMPARE(nlohmann::json::parse(reply.body.toStdString())["preparando"][0].get<int>(), 12);
    }

    void theFeedIsNumbersOnly()
    {
        // The lists keep the order they are given in, 40 before 12, and the third field puts 15
        // into destaque. Comparing the exact bytes also pins the key order and the lack of spaces.
        const QByteArray body = painel_web::feed({{40, painel::Coluna::Preparando, false}, {12, painel::Coluna::Preparando, false}},
            {{15, painel::Coluna::Pronto, true}, {9, painel::Coluna::Pronto, false}}, true);
        QCOMPARE(body, QByteArray(R"({"preparando":[40,12],"pronto":[15,9],"destaque":[15],"desatualizado":true})"));
    }

    void thePageDrawsTheNumbersAsText()
    {
        // Titles escaped, the numbers set as text content only: nothing from the feed becomes markup.
        const QByteArray html = painel_web::page({QStringLiteral("<b>Prep</b>"), QStringLiteral("Pronto"),
            QStringLiteral("a & b"), QStringLiteral("pt-BR")});
        QVERIFY(html.contains("&lt;b&gt;Prep&lt;/b&gt;"));
        QVERIFY(html.contains("a &amp; b"));
        QVERIFY(html.contains("textContent"));
        QVERIFY(!html.contains("innerHTML"));
        QVERIFY(!html.contains("http://") && !html.contains("https://"));
    }

    void aFloodIsCappedAndNeverSlowsTheBoard()
    {
        ScriptedPedidos pedidos;
        // Both orders have a single line at status 0, so both must first show up as preparando.
        pedidos.answer({{12, {0}}, {15, {0}}});
        std::vector<PainelBoard::Station> stations {{QStringLiteral("1"), &pedidos, nullptr}};
        PainelBoard board(std::move(stations), steadyNow, 5min, nullptr);
        PainelWebServer::Limits limits;
        limits.maxConnections = 16;
        limits.idle = 1500ms;
        PainelWebServer server(painel_web::page(kTexts), limits);
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        QVERIFY(server.serverThread() != QThread::currentThread());
        // Connected before start(), so the board's first change is already published.
        connect(&board, &PainelBoard::changed, &server, [&] {
            server.publish(painel_web::feed(board.senhas().preparando(), board.senhas().prontos(), false));
        });
        board.start(500ms, 0);
        QTRY_COMPARE(board.senhas().preparando().size(), std::size_t(2));

        // With 64 silent sockets against a cap of 16, at least 48 must be refused; the 400
        // requests come after them.
        Flood flood(server.port(), 64, 400);
        flood.start();
        // While the flood runs, the board goes on: a number turns ready at its next poll.
        QTRY_VERIFY_WITH_TIMEOUT(server.refused() > 0, 5000);
        // Order 12 vanishes from the reply, and the board takes that as ready: it moves to prontos
        // while 15 stays in preparando.
        pedidos.answer({{15, {0}}});
        QTRY_COMPARE_WITH_TIMEOUT(board.senhas().prontos().size(), std::size_t(1), 3000);
        QVERIFY(flood.isRunning() || flood.refusals > 0);
        // The thread must have ended before its count is final and before the Flood object is
        // destroyed, which Qt does not allow while it runs.
        QVERIFY(flood.wait(60000));
        // Over the cap: turned away with a clear 503, not left hanging.
        QVERIFY2(flood.refusals >= 64 - limits.maxConnections, qPrintable(QString::number(flood.refusals)));
        // Once the silent ones are closed, the page answers again.
        QTRY_COMPARE_WITH_TIMEOUT(rawRequest(server.port(), get("/painel.json"), 1000).status, 200, 5000);
        const RawReply feed = rawRequest(server.port(), get("/painel.json"));
        QCOMPARE(nlohmann::json::parse(feed.body.toStdString())["pronto"][0].get<int>(), 12);
    }

    void aSilentConnectionIsClosed()
    {
        PainelWebServer::Limits limits;
        limits.idle = 300ms;
        PainelWebServer server(painel_web::page(kTexts), limits);
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, server.port());
        QVERIFY(socket.waitForConnected(2000));
        // The client sends nothing, so the server has to end the connection. The macro keeps the
        // event loop turning, which lets the socket notice; 5 s leaves ample room over the 300 ms
        // limit.
        QTRY_COMPARE_WITH_TIMEOUT(socket.state(), QAbstractSocket::UnconnectedState, 5000);
    }

    void aPortTakenIsSaid()
    {
        PainelWebServer first(painel_web::page(kTexts));
        QVERIFY(first.listen(QHostAddress::LocalHost, 0));
        PainelWebServer second(painel_web::page(kTexts));
        QString error;
        // The first server is still listening, so its port cannot be bound again; listen() must
        // return false and fill in the error text.
        QVERIFY(!second.listen(QHostAddress::LocalHost, first.port(), &error));
        QVERIFY(!error.isEmpty());
    }
};

KDS_TEST_MAIN(TestPainelWeb)
} // namespace test_painel_web

#include "test_painel_web.moc"
