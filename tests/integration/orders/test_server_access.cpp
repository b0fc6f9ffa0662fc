/*
 * Checks the HTTP layer beneath the order requests: how addresses are built, which replies count
 * as answers, which time limit ends a request, and how the stored address becomes the base URL.
 * Most requests go through postAndWait, which turns the client's exception into a PostOutcome that
 * can be compared. Tests that have to act while a request is under way start the coroutine
 * themselves and watch a flag. In the address tests ip and porta go into a store first, and
 * CustomDio::loadBaseUrl then sets the base URL on the client it was given. Those that fall back
 * on the default address need KDS_DEFAULT_IP to be 127.0.0.1.
 */
#include "app/shared/custom_dio.h"
#include "app/shared/default_server.h"
#include "app/shared/http_client.h"
#include "app/shared/localstorage/local_storage_hive.h"
#include "framework/module.h"
#include "support/test_http_server.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <qcoro/qcorotask.h>

#include "support/test_main.h"

namespace test_server_access {

using testsupport::CannedReply;
using testsupport::TestHttpServer;

namespace {
// Runs one post to completion; the error text when it throws.
struct PostOutcome {
    // Empty when the post threw. After postAndWait either this or error is set, never both.
    std::optional<HttpResponse> response;
    QString error;
    // The status carried by the HttpError. It stays 0 when nothing was thrown.
    int errorStatus = 0;
};

// Blocks until the post has ended. Only HttpError becomes an outcome; an exception of another type
// is not caught here.
PostOutcome postAndWait(HttpClient& client, const QString& path, const QByteArray& body = "{}")
{
    PostOutcome outcome;
    auto run = [&]() -> QCoro::Task<> {
        try {
            outcome.response = co_await client.post(path, body);
        } catch (const HttpError& e) {
            outcome.error = QString::fromStdString(e.what());
            outcome.errorStatus = e.statusCode();
            if (outcome.error.isEmpty())
                outcome.error = QStringLiteral("(empty)");
        }
    };
    QCoro::waitFor(run());
    return outcome;
}

// Returns the client as a temporary, which C++17 constructs directly in the caller's variable, so
// nothing is copied or moved.
HttpClient clientFor(const TestHttpServer& server)
{
    HttpOptions options;
    options.baseUrl = server.origin() + QStringLiteral("/datasnap/rest/TServerMethods");
    return HttpClient(options);
}
} // namespace

class TestServerAccess final : public QObject {
    Q_OBJECT

private slots:
    void pathsResolveUnderTheBaseUrl_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("url");

        QTest::newRow("method under the service")
            << "http://10.0.0.7:50001/datasnap/rest/TServerMethods" << "/korvelkdspedidos"
            << "http://10.0.0.7:50001/datasnap/rest/TServerMethods/korvelkdspedidos";
        // The base ends in a slash and the path starts with one, yet the result has just one
        // between them.
        QTest::newRow("doubled slash collapsed") << "http://10.0.0.7:50001/api/" << "/x"
                                                  << "http://10.0.0.7:50001/api/x";
        // A base like this comes from an address saved without a port. Resolving drops the bare
        // colon, and for http that means port 80.
        QTest::newRow("empty port is the scheme's port") << "http://host:/datasnap/rest/TServerMethods" << "/a"
                                                          << "http://host/datasnap/rest/TServerMethods/a";
        // A path with its own scheme replaces the base completely, including host and port.
        QTest::newRow("absolute http path ignores the base")
            << "http://10.0.0.7:50001/api" << "http://127.0.0.1:9/other" << "http://127.0.0.1:9/other";
        QTest::newRow("absolute https path ignores the base")
            << "http://10.0.0.7:50001/api" << "https://127.0.0.1/x" << "https://127.0.0.1/x";
        // Resolving does not fail without a scheme. The error comes later, when such an address is
        // posted to.
        QTest::newRow("placeholder stays without a scheme") << "testurl" << "/korvelkdspedidos"
                                                             << "testurl/korvelkdspedidos";
    }

    void pathsResolveUnderTheBaseUrl()
    {
        QFETCH(QString, base);
        QFETCH(QString, path);
        QFETCH(QString, url);
        HttpOptions options;
        options.baseUrl = base;
        HttpClient client(options);
        // Only computes the address and sends nothing, so the hosts in the table need not exist.
        QCOMPARE(client.resolve(path).toString(), url);
    }

    // Parameters such as the charset and the case of the letters make no difference. What counts
    // is application/json, text/json or a type ending in +json.
    void jsonContentTypes_data()
    {
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<bool>("json");

        QTest::newRow("application/json") << QByteArray("application/json") << true;
        QTest::newRow("with charset") << QByteArray("application/json; charset=utf-8") << true;
        QTest::newRow("upper case") << QByteArray("Application/JSON") << true;
        QTest::newRow("text/json") << QByteArray("text/json") << true;
        QTest::newRow("+json suffix") << QByteArray("application/problem+json") << true;
        QTest::newRow("text/plain") << QByteArray("text/plain") << false;
        QTest::newRow("text/html") << QByteArray("text/html; charset=utf-8") << false;
        // A reply without the header is not assumed to be JSON, even if its body would parse.
        QTest::newRow("none") << QByteArray() << false;
        // Guards against matching by prefix only: application/jsonp starts the same way but is a
        // different type.
        QTest::newRow("json as a prefix only") << QByteArray("application/jsonp") << false;
    }

    void jsonContentTypes()
    {
        QFETCH(QByteArray, contentType);
        QFETCH(bool, json);
        QCOMPARE(HttpClient::isJsonContentType(contentType), json);
    }

    // The column fails means that the post throws, and decoded that parsed data is present. With
    // both false the caller gets the status and the raw body only.
    void repliesByStatusAndType_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<bool>("decoded");

        QTest::newRow("200 JSON") << 200 << QByteArray("application/json") << QByteArray(R"({"a":1})") << false << true;
        // For the client any of these 2xx replies is an answer. The order requests are stricter
        // and treat 201 and 204 as failures.
        QTest::newRow("201 is still a reply") << 201 << QByteArray("application/json") << QByteArray("{}") << false
                                              << true;
        QTest::newRow("204 without body") << 204 << QByteArray() << QByteArray() << false << false;
        QTest::newRow("200 plain text kept undecoded")
            << 200 << QByteArray("text/plain") << QByteArray(R"({"a":1})") << false << false;
        QTest::newRow("200 JSON list") << 200 << QByteArray("text/json") << QByteArray("[1]") << false << true;
        // An empty body is not a parse error, there is simply no data. A body that breaks off, as
        // in the next row, does throw.
        QTest::newRow("200 empty JSON body") << 200 << QByteArray("application/json") << QByteArray() << false
                                             << false;
        QTest::newRow("200 broken JSON") << 200 << QByteArray("application/json") << QByteArray("{\"a\":") << true
                                         << false;
        // A redirect is reported as an error with its own status, just like 404 and 500.
        QTest::newRow("302 redirect") << 302 << QByteArray("application/json") << QByteArray("{}") << true << false;
        QTest::newRow("404") << 404 << QByteArray("application/json") << QByteArray("{}") << true << false;
        QTest::newRow("500") << 500 << QByteArray("application/json") << QByteArray(R"({"CodigoRetorno":1})")
                             << true << false;
    }

    void repliesByStatusAndType()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(bool, fails);
        QFETCH(bool, decoded);

        TestHttpServer server;
        server.setDefaultReply({status, contentType, body});
        HttpClient client = clientFor(server);
        const PostOutcome outcome = postAndWait(client, "/m");
        QCOMPARE(!outcome.error.isEmpty(), fails);
        QCOMPARE(server.requests().size(), 1);
        if (fails) {
            // The broken JSON row also fails, but with status 200, so its errorStatus is left
            // unchecked. The early return matters because a failed post has no response to
            // dereference.
            if (status >= 300)
                QCOMPARE(outcome.errorStatus, status);
            return;
        }
        QCOMPARE(outcome.response->statusCode, status);
        QCOMPARE(outcome.response->body, body);
        QCOMPARE(outcome.response->data.has_value(), decoded);
        // Both sides pass through the same parser and dump, so differences in spacing or key order
        // cannot fail the comparison.
        if (decoded)
            QCOMPARE(QByteArray::fromStdString(outcome.response->data->dump()),
                QByteArray::fromStdString(nlohmann::json::parse(body.toStdString()).dump()));
    }

    void postSendsTheBodyAsJsonToTheResolvedPath()
    {
        TestHttpServer server;
        server.setDefaultReply(CannedReply::json("{}"));
        HttpClient client = clientFor(server);
        const QByteArray body = R"({"LocImpId":"7","TempoPreparoAtencao":5})";
        // Stops the test if the post threw, before the recorded request is read.
        QVERIFY(postAndWait(client, "/korvelkdspedidos", body).response);

        const auto& request = server.requests().at(0);
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.target, QByteArray("/datasnap/rest/TServerMethods/korvelkdspedidos"));
        QCOMPARE(request.header("Content-Type"), QByteArray("application/json"));
        QCOMPARE(request.body, body);
    }

    void refusedConnectionFails()
    {
        HttpOptions options;
        options.baseUrl = QStringLiteral("http://127.0.0.1:%1").arg(testsupport::refusingPort());
        HttpClient client(options);
        // Any non-empty error will do. Unlike the time-out tests below, this one does not fix the
        // wording.
        QVERIFY(!postAndWait(client, "/korvelkdspedidos").error.isEmpty());
    }

    void placeholderBaseUrlFails()
    {
        // Built without options on purpose, to show which base URL a client has before one is
        // loaded and that posting to it fails instead of hanging.
        HttpClient client;
        QCOMPARE(client.baseUrl(), QString("testurl"));
        QVERIFY(!postAndWait(client, "/korvelkdspedidos").error.isEmpty());
    }

    void connectionThatNeverCompletesFailsAfterTheConnectTimeout()
    {
        // Default options: the real 5000 ms limit.
        testsupport::HangingListener listener;
        // The connect limit is left at its default, so this test takes about five seconds.
        HttpOptions options;
        options.baseUrl = QStringLiteral("http://127.0.0.1:%1").arg(listener.port());
        HttpClient client(options);
        const PostOutcome outcome = postAndWait(client, "/korvelkdspedidos");
        // The text differs from "no reply in time", so it also proves which of the two limits
        // ended the request.
        QCOMPARE(outcome.error, QString("connection not established in time"));
    }

    void silentServerFailsAfterTheReplyTimeout()
    {
        TestHttpServer server;
        server.setDefaultReply(CannedReply::silence());
        HttpClient client = clientFor(server);
        // Pins the default of ten seconds before the limit is shortened for the test.
        QCOMPARE(client.replyTimeout(), std::chrono::milliseconds(10000));
        client.setReplyTimeout(std::chrono::milliseconds(200));
        const PostOutcome outcome = postAndWait(client, "/korvelkdspedidos");
        QCOMPARE(outcome.error, QString("no reply in time"));
        // The request did arrive, so it was the wait for the answer that ran out, and the client
        // did not send it again.
        QCOMPARE(server.requests().size(), 1);
    }

    void slowReplyOutlivesTheConnectTimeout()
    {
        // Once the request is out, only the reply limit applies: an answer that comes later than the
        // connect limit is still taken.
        TestHttpServer server;
        server.setDefaultReply(CannedReply::silence());
        HttpOptions options;
        options.baseUrl = server.origin();
        options.connectTimeout = std::chrono::milliseconds(100);
        HttpClient client(options);

        PostOutcome outcome;
        bool done = false;
        // A coroutine lambda reaches its captures through the lambda object, so run has to be a
        // named local that outlives the suspended task. A temporary would leave it with dangling
        // references.
        auto run = [&]() -> QCoro::Task<> {
            try {
                outcome.response = co_await client.post("/x", "{}");
            } catch (const HttpError& e) {
                outcome.error = QString::fromStdString(e.what());
            }
            done = true;
        };
        // A QCoro task runs at once up to its first suspension. The spy made afterwards still sees
        // the request, because delivery needs the event loop, which first runs in wait().
        auto task = run();
        QSignalSpy received(&server, &TestHttpServer::requestReceived);
        QVERIFY(received.wait());
        // The behaviour under test is itself a duration: outlast the connect limit several times.
        QTest::qWait(500);
        // By now 500 ms have passed, five times the connect limit. A finished request would mean
        // that the connect timer was still running after the connection was made.
        QVERIFY(!done);
        server.answerSilent(CannedReply::json(R"({"ok":true})"));
        // Keeps the event loop running until the coroutine has resumed and set the flag. Checked
        // directly, it would still be false.
        QTRY_VERIFY(done);
        QCOMPARE(outcome.error, QString());
        QVERIFY(outcome.response && outcome.response->data);
    }

    // A change (a line's status, a finish) waits for its answer past the polls' reply time-out, up to
    // its own: a slow answer taken for a lost one would be sent again.
    void changeOutlivesThePollsReplyTimeout()
    {
        TestHttpServer server;
        server.setDefaultReply(CannedReply::silence());
        HttpClient client = clientFor(server);
        // The defaults already have to differ in this direction, whatever values the test sets
        // later.
        QVERIFY(client.changeReplyTimeout() > client.replyTimeout());
        // Shortens only the polls' limit. If postOnce used that one, the change would end after
        // 100 ms, well before the check at 500 ms.
        client.setReplyTimeout(std::chrono::milliseconds(100));
        PostOutcome outcome;
        bool done = false;
        auto run = [&]() -> QCoro::Task<> {
            try {
                outcome.response = co_await client.postOnce("/KorvelKDSFinalizarPreparoPedido", "{}");
            } catch (const HttpError& e) {
                outcome.error = QString::fromStdString(e.what());
            }
            done = true;
        };
        auto task = run();
        QSignalSpy received(&server, &TestHttpServer::requestReceived);
        QVERIFY(received.wait());
        // The behaviour under test is itself a duration: outlast the polls' limit several times.
        QTest::qWait(500);
        QVERIFY(!done);
        server.answerSilent(CannedReply::json(R"({"ok":true})"));
        QTRY_VERIFY(done);
        QCOMPARE(outcome.error, QString());
        // The long wait must not have caused a second send.
        QCOMPARE(server.requests().size(), 1);

        // Its own limit still ends a change that never gets an answer.
        client.setChangeReplyTimeout(std::chrono::milliseconds(200));
        // The default reply is still silence, so this second change hangs like the first. It
        // returns the error text, or an empty string if the post succeeded, which would fail the
        // comparison.
        const auto silent = [&]() -> QCoro::Task<QString> {
            try {
                (void)co_await client.postOnce("/KorvelKDSFinalizarPreparoPedido", "{}");
            } catch (const HttpError& e) {
                co_return QString::fromStdString(e.what());
            }
            co_return QString();
        };
        QCOMPARE(QCoro::waitFor(silent()), QString("no reply in time"));
    }

    void defaultServerIp_data()
    {
        QTest::addColumn<QByteArray>("env");
        QTest::addColumn<QString>("ip");

        // An empty value in the table means that the variable is removed, not set to an empty
        // string.
        QTest::newRow("unset") << QByteArray() << "192.168.0.1";
        QTest::newRow("loopback") << QByteArray("127.0.0.1") << "127.0.0.1";
    }

    void defaultServerIp()
    {
        QFETCH(QByteArray, env);
        QFETCH(QString, ip);
        // Kept because the variable belongs to the whole process and later tests depend on it.
        const QByteArray saved = qgetenv("KDS_DEFAULT_IP");
        if (env.isEmpty())
            qunsetenv("KDS_DEFAULT_IP");
        else
            qputenv("KDS_DEFAULT_IP", env);
        // The leading colons are needed: inside the class the plain name means this test slot,
        // which hides the free function.
        const QString got = ::defaultServerIp();
        const QString url = CustomDio::baseUrlFor({}, {});
        // Restored before the comparisons, since a failed QCOMPARE returns at once and would leave
        // the changed value to the tests that follow.
        qputenv("KDS_DEFAULT_IP", saved);
        QCOMPARE(got, ip);
        QCOMPARE(url, "http://" + ip + ":50001/datasnap/rest/TServerMethods");
    }

    void loadBaseUrlFromTheStore_data()
    {
        QTest::addColumn<QString>("ip");
        QTest::addColumn<QString>("porta");
        QTest::addColumn<QString>("baseUrl");

        QTest::newRow("nothing stored") << "" << "" << "http://127.0.0.1:50001/datasnap/rest/TServerMethods";
        // A port alone is not used: without an address both parts fall back to the default, so
        // 50203 is ignored.
        QTest::newRow("port without address") << "" << "50203" << "http://127.0.0.1:50001/datasnap/rest/TServerMethods";
        QTest::newRow("address and port") << "10.1.2.3" << "50203" << "http://10.1.2.3:50203/datasnap/rest/TServerMethods";
        // Once an address is stored, the default port is no longer filled in. The bare colon stays
        // in the base URL and goes away only when a path is resolved.
        QTest::newRow("address without port") << "cozinha.local" << "" << "http://cozinha.local:/datasnap/rest/TServerMethods";
        // Nothing is trimmed, so the spaces before the address and after the port end up in the
        // base URL.
        QTest::newRow("used as typed") << " 10.1.2.3" << "80 " << "http:// 10.1.2.3:80 /datasnap/rest/TServerMethods";
    }

    void loadBaseUrlFromTheStore()
    {
        QFETCH(QString, ip);
        QFETCH(QString, porta);
        QFETCH(QString, baseUrl);
        QCOMPARE(qgetenv("KDS_DEFAULT_IP"), QByteArray("127.0.0.1"));

        QTemporaryDir home;
        LocalStorageHive store(home.path());
        // Empty values are stored as empty strings here, so the "nothing stored" row also shows
        // that an empty entry leads to the default.
        QCoro::waitFor(store.put("ip", ip));
        QCoro::waitFor(store.put("porta", porta));
        HttpClient client;
        CustomDio dio(client, store);
        QCoro::waitFor(dio.loadBaseUrl());
        QCOMPARE(client.baseUrl(), baseUrl);
    }

    // Joins the pieces tested separately above: a saved address and port become the base URL, and
    // a post made with it arrives at that server.
    void savedAddressReachesTheServer()
    {
        TestHttpServer server;
        server.setDefaultReply(CannedReply::json("{}"));
        QTemporaryDir home;
        LocalStorageHive store(home.path());
        QCoro::waitFor(store.put("ip", "127.0.0.1"));
        QCoro::waitFor(store.put("porta", QString::number(server.port())));
        HttpClient client;
        CustomDio dio(client, store);
        QCoro::waitFor(dio.loadBaseUrl());
        QVERIFY(postAndWait(client, "/korvelkdspedidos").response);
        QCOMPARE(server.requests().at(0).target, QByteArray("/datasnap/rest/TServerMethods/korvelkdspedidos"));
        // The Host header has to name the port as well, because the test server does not listen on
        // the scheme's default port.
        QCOMPARE(server.requests().at(0).header("Host"), ("127.0.0.1:" + QString::number(server.port())).toUtf8());
    }

    void rootBindingsLoadTheBaseUrlWithoutBeingAsked()
    {
        QTemporaryDir home;
        Module root;
        root.lazySingleton<LocalStorageHive, ILocalStorage>(
            [&home](Module&) { return std::make_unique<LocalStorageHive>(home.path()); });
        bindServerAccess(root);
        // Registering only records the factories. No object may exist before start.
        QCOMPARE(root.instanceCount(), 0u);
        root.start(nullptr);
        // The eager CustomDio made the store and the client on its way.
        QCOMPARE(root.instanceCount(), 3u);
        HttpClient& client = root.get<HttpClient>();
        // The CustomDio has to hold the same client that others get from the module, or the base
        // URL would be loaded into one that nobody else uses.
        QCOMPARE(&root.get<CustomDio>().client(), &client);
        // Nothing here waits for the load itself, so the value is polled until it appears. The
        // store is empty, which leads to the default address from the environment.
        QTRY_COMPARE(client.baseUrl(), QString("http://127.0.0.1:50001/datasnap/rest/TServerMethods"));
    }
};

KDS_TEST_GUILESS_MAIN(TestServerAccess)
} // namespace test_server_access
#include "test_server_access.moc"
