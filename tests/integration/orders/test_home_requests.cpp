/*
 * Exercises the three kitchen-order requests (list the orders, change an item's status, finish an
 * order) over real HTTP on the loopback interface. A Chain builds store, client, CustomDio,
 * datasource and repository on top of one another; a test scripts the server's reply, runs a
 * Request and compares either the bytes that arrived or the Outcome that came back. The reply has
 * to be scripted first, because waiting for a task blocks the test until the task ends. Two tests
 * leave this pattern: one replaces the scripted server with a back-office simulator that breaks a
 * connection, the other resolves the services through the module bindings and polls through the
 * bloc.
 */
#include "app/modules/configuracoes/domain/errors/failure.h"
#include "app/modules/home/domain/usecases/alterar_status_item_pedido.h"
#include "app/modules/home/domain/usecases/finalizar_pedido.h"
#include "app/modules/home/domain/usecases/korvel_kds_pedidos.h"
#include "app/modules/home/external/home_datasource.h"
#include "app/modules/home/infra/repositories/home_repository_impl.h"
#include "app/modules/home/presenter/home_bindings.h"
#include "app/modules/home/presenter/board/home_bloc.h"
#include "app/shared/custom_dio.h"
#include "app/shared/http_client.h"
#include "app/shared/localstorage/local_storage_hive.h"
#include "framework/modular.h"
#include "support/await_task.h"
#include "support/stdout_capture.h"
#include "support/test_http_server.h"

#include "backoffice_sim.h"

#include <QTemporaryDir>
#include <algorithm>
#include <QTest>

#include <qcoro/qcorotask.h>

#include "support/test_main.h"

namespace test_home_requests {

using testsupport::CannedReply;
using testsupport::TestHttpServer;

namespace {
// Travels as a column in the data tables, so that one test body can run any of the three
// operations.
enum class Request { Pedidos, AlterarStatus, Finalizar };

// What a repository operation ended with, reduced to what the screens can tell apart.
struct Outcome {
    // A fourth value, "unknown", comes from outcomeOf for a failure of any other type. No row
    // expects it, so such a failure shows up as a mismatch.
    QString kind; // "success", "ServerError" or "ExceptionError"
    // Empty on success and also for a failure without a message, so kind has to be compared as
    // well to tell the two apart.
    std::optional<QString> message;
};

// Looks only at the success flag and the failure, so one template serves all three reply types.
// The reply's content is dropped.
template <class Reply>
Outcome outcomeOf(const Result<std::shared_ptr<Reply>>& result)
{
    // Success has to return first, because the lines below dereference the failure pointer.
    if (result.isSuccess())
        return {QStringLiteral("success"), std::nullopt};
    const Failure* failure = result.failure().get();
    // A pointer dynamic_cast gives null on a mismatch, so the types can be tried in turn. In the
    // tables, ServerError stands for a decoded reply whose return code is not 1, and
    // ExceptionError for trouble with the connection, the HTTP status or the decoding.
    if (dynamic_cast<const ServerError*>(failure))
        return {QStringLiteral("ServerError"), failure->message()};
    if (dynamic_cast<const ExceptionError*>(failure))
        return {QStringLiteral("ExceptionError"), failure->message()};
    return {QStringLiteral("unknown"), failure->message()};
}

// The real request chain, pointed at a loopback server, with its own store.
struct Chain {
    // Each object is built from the ones before it, so the order of these statements is fixed:
    // moving one up would dereference a pointer that is still null.
    explicit Chain(const QString& origin)
    {
        HttpOptions options;
        options.baseUrl = origin + QStringLiteral("/datasnap/rest/TServerMethods");
        client = std::make_unique<HttpClient>(options);
        dio = std::make_unique<CustomDio>(*client, store);
        datasource = std::make_unique<HomeDatasource>(*dio, store);
        repository = std::make_unique<HomeRepositoryImpl>(*datasource);
    }

    // Blocks until the repository's task has ended. The arguments are fixed at 5, at 101 and 2,
    // and at 12, so a test that compares bodies after a run has to expect exactly these numbers.
    Outcome run(Request request)
    {
        switch (request) {
        case Request::Pedidos:
            return outcomeOf(testsupport::awaitTask(repository->korvelKdsPedidos(5)));
        case Request::AlterarStatus:
            return outcomeOf(testsupport::awaitTask(repository->alterarStatusItemPedido(101, 2)));
        case Request::Finalizar:
            return outcomeOf(testsupport::awaitTask(repository->finalizarPedido(12)));
        }
        // Every enumerator returns inside the switch. A value outside the enum would end here with
        // an empty kind, which matches no row.
        return {};
    }

    // Members are destroyed in reverse order, so the repository, datasource, dio and client go
    // before the store and the directory beneath them. The directory also has to stay ahead of the
    // store, whose initializer reads its path.
    QTemporaryDir home;
    LocalStorageHive store {home.path()};
    std::unique_ptr<HttpClient> client;
    std::unique_ptr<CustomDio> dio;
    std::unique_ptr<HomeDatasource> datasource;
    std::unique_ptr<HomeRepositoryImpl> repository;
};

// The one text expected for each ExceptionError, whether the connection, the HTTP status or the
// decoding failed. The tests compare it character for character, so a change of wording in the
// application has to be repeated here.
const QString kConnection = QStringLiteral(
    "Problema de conexão, verifique sua conexão de internet ou se o servidor está ligado corretamente.");
} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data fills the table for
// the slot it is named after, which then runs once per row. Servers, stores and chains are locals
// of the test functions, so no stored value passes from one row to the next.
class TestHomeRequests final : public QObject {
    Q_OBJECT

private slots:
    // The columns first and second are the numeric arguments in call order. Only the status
    // request reads second, so the other rows put 0 there.
    void requestsOnTheWire_data()
    {
        QTest::addColumn<Request>("request");
        QTest::addColumn<QString>("locImpId");
        QTest::addColumn<qint64>("first");
        QTest::addColumn<qint64>("second");
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("banner");

        const QByteArray base = "/datasnap/rest/TServerMethods";
        // With no location stored the key is still sent, as an empty string, and not left out.
        QTest::newRow("orders, nothing stored")
            << Request::Pedidos << "" << qint64(5) << qint64(0) << base + "/korvelkdspedidos"
            << QByteArray(R"({"LocImpId":"","TempoPreparoAtencao":5})") << QByteArray(" ** REQUEST KORVEL KDS PEDIDOS ** \n");
        // The location is text even when it looks like a number: sent as a number, 0042 would lose
        // its leading zeros.
        QTest::newRow("orders, digits stay text")
            << Request::Pedidos << "0042" << qint64(0) << qint64(0) << base + "/korvelkdspedidos"
            << QByteArray(R"({"LocImpId":"0042","TempoPreparoAtencao":0})")
            << QByteArray(" ** REQUEST KORVEL KDS PEDIDOS ** \n");
        QTest::newRow("orders, quotes cannot break the body")
            << Request::Pedidos << "Cozinha \"1\", praça" << qint64(12) << qint64(0) << base + "/korvelkdspedidos"
            << QByteArray("{\"LocImpId\":\"Cozinha \\\"1\\\", praça\",\"TempoPreparoAtencao\":12}")
            << QByteArray(" ** REQUEST KORVEL KDS PEDIDOS ** \n");
        // A location of 3 is stored, yet the expected body does not mention it: the status request
        // carries just the item id and the new status. The status also appears in the banner.
        QTest::newRow("item status")
            << Request::AlterarStatus << "3" << qint64(101) << qint64(2)
            << base + "/KorvelKDSAlterarStatusPreparoItemPedido" << QByteArray(R"({"KDSItemId":101,"Status":2})")
            << QByteArray(" ** REQUEST ALTERAR STATUS ITEM PEDIDO: 2 ** \n");
        // Zero is a real status here, so it has to be written out and not be treated as a missing
        // value.
        QTest::newRow("item status back to waiting")
            << Request::AlterarStatus << "3" << qint64(7) << qint64(0)
            << base + "/KorvelKDSAlterarStatusPreparoItemPedido" << QByteArray(R"({"KDSItemId":7,"Status":0})")
            << QByteArray(" ** REQUEST ALTERAR STATUS ITEM PEDIDO: 0 ** \n");
        QTest::newRow("finish")
            << Request::Finalizar << "3" << qint64(12) << qint64(0) << base + "/KorvelKDSFinalizarPreparoPedido"
            << QByteArray(R"({"KDSPedidoId":12,"LocImpId":"3"})") << QByteArray(" ** REQUEST FINALIZAR PEDIDO ** \n");
        // Neither the zero id nor the empty location stops the request: the datasource sends both
        // as they are.
        QTest::newRow("finish without an order id, nothing stored")
            << Request::Finalizar << "" << qint64(0) << qint64(0) << base + "/KorvelKDSFinalizarPreparoPedido"
            << QByteArray(R"({"KDSPedidoId":0,"LocImpId":""})") << QByteArray(" ** REQUEST FINALIZAR PEDIDO ** \n");
    }

    // Calls the datasource directly, one layer below the repository, so that each row can supply
    // its own arguments where Chain::run has fixed ones.
    void requestsOnTheWire()
    {
        QFETCH(Request, request);
        QFETCH(QString, locImpId);
        QFETCH(qint64, first);
        QFETCH(qint64, second);
        QFETCH(QByteArray, target);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, banner);

        TestHttpServer server;
        // The answer only lets the call finish. What it decodes to is discarded below.
        server.setDefaultReply(CannedReply::json(R"({"CodigoRetorno":1})"));
        Chain chain(server.origin());
        // For an empty value the key stays absent from the store, so those rows test a store that
        // was never written and not one that holds an empty string.
        if (!locImpId.isEmpty())
            QCoro::waitFor(chain.store.put("locImpId", locImpId));

        // Starts after the chain is built and the location is stored, so that take() returns only
        // what the request itself prints.
        testsupport::StdoutCapture console;
        switch (request) {
        case Request::Pedidos:
            (void)QCoro::waitFor(chain.datasource->getKorvelKdsPedidos(first));
            break;
        case Request::AlterarStatus:
            (void)QCoro::waitFor(chain.datasource->postAlterarStatusPreparoItemPedido(first, second));
            break;
        case Request::Finalizar:
            (void)QCoro::waitFor(chain.datasource->postFinalizarPedido(first));
            break;
        }
        // The whole output has to match, including the space at the start and the one before the
        // line break. A second printed line would fail the row too.
        QCOMPARE(console.take(), banner);

        // A failed QCOMPARE returns from the test, so at(0) below is never reached with an empty
        // list.
        QCOMPARE(server.requests().size(), 1);
        const auto& sent = server.requests().at(0);
        QCOMPARE(sent.method, QByteArray("POST"));
        QCOMPARE(sent.target, target);
        QCOMPARE(sent.header("Content-Type"), QByteArray("application/json"));
        // Compared as bytes and not as parsed JSON, so the order of the keys and the absence of
        // spaces are part of the expectation.
        QCOMPARE(sent.body, body);
        // The body has to follow the blank line directly and end the request. A chunked body would
        // put size lines in between and fail here.
        QVERIFY(sent.raw.endsWith("\r\n\r\n" + body));
    }

    // Runs three requests on one Chain and changes the stored location from 1 to 2 after the
    // first. A datasource that remembered the location from its first use would send 1 three
    // times.
    void locationIsReadAnewForEveryRequest()
    {
        TestHttpServer server;
        server.setDefaultReply(CannedReply::json(R"({"CodigoRetorno":1})"));
        Chain chain(server.origin());
        QCoro::waitFor(chain.store.put("locImpId", "1"));
        (void)chain.run(Request::Pedidos);
        QCoro::waitFor(chain.store.put("locImpId", "2"));
        (void)chain.run(Request::Finalizar);
        (void)chain.run(Request::Pedidos);
        QCOMPARE(server.requests().size(), 3);
        QCOMPARE(server.requests()[0].body, QByteArray(R"({"LocImpId":"1","TempoPreparoAtencao":5})"));
        QCOMPARE(server.requests()[1].body, QByteArray(R"({"KDSPedidoId":12,"LocImpId":"2"})"));
        // The second poll matters most: the same request already went out once with location 1 and
        // now has to carry 2.
        QCOMPARE(server.requests()[2].body, QByteArray(R"({"LocImpId":"2","TempoPreparoAtencao":5})"));
    }

    // The rows fall into three groups. Return code 1 in a well-formed reply is a success, a reply
    // that decodes with another code or none is a ServerError, and everything else is an
    // ExceptionError with the connection text.
    void outcomes_data()
    {
        QTest::addColumn<Request>("request");
        QTest::addColumn<CannedReply>("reply");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message"); // "-" for an absent message

        const auto P = Request::Pedidos;
        const auto S = Request::AlterarStatus;
        const auto F = Request::Finalizar;
        const auto json = [](const char* body, int status = 200) { return CannedReply::json(body, status); };
        // The status stays at 200, so that in these rows only the content type can decide the
        // outcome.
        const auto typed = [](const char* type, const char* body) { return CannedReply {200, type, body}; };
        const QString E = QStringLiteral("ExceptionError");
        const QString X = kConnection;

        QTest::newRow("orders carried out") << P << json(R"({"CodigoRetorno":1,"Pedidos":[]})") << "success" << "-";
        // The orders reply takes any JSON number as its code. 1.0 equals 1 and succeeds, while 1.5
        // further down decodes as well but counts as a refusal.
        QTest::newRow("orders code 1.0") << P << json(R"({"CodigoRetorno":1.0})") << "success" << "-";
        QTest::newRow("status carried out") << S << json(R"({"CodigoRetorno":1})") << "success" << "-";
        QTest::newRow("finish carried out") << F << json(R"({"CodigoRetorno":1})") << "success" << "-";
        // The status and finish replies take only an integer code. Here 1.0 already fails in
        // decoding, so the result is the connection text and not a refusal.
        QTest::newRow("status code 1.0 does not decode") << S << json(R"({"CodigoRetorno":1.0})") << E << X;
        QTest::newRow("finish code 1.0 does not decode") << F << json(R"({"CodigoRetorno":1.0})") << E << X;
        QTest::newRow("orders refused with a message")
            << P << json(R"({"CodigoRetorno":0,"Mensagem":"Local de impressão inválido"})") << "ServerError"
            << "Local de impressão inválido";
        // Without a Mensagem the failure has no message at all. The connection text is not put in
        // its place.
        QTest::newRow("orders refused without a message") << P << json(R"({"CodigoRetorno":0})") << "ServerError"
                                                          << "-";
        // Only 1 means carried out, so 2 is a refusal just as 0 is.
        QTest::newRow("status code 2 without a message") << S << json(R"({"CodigoRetorno":2})") << "ServerError"
                                                         << "-";
        QTest::newRow("finish refused with a message")
            << F << json(R"({"CodigoRetorno":0,"Mensagem":"Pedido já finalizado"})") << "ServerError"
            << "Pedido já finalizado";
        // A missing code counts as a refusal and not as a decoding error, and the server's message
        // is still passed on.
        QTest::newRow("no return code") << F << json(R"({"Mensagem":"?"})") << "ServerError" << "?";
        // Keys are matched by case, so this reply is treated as if it had no code, and it has no
        // message either.
        QTest::newRow("lower-case return code is no return code")
            << S << json(R"({"codigoRetorno":1})") << "ServerError" << "-";
        QTest::newRow("orders code 1.5") << P << json(R"({"CodigoRetorno":1.5})") << "ServerError" << "-";
        // Only status 200 is accepted at this level, whatever the body says. HttpClient itself
        // returns 201 and 204 as ordinary replies, so it is the layers above it that turn them
        // into failures.
        QTest::newRow("HTTP 201") << P << json(R"({"CodigoRetorno":1})", 201) << E << X;
        QTest::newRow("HTTP 204") << F << CannedReply {204, {}, {}} << E << X;
        QTest::newRow("HTTP 500") << P << json(R"({"CodigoRetorno":1})", 500) << E << X;
        QTest::newRow("HTTP 404") << S << json(R"({"CodigoRetorno":1})", 404) << E << X;
        // The client does not throw for an empty JSON body, it returns a reply without decoded
        // data. The chain still has to end in a failure.
        QTest::newRow("empty body") << P << json("") << E << X;
        QTest::newRow("body not JSON") << P << json("<html>erro</html>") << E << X;
        // The body is valid JSON, but the client decodes by content type, and text/plain or no
        // type at all leaves it undecoded. The text/json and +json rows below are decoded and
        // succeed.
        QTest::newRow("JSON served as plain text") << P << typed("text/plain", R"({"CodigoRetorno":1})") << E << X;
        QTest::newRow("no content type") << S << typed("", R"({"CodigoRetorno":1})") << E << X;
        QTest::newRow("JSON served as text/json") << P << typed("text/json", R"({"CodigoRetorno":1})") << "success"
                                                   << "-";
        QTest::newRow("JSON served as a +json type")
            << F << typed("application/vnd.korvel+json; charset=utf-8", R"({"CodigoRetorno":1})") << "success" << "-";
        QTest::newRow("body is a list") << P << json(R"([{"CodigoRetorno":1}])") << E << X;
        // Code 1 does not save a reply in which another key has the wrong type: Pedidos has to be
        // a list.
        QTest::newRow("wrong kind of a key") << P << json(R"({"CodigoRetorno":1,"Pedidos":{}})") << E << X;
        // The text "2" in place of a number, inside one item of one order, fails the whole reply.
        // The item is not skipped.
        QTest::newRow("wrong kind deep in an item")
            << P << json(R"({"CodigoRetorno":1,"Pedidos":[{"ItensPedido":[{"Status":"2"}]}]})") << E << X;
        // The code says carried out, but the integer 7 in the summary fails the decoding. An
        // ExceptionError therefore does not prove that the server left the order unchanged.
        QTest::newRow("finish summary integer although carried out")
            << F << json(R"({"CodigoRetorno":1,"Resumo":{"UltimaAlteracaoDados":7}})") << E << X;
        // The same key with 7.5 decodes in the status reply, because there the value is written as
        // a real.
        QTest::newRow("status summary real") << S << json(R"({"CodigoRetorno":1,"Resumo":{"UltimaAlteracaoDados":7.5}})")
                                              << "success" << "-";
    }

    // Goes through the repository, so decoding and the mapping to failure types are both covered.
    void outcomes()
    {
        QFETCH(Request, request);
        QFETCH(CannedReply, reply);
        QFETCH(QString, kind);
        QFETCH(QString, message);

        TestHttpServer server;
        server.setDefaultReply(reply);
        Chain chain(server.origin());
        testsupport::StdoutCapture quiet;
        const Outcome outcome = chain.run(request);
        // One request for the failing rows too: neither an HTTP error nor an unreadable reply
        // makes the chain send again.
        QCOMPARE(server.requests().size(), 1);
        QCOMPARE(outcome.kind, kind);
        // The dash stands for no message at all, so a row with a dash would also fail on a message
        // that is present but empty.
        QCOMPARE(outcome.message, message == "-" ? std::nullopt : std::optional<QString>(message));
    }

    // In a "refused" row nothing accepts the connection, in a "placeholder" row the base URL has
    // no scheme or host, and in a "silent" row the server takes the request and never answers.
    void unreachableServers_data()
    {
        QTest::addColumn<Request>("request");
        QTest::addColumn<QString>("how");

        QTest::newRow("orders, refused") << Request::Pedidos << "refused";
        QTest::newRow("status, refused") << Request::AlterarStatus << "refused";
        QTest::newRow("finish, refused") << Request::Finalizar << "refused";
        QTest::newRow("orders, placeholder address") << Request::Pedidos << "placeholder";
        QTest::newRow("orders, never answers") << Request::Pedidos << "silent";
        QTest::newRow("finish, never answers") << Request::Finalizar << "silent";
    }

    void unreachableServers()
    {
        QFETCH(Request, request);
        QFETCH(QString, how);

        // Runs in every row, though only the silent ones are meant to reach it. For the others it
        // is the witness that nothing arrived.
        TestHttpServer server;
        server.setDefaultReply(CannedReply::silence());
        Chain chain(how == "refused" ? QStringLiteral("http://127.0.0.1:%1").arg(testsupport::refusingPort())
                                     : server.origin());
        // This is the base URL a client has before an address is loaded. It is set after
        // construction because Chain would append the service path to it.
        if (how == "placeholder")
            chain.client->setBaseUrl(QStringLiteral("testurl"));
        // Has to be set before the run: the silent rows wait this limit out, which would take ten
        // seconds with the default.
        chain.client->setReplyTimeout(std::chrono::milliseconds(200));
        // A change waits longer for its answer than a poll; short here too.
        chain.client->setChangeReplyTimeout(std::chrono::milliseconds(200));
        testsupport::StdoutCapture quiet;
        const Outcome outcome = chain.run(request);
        QCOMPARE(outcome.kind, QString("ExceptionError"));
        QCOMPARE(outcome.message, std::optional<QString>(kConnection));
        // In the silent rows the request arrived and was not repeated after the time-out.
        QCOMPARE(server.requests().size(), how == "silent" ? 1 : 0);
    }

    // A failure says what failed, as a kind the display can switch on, and the HTTP status when
    // the server sent one; the cook's message stays the same for all but a refusal.
    void failuresSayWhatFailed_data()
    {
        QTest::addColumn<Request>("request");
        QTest::addColumn<QString>("how"); // "reply", or how the server cannot be reached
        QTest::addColumn<CannedReply>("reply");
        QTest::addColumn<Failure::Kind>("kind");
        // Zero wherever the HTTP status is not what failed. The Decode and Refused rows expect 0
        // although their replies came with status 200.
        QTest::addColumn<int>("status");

        using K = Failure::Kind;
        const auto P = Request::Pedidos;
        const auto S = Request::AlterarStatus;
        const auto F = Request::Finalizar;
        const auto json = [](const char* body, int status = 200) { return CannedReply::json(body, status); };
        // The refused and placeholder rows never get as far as a reply. The silent rows need
        // exactly this one.
        const CannedReply none = CannedReply::silence();
        QTest::newRow("refused") << F << "reply" << json(R"({"CodigoRetorno":0,"Mensagem":"não"})") << K::Refused << 0;
        QTest::newRow("HTTP 500") << P << "reply" << json(R"({"CodigoRetorno":1})", 500) << K::HttpStatus << 500;
        QTest::newRow("HTTP 201") << S << "reply" << json(R"({"CodigoRetorno":1})", 201) << K::HttpStatus << 201;
        QTest::newRow("body not JSON") << P << "reply" << json("<html>erro</html>") << K::Decode << 0;
        QTest::newRow("JSON served as plain text")
            << P << "reply" << CannedReply {200, "text/plain", R"({"CodigoRetorno":1})"} << K::Decode << 0;
        QTest::newRow("wrong kind of a key") << P << "reply" << json(R"({"CodigoRetorno":1,"Pedidos":{}})") << K::Decode
                                             << 0;
        QTest::newRow("status code 1.0") << S << "reply" << json(R"({"CodigoRetorno":1.0})") << K::Decode << 0;
        QTest::newRow("connection refused") << P << "refused" << none << K::Connection << 0;
        QTest::newRow("placeholder address") << P << "placeholder" << none << K::Connection << 0;
        // A server that took the request but did not answer is a Timeout, kept apart from
        // Connection, where the request never reached a server.
        QTest::newRow("orders never answered") << P << "silent" << none << K::Timeout << 0;
        QTest::newRow("finish never answered") << F << "silent" << none << K::Timeout << 0;
    }

    // Calls the repository itself, because Chain::run reduces a failure to its type and message
    // and would lose the kind, status and cause compared here.
    void failuresSayWhatFailed()
    {
        QFETCH(Request, request);
        QFETCH(QString, how);
        QFETCH(CannedReply, reply);
        QFETCH(Failure::Kind, kind);
        QFETCH(int, status);

        TestHttpServer server;
        server.setDefaultReply(reply);
        Chain chain(how == "refused" ? QStringLiteral("http://127.0.0.1:%1").arg(testsupport::refusingPort())
                                     : server.origin());
        if (how == "placeholder")
            chain.client->setBaseUrl(QStringLiteral("testurl"));
        chain.client->setReplyTimeout(std::chrono::milliseconds(200));
        chain.client->setChangeReplyTimeout(std::chrono::milliseconds(200));
        testsupport::StdoutCapture quiet;
        // Shares ownership, so the failure outlives the temporary result it is taken from.
        std::shared_ptr<const Failure> failure;
        switch (request) {
        case Request::Pedidos:
            failure = testsupport::awaitTask(chain.repository->korvelKdsPedidos(5)).failure();
            break;
        case Request::AlterarStatus:
            failure = testsupport::awaitTask(chain.repository->alterarStatusItemPedido(101, 2)).failure();
            break;
        case Request::Finalizar:
            failure = testsupport::awaitTask(chain.repository->finalizarPedido(12)).failure();
            break;
        }
        // An unexpected success leaves the pointer null and stops the row here, before it is
        // dereferenced.
        QVERIFY(failure);
        QCOMPARE(failure->kind(), kind);
        QCOMPARE(failure->httpStatus(), status);
        QCOMPARE(failure->refused(), kind == Failure::Kind::Refused);
        // The cause names what went wrong; a refusal's message does.
        QCOMPARE(failure->cause().isEmpty(), kind == Failure::Kind::Refused);
        // The refused row is left out because its message is the server's own, "não" here. The
        // outcomes test compares such messages.
        if (kind != Failure::Kind::Refused)
            QCOMPARE(failure->message(), std::optional<QString>(kConnection));
    }

    // The back office applies a cook's change and the connection breaks before any answer, on the
    // connection the polls kept open: the change fails as a connection problem and reached the
    // server once. Left alone, Qt's network stack sends a request again when a kept-open
    // connection closes like this, and the order would be finished twice.
    void changesGoOutOnceWhenTheConnectionBreaks_data()
    {
        QTest::addColumn<Request>("request");
        QTest::addColumn<QString>("path");
        // The path serves below to find this request in the simulator's log.
        QTest::newRow("status") << Request::AlterarStatus << "/KorvelKDSAlterarStatusPreparoItemPedido";
        QTest::newRow("finish") << Request::Finalizar << "/KorvelKDSFinalizarPreparoPedido";
    }

    void changesGoOutOnceWhenTheConnectionBreaks()
    {
        QFETCH(Request, request);
        QFETCH(QString, path);
        sim::SimOptions options;
        // Port 0 lets the system choose a free port, which is read back through ports() once the
        // simulator has started.
        options.ports = {0};
        options.initialOrders = 2;
        options.orderRate = 0;
        // Declared before the simulator, whose callback writes to it by reference, so that the log
        // is destroyed after it.
        std::vector<std::string> log;
        sim::BackofficeSim backOffice(options, [&log](const std::string& line) { log.push_back(line); });
        QString error;
        QVERIFY2(backOffice.start(&error), qPrintable(error));
        Chain chain(QStringLiteral("http://127.0.0.1:%1").arg(backOffice.ports().at(0)));
        QString polled;
        QString changed;
        {
            testsupport::StdoutCapture quiet;
            // The order of the next three steps matters: the poll is answered and leaves its
            // connection open, then the fault is set, and only then does the change go out.
            polled = chain.run(Request::Pedidos).kind;
            (void)backOffice.setFault(sim::Fault{sim::FaultKind::DropChanges, 0, {}});
            changed = chain.run(request).kind;
            // Keeps the event loop running while it waits, so a repeated request could still be
            // sent and logged. A plain sleep would hold it back and hide it.
            QTest::qWait(300); // a second send would have arrived by now
        }
        // A ServerError is accepted here as well, since a refusal also shows that the server
        // answered.
        QVERIFY2(polled != QString("ExceptionError"), "the poll is answered, its connection kept open");
        QCOMPARE(changed, QString("ExceptionError"));
        // Counts the log lines that contain the path, which relies on the simulator naming it in
        // one line per request. A repeated send would make it 2.
        const auto sent = std::count_if(log.begin(), log.end(), [&path](const std::string& line) {
            return line.find(path.toStdString()) != std::string::npos;
        });
        QCOMPARE(sent, 1);
        // Shows that the fault really took effect. Without this check, an ExceptionError with some
        // other cause could pass for the broken connection.
        QCOMPARE(backOffice.droppedReplies(), 1);
    }

    // Uses the application's own bindings in place of Chain and follows one poll from the stored
    // address to the state the bloc holds.
    void moduleBindingsServeTheOrdersState()
    {
        TestHttpServer server;
        server.setDefaultReply(CannedReply::json(R"({"CodigoRetorno":1,"Pedidos":[{"KDSPedidoId":4}]})"));
        QTemporaryDir home;

        auto root = std::make_unique<Module>();
        // The factory refers to the temporary directory by reference, so the directory has to be
        // declared before the module tree and outlive it.
        root->lazySingleton<LocalStorageHive, ILocalStorage>(
            [&home](Module&) { return std::make_unique<LocalStorageHive>(home.path()); });
        bindServerAccess(*root);
        root->module(QStringLiteral("/home"), [] {
            auto module = std::make_unique<Module>();
            bindHomeOrderServices(*module);
            bindHomeBloc(*module);
            return module;
        });
        Modular modular(std::move(root));
        // Address and port have to be in the store before loadBaseUrl reads them, or the client
        // would be given the default port and not the test server's.
        QCoro::waitFor(modular.root().get<ILocalStorage>().put("ip", "127.0.0.1"));
        QCoro::waitFor(modular.root().get<ILocalStorage>().put("porta", QString::number(server.port())));
        QCoro::waitFor(modular.root().get<CustomDio>().loadBaseUrl());

        Module* homeModule = modular.acquire(QStringLiteral("/home"));
        QVERIFY(homeModule);
        HomeBloc& bloc = homeModule->get<HomeBloc>();
        // These five checks show that each interface is bound to its real implementation. Casting
        // the address gives null for another type, where casting the reference would throw.
        QVERIFY(dynamic_cast<HomeDatasource*>(&homeModule->get<home::Datasource>()));
        QVERIFY(dynamic_cast<HomeRepositoryImpl*>(&homeModule->get<HomeRepository>()));
        QVERIFY(dynamic_cast<KorvelKdsPedidosImpl*>(&homeModule->get<KorvelKdsPedidos>()));
        QVERIFY(dynamic_cast<FinalizarPedidoImpl*>(&homeModule->get<FinalizarPedido>()));
        QVERIFY(dynamic_cast<AlterarStatusItemPedidoImpl*>(&homeModule->get<AlterarStatusItemPedido>()));
        // A second get has to return the same object. With a new bloc for each call, the state
        // loaded below would be invisible to whoever asks next.
        QCOMPARE(&homeModule->get<HomeBloc>(), &bloc);

        testsupport::StdoutCapture quiet;
        QCoro::waitFor(bloc.getPedidosKds(9));
        QCOMPARE(bloc.pedidosValue().status(), ResponseState::Status::SUCCESS);
        const auto reply = bloc.pedidosValue().dataAs<ResponseKorvelKdsPedidos>();
        QVERIFY(reply);
        // The star applies last, to the optional id of the first order, which is the 4 from the
        // scripted reply.
        QCOMPARE(*reply->pedidos->at(0).kdsPedidoId, Number(4));
        // The 9 given to the bloc arrives unchanged as TempoPreparoAtencao. The location is empty
        // because only ip and porta were stored.
        QCOMPARE(server.requests().at(0).body, QByteArray(R"({"LocImpId":"","TempoPreparoAtencao":9})"));
    }
};

KDS_TEST_GUILESS_MAIN(TestHomeRequests)
} // namespace test_home_requests
#include "test_home_requests.moc"
