// Hostile reply bodies over real HTTP: nested far too deep, or far too large. Every request ends as
// the connection failure, nothing crashes, and the settings request neither stores nor publishes.
#include "app/app_bloc.h"
#include "app/modules/configuracoes/domain/errors/failure.h"
#include "app/modules/configuracoes/external/configuracoes_datasource.h"
#include "app/modules/configuracoes/infra/repositories/configuracao_repository_impl.h"
#include "app/modules/home/external/home_datasource.h"
#include "app/modules/home/infra/repositories/home_repository_impl.h"
#include "app/shared/custom_dio.h"
#include "app/shared/http_client.h"
#include "app/shared/json/json_text.h"
#include "app/shared/localstorage/local_storage_hive.h"
#include "support/stdout_capture.h"
#include "support/await_task.h"
#include "support/publications.h"
#include "support/test_http_server.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <qcoro/qcorotask.h>

#include <memory>

#include "support/test_main.h"

namespace test_edge_replies {

using testsupport::CannedReply;
using testsupport::TestHttpServer;

namespace {
// A new value needs a branch in Layers::run, an entry in kAll and a name in the data function,
// whose loop count of 5 has to grow with them.
enum class Request { Pedidos, AlterarStatus, Finalizar, Configuracao, Atualizacao };

// The real request layers of both features, pointed at one loopback server.
struct Layers {
    // Built from the bottom up: each step dereferences a pointer set in a step before it, so the
    // order cannot change.
    explicit Layers(const QString& origin)
    {
        HttpOptions options;
        options.baseUrl = origin + QStringLiteral("/datasnap/rest/TServerMethods");
        client = std::make_unique<HttpClient>(options);
        dio = std::make_unique<CustomDio>(*client, storage);
        home = std::make_unique<HomeDatasource>(*dio, storage);
        homeRepository = std::make_unique<HomeRepositoryImpl>(*home);
        settings = std::make_unique<ConfiguracaoDatasource>(*dio);
        settingsRepository = std::make_unique<ConfiguracaoRepositoryImpl>(*settings, storage, appBloc);
    }

    // The failure the request ended with; nullptr on success.
    std::shared_ptr<const Failure> run(Request request, quint16 port)
    {
        // There is no default branch, so compilers that check enum switches can warn when a new
        // request has none.
        switch (request) {
        case Request::Pedidos:
            // The numbers passed here and below are arbitrary, as the test server gives the same
            // default reply whatever is asked.
            return failureOf(homeRepository->korvelKdsPedidos(5));
        case Request::AlterarStatus:
            return failureOf(homeRepository->alterarStatusItemPedido(101, 2));
        case Request::Finalizar:
            return failureOf(homeRepository->finalizarPedido(12));
        case Request::Configuracao:
            // The settings request is handed the host and port as arguments, as if typed on the
            // settings screen.
            return failureOf(settingsRepository->configuracoesColetores(
                QStringLiteral("127.0.0.1"), QString::number(port), QStringLiteral("Teste")));
        case Request::Atualizacao:
            return failureOf(
                settingsRepository->verificarAtualizacao(QStringLiteral("00000000000191"), QStringLiteral("1.0.0")));
        }
        // Null reads as success, so a request without a branch would fail the caller's check for a
        // failure.
        return {};
    }

    // A template because the requests end in results of different types, of which only the failure
    // matters here. The task is taken by value and moved on, since a coroutine task has a single
    // owner.
    template <class T>
    static std::shared_ptr<const Failure> failureOf(QCoro::Task<Result<T>> task)
    {
        const auto result = testsupport::awaitTask(std::move(task));
        return result.isSuccess() ? nullptr : result.failure();
    }

    // Members are destroyed in reverse order: the request layers first, then the store, and the
    // directory last. The directory has to come before the store, which is given its path.
    QTemporaryDir dir;
    LocalStorageHive storage {dir.path()};
    AppBloc appBloc;
    std::unique_ptr<HttpClient> client;
    std::unique_ptr<CustomDio> dio;
    std::unique_ptr<HomeDatasource> home;
    std::unique_ptr<HomeRepositoryImpl> homeRepository;
    std::unique_ptr<ConfiguracaoDatasource> settings;
    std::unique_ptr<ConfiguracaoRepositoryImpl> settingsRepository;
};

// Wraps a single 0 in `depth` lists or objects, under a key beside the usual ones. Depth 2 gives
// "Extra":[[0]] or "Extra":{"a":{"a":0}}. The reply's own object adds one more level, which is why
// a depth of kMaxDepth is already one past the limit.
QByteArray deepReply(int depth, char open, char close)
{
    QByteArray inner;
    for (int i = 0; i < depth; ++i)
        inner += open == '{' ? QByteArray("{\"a\":") : QByteArray(1, open);
    // An object level ends in a colon and needs a value after it. With the 0 the body is
    // well-formed JSON, so its depth is the only thing to object to.
    inner += '0';
    inner += QByteArray(depth, close);
    // Escaped, not raw (here and below): moc misreads a raw string whose braces or quotes don't
    // pair, and then places the test class in the wrong namespace.
    return "{\"CodigoRetorno\":1,\"ConteudoConfiguracao\":\"{}\",\"Mensagem\":[],\"Extra\":" + inner + "}";
}

// A well-formed reply padded with a long message until it has the given size.
QByteArray paddedReply(qsizetype size)
{
    // The wrapping takes 31 bytes in front and 2 behind, so a size of 100 gets 67 letters; the
    // size must not be below 33. Code 0 with a message would read as a refusal, so the connection
    // message in the test shows that the body was not used.
    const QByteArray head = "{\"CodigoRetorno\":0,\"Mensagem\":\"";
    const QByteArray tail = "\"}";
    return head + QByteArray(size - head.size() - tail.size(), 'x') + tail;
}

// Paired by position with the names in the data function; a change of order here would mislabel
// the rows.
const Request kAll[] = {Request::Pedidos, Request::AlterarStatus, Request::Finalizar, Request::Configuracao,
    Request::Atualizacao};
} // namespace

class TestEdgeReplies final : public QObject {
    Q_OBJECT

private slots:
    // Runs after each row, also when a check has failed and left the test early, so the address of
    // a server that is gone does not reach the next case.
    void cleanup() { qunsetenv("KDS_UPDATE_HOST"); }

    void hostileBodiesEndAsConnectionFailures_data()
    {
        QTest::addColumn<Request>("request");
        QTest::addColumn<QByteArray>("body");

        const std::pair<const char*, QByteArray> bodies[] = {
            {"100000 nested lists", deepReply(100000, '[', ']')},
            {"100000 nested objects", deepReply(100000, '{', '}')},
            {"one level past the limit", deepReply(jsontext::kMaxDepth, '[', ']')},
            {"one byte past the size limit", paddedReply(qsizetype(jsontext::kMaxBytes) + 1)},
            {"twice the size limit", paddedReply(qsizetype(jsontext::kMaxBytes) * 2)},
        };
        const char* names[] = {"orders", "item status", "finish", "configuration", "update check"};
        // Five bodies for each of five requests make 25 rows. The rows share the large bodies,
        // because copying a QByteArray does not copy its bytes until one is changed.
        for (const auto& [bodyName, body] : bodies) {
            for (int i = 0; i < 5; ++i)
                QTest::addRow("%s: %s", names[i], bodyName) << kAll[i] << body;
        }
    }

    void hostileBodiesEndAsConnectionFailures()
    {
        QFETCH(Request, request);
        QFETCH(QByteArray, body);
        TestHttpServer server;
        server.setDefaultReply(CannedReply::json(body));
        // This points the update check at the test server. It is set before the layers are built
        // and the request runs.
        qputenv("KDS_UPDATE_HOST", server.origin().toUtf8());
        Layers layers(server.origin());
        // Subscribed before the request, so that a configuration published while it runs is
        // counted.
        testsupport::Publications<PainelPedidos> published(layers.appBloc.painelPedidos1Stream());
        testsupport::StdoutCapture console;

        const auto failure = layers.run(request, server.port());

        QVERIFY(failure);
        // The type is checked as well as the text, so a server refusal that carried the same words
        // would need the same type to pass.
        QVERIFY(dynamic_cast<const ExceptionError*>(failure.get()));
        QCOMPARE(failure->message(), std::optional(ExceptionError::connectionMessage()));
        // The request did reach the server, and was not repeated after the failure.
        QCOMPARE(server.requests().size(), 1);
        QCOMPARE(published.count(), 0);
        // The store began empty in a new directory, so an empty text means that nothing of the
        // body was saved.
        QCOMPARE(QCoro::waitFor(layers.storage.get(QStringLiteral("conteudoConfiguracao"))), QString());
    }

    // Large is not wrong in itself: a busy kitchen's reply of a few megabytes decodes in full.
    void largeRealReplyDecodes()
    {
        nlohmann::ordered_json pedidos = nlohmann::ordered_json::array();
        for (int i = 0; i < 10000; ++i) {
            nlohmann::ordered_json item = {{"KDSItemId", i}, {"Sequencia", 1}, {"NovoProduto", 1},
                {"Descricao", "Feijoada completa com arroz, couve e farofa"}, {"Qtd", 1}, {"Status", 0},
                {"ModoPreparo1", "Sem cebola"}, {"DataLancto", "20240315"}, {"HorarioLancto", "101500"}};
            pedidos.push_back({{"KDSPedidoId", i}, {"Origem", "M"}, {"Identificacao", std::to_string(i)},
                {"QtdItensPedido", 1}, {"ItensPedido", {item}}});
        }
        const QByteArray body = QByteArray::fromStdString(
            nlohmann::ordered_json {{"CodigoRetorno", 1}, {"Pedidos", pedidos}}.dump());
        // Guards the test data: were the orders made smaller, the reply might no longer be large
        // and the test would prove little. 10000 orders of more than 200 bytes each pass the mark.
        QVERIFY(body.size() > 2'000'000);
        TestHttpServer server;
        server.setDefaultReply(CannedReply::json(body));
        Layers layers(server.origin());
        testsupport::StdoutCapture console;

        const auto result = testsupport::awaitTask(layers.homeRepository->korvelKdsPedidos(5));

        QVERIFY(result.isSuccess());
        QCOMPARE(result.value()->pedidos->size(), std::size_t(10000));
        // The last order carries the number 9999, so the list was decoded to its end and in order,
        // not just counted.
        QCOMPARE(result.value()->pedidos->back().identificacao, std::optional(QStringLiteral("9999")));
    }
};

KDS_TEST_GUILESS_MAIN(TestEdgeReplies)
} // namespace test_edge_replies
#include "test_edge_replies.moc"
