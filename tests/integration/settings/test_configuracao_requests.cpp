/*
 * Checks the download of a settings configuration, from the HTTP request to the stored text and
 * the published app state. Layers joins the real client, data source, repository, storage and
 * AppBloc, while a local test server plays the remote side. A table of replies maps each to
 * success, refusal or connection failure; success stores the content and publishes three streams,
 * and the other two must leave everything as it was. Later tests add the use case and bloc, then
 * the module system, to check progress states and object lifetimes.
 */
#include "app/app_bloc.h"
#include "app/app_module.h"
#include "app/modules/configuracoes/domain/errors/failure.h"
#include "app/modules/configuracoes/domain/usecases/configuracoes_coletores.h"
#include "app/modules/configuracoes/domain/usecases/verificar_atualizacao.h"
#include "app/modules/configuracoes/external/configuracoes_datasource.h"
#include "app/modules/configuracoes/infra/repositories/configuracao_repository_impl.h"
#include "app/modules/configuracoes/presenter/blocs/configuracoes_gerais_bloc.h"
#include "app/shared/custom_dio.h"
#include "app/shared/http_client.h"
#include "app/shared/localstorage/local_storage_hive.h"
#include "framework/modular.h"
#include "support/stdout_capture.h"
#include "support/await_task.h"
#include "support/publications.h"
#include "support/test_http_server.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <nlohmann/json.hpp>

#include <qcoro/qcorotask.h>

#include "support/test_main.h"

namespace test_configuracao_requests {

using testsupport::CannedReply;
using testsupport::TestHttpServer;

namespace {
// The values 15, 3, 9 and "S" all differ, so a value that lands in the wrong panel shows up. The
// stored text is later compared with these exact characters.
const QByteArray kValidContent = R"({"PanelPedidos1":{"TempoEntreAtualizacoes":15,"QtdColunasPanelPedidos":3},)"
                                 R"("PanelPedidos2":{"TempoEntreAtualizacoes":9},"Placar":{"UsarPlacar":"S"}})";
// Stored before each call. It is a valid configuration that differs from kValidContent, so both an
// overwrite and an untouched store can be recognised.
const QString kPreviousContent = QStringLiteral(R"({"PanelPedidos1":{},"PanelPedidos2":{},"Placar":{}})");

// The ordered JSON type writes keys in the order given here rather than sorted by name.
QByteArray replyWith(const nlohmann::ordered_json& json)
{
    return QByteArray::fromStdString(json.dump());
}

// The configuration travels as a string inside the reply, so it is JSON within JSON and its quotes
// get escaped. That is why a case can carry content that is not JSON inside a well-formed reply.
QByteArray codeOneWith(const QByteArray& content)
{
    return replyWith({{"CodigoRetorno", 1}, {"Mensagem", "OK"}, {"ConteudoConfiguracao", content.toStdString()}});
}

// Server is checked as a ServerError and Connection as an ExceptionError; the latter also covers
// replies that arrive but cannot be used.
enum class Outcome { Success, Server, Connection };

// The settings layers against the real store, the real app-wide state and a real client.
struct Layers {
    // Declaration order matters: later members hold references to earlier ones, and destruction
    // runs in reverse. The folder therefore comes first, so it is removed after the storage that
    // uses it.
    QTemporaryDir dir;
    LocalStorageHive storage {dir.path()};
    AppBloc appBloc;
    HttpClient shared;
    CustomDio dio {shared, storage};
    ConfiguracaoDatasource datasource {dio};
    ConfiguracaoRepositoryImpl repository {datasource, storage, appBloc};
    // Declared ahead of the three subscriptions below because their callbacks append to it. It
    // records the order in which the streams publish, not their values.
    QStringList published;
    testsupport::Publications<PainelPedidos> painel1 {appBloc.painelPedidos1Stream(), [this](const PainelPedidos&) { published << "painel1"; }};
    testsupport::Publications<PainelPedidos> painel2 {appBloc.painelPedidos2Stream(), [this](const PainelPedidos&) { published << "painel2"; }};
    testsupport::Publications<Placar> placar {appBloc.placarStream(), [this](const Placar&) { published << "placar"; }};

    // Blocks until the storage task has finished, so a test can compare the stored text directly.
    QString stored(const QString& key) { return QCoro::waitFor(storage.get(key)); }
};
} // namespace

class TestConfiguracaoRequests final : public QObject {
    Q_OBJECT

private slots:
    void outcomeOfEachReply_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        // The outcome crosses the table as an int and is cast back to Outcome in the switch.
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("serverMessage"); // for Server; "<absent>" when none

        const QByteArray json = "application/json";
        const auto ok = int(Outcome::Success);
        const auto server = int(Outcome::Server);
        const auto connection = int(Outcome::Connection);

        QTest::newRow("code 1 with a valid configuration") << 200 << json << codeOneWith(kValidContent) << ok << QString();
        // A media type with a +json suffix and a charset parameter has to count as JSON too.
        QTest::newRow("code 1 served as +json") << 200 << QByteArray("application/vnd.korvel+json; charset=utf-8")
                                                << codeOneWith(kValidContent) << ok << QString();
        QTest::newRow("code 1 served as text/json") << 200 << QByteArray("text/json") << codeOneWith(kValidContent) << ok
                                                     << QString();
        QTest::newRow("code 0 with a message")
            << 200 << json << replyWith({{"CodigoRetorno", 0}, {"Mensagem", "Configuração \"X\" não encontrada"}}) << server
            << QString("Configuração \"X\" não encontrada");
        QTest::newRow("code 0 without a message") << 200 << json << replyWith({{"CodigoRetorno", 0}}) << server
                                                  << QString("<absent>");
        // The content is valid here, so the code alone decides: anything but 1 is a refusal, and
        // the content must not be stored.
        QTest::newRow("code 2 with content") << 200 << json
                                             << replyWith({{"CodigoRetorno", 2}, {"Mensagem", "recusado"},
                                                    {"ConteudoConfiguracao", kValidContent.toStdString()}})
                                             << server << QString("recusado");
        // A reply without a code is a refusal that keeps its message, not a connection failure.
        QTest::newRow("no code at all") << 200 << json << replyWith({{"Mensagem", "sem codigo"}}) << server
                                        << QString("sem codigo");
        // Code 1 promises content. Without it the reply is unusable and ends as a connection
        // failure, unlike the refusals above.
        QTest::newRow("code 1 without content") << 200 << json << replyWith({{"CodigoRetorno", 1}}) << connection << QString();
        QTest::newRow("code 1 with content that is not JSON") << 200 << json << codeOneWith("isto nao e json") << connection
                                                              << QString();
        QTest::newRow("code 1 with content lacking Placar")
            << 200 << json << codeOneWith(R"({"PanelPedidos1":{},"PanelPedidos2":{}})") << connection << QString();
        QTest::newRow("code 1 with a panel that is not an object")
            << 200 << json << codeOneWith(R"({"PanelPedidos1":[],"PanelPedidos2":{},"Placar":{}})") << connection << QString();
        // 5.0 is a whole number in value but a floating-point number in JSON, and it is not
        // accepted where an integer is expected. One such field rejects the whole configuration.
        QTest::newRow("code 1 with a value of the wrong kind")
            << 200 << json << codeOneWith(R"({"PanelPedidos1":{"TempoEntreAtualizacoes":5.0},"PanelPedidos2":{},"Placar":{}})")
            << connection << QString();
        // The same strictness applies to the code: 1.0 is neither read as 1 nor treated as a
        // refusal, but fails the reply.
        QTest::newRow("code written as 1.0") << 200 << json
                                             << replyWith({{"CodigoRetorno", 1.0},
                                                    {"ConteudoConfiguracao", kValidContent.toStdString()}})
                                             << connection << QString();
        QTest::newRow("message of the wrong kind") << 200 << json << replyWith({{"CodigoRetorno", 0}, {"Mensagem", 7}})
                                                   << connection << QString();
        QTest::newRow("content of the wrong kind") << 200 << json
                                                   << replyWith({{"CodigoRetorno", 1}, {"ConteudoConfiguracao", {{"a", 1}}}})
                                                   << connection << QString();
        // The body would succeed with status 200, so these rows show that the status is judged on
        // its own; even 201 is turned down.
        QTest::newRow("status 500") << 500 << json << codeOneWith(kValidContent) << connection << QString();
        QTest::newRow("status 201") << 201 << json << codeOneWith(kValidContent) << connection << QString();
        QTest::newRow("status 204") << 204 << json << QByteArray() << connection << QString();
        // Body and status are both good here; the declared content type alone makes the reply
        // fail.
        QTest::newRow("JSON served as text/plain") << 200 << QByteArray("text/plain") << codeOneWith(kValidContent)
                                                   << connection << QString();
        QTest::newRow("empty body") << 200 << json << QByteArray() << connection << QString();
        QTest::newRow("body that is not JSON") << 200 << json << QByteArray("<html>oops</html>") << connection << QString();
        QTest::newRow("body that is a list") << 200 << json << QByteArray("[1,2]") << connection << QString();
    }

    void outcomeOfEachReply()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(int, outcome);
        QFETCH(QString, serverMessage);

        TestHttpServer server;
        server.setDefaultReply({status, contentType, body});
        Layers layers;
        (void)layers.storage.put(QStringLiteral("conteudoConfiguracao"), kPreviousContent);

        const ConfiguracaoResult result = testsupport::awaitTask(layers.repository.configuracoesColetores(
            QStringLiteral("127.0.0.1"), QString::number(server.port()), QStringLiteral("Teste")));
        // Exactly one request in every row, so a failed reply is not followed by a retry.
        QCOMPARE(server.requests().size(), 1);

        switch (Outcome(outcome)) {
        case Outcome::Success: {
            QVERIFY(result.isSuccess());
            QCOMPARE(result.value()->codigoRetorno, std::optional<std::int64_t>(1));
            // The content is stored exactly as received, not written out again from the parsed
            // objects.
            QCOMPARE(layers.stored(QStringLiteral("conteudoConfiguracao")), QString::fromUtf8(kValidContent));
            // Each stream publishes once, in this order. The download test further down relies on
            // placar coming last.
            QCOMPARE(layers.published, QStringList({"painel1", "painel2", "placar"}));
            QCOMPARE(layers.appBloc.painelPedidos1().tempoEntreAtualizacoes, std::optional<std::int64_t>(15));
            QCOMPARE(layers.appBloc.painelPedidos1().qtdColunasPanelPedidos, std::optional<std::int64_t>(3));
            // The second panel and the scoreboard have no value until a configuration arrives, so
            // each is checked before it is dereferenced. The first panel always has one, with
            // empty fields at the start.
            QVERIFY(layers.appBloc.painelPedidos2());
            QCOMPARE(layers.appBloc.painelPedidos2()->tempoEntreAtualizacoes, std::optional<std::int64_t>(9));
            QVERIFY(layers.appBloc.placar());
            QCOMPARE(layers.appBloc.placar()->usarPlacar, std::optional<QString>("S"));
            // Leaves before the checks after the switch, which hold for the two failing outcomes
            // that break out to them.
            return;
        }
        case Outcome::Server: {
            QVERIFY(!result.isSuccess());
            // The cast gives null for any other kind of failure, which is how a refusal is told
            // apart from a connection problem.
            const auto* failure = dynamic_cast<const ServerError*>(result.failure().get());
            QVERIFY(failure);
            // A reply without a message must give a failure without one; an empty string would not
            // do.
            if (serverMessage == QLatin1String("<absent>"))
                QVERIFY(!failure->message().has_value());
            else
                QCOMPARE(failure->message(), std::optional<QString>(serverMessage));
            break;
        }
        case Outcome::Connection: {
            QVERIFY(!result.isSuccess());
            const auto* failure = dynamic_cast<const ExceptionError*>(result.failure().get());
            QVERIFY(failure);
            // The text is the same for every row of this kind, whether the status, the media type
            // or the body was at fault.
            QCOMPARE(failure->message(), std::optional<QString>(QStringLiteral(
                "Problema de conexão, verifique sua conexão de internet ou se o servidor está ligado corretamente.")));
            break;
        }
        }
        // A refusal or a failure stores and publishes nothing.
        QCOMPARE(layers.stored(QStringLiteral("conteudoConfiguracao")), kPreviousContent);
        QVERIFY(layers.published.isEmpty());
        QVERIFY(!layers.appBloc.painelPedidos1().tempoEntreAtualizacoes.has_value());
        QVERIFY(!layers.appBloc.placar());
    }

    void addressesThatReachNoServer_data()
    {
        QTest::addColumn<QString>("ip");
        QTest::addColumn<QString>("porta");
        const QString refused = QString::number(testsupport::refusingPort());
        QTest::newRow("refused connection") << "127.0.0.1" << refused;
        // Using the refusing port here as well means that no server answers even if an empty
        // address were taken as this machine.
        QTest::newRow("empty ip") << "" << refused;
        QTest::newRow("letters in the port") << "127.0.0.1" << "porta";
        QTest::newRow("empty port") << "127.0.0.1" << "";
    }

    void addressesThatReachNoServer()
    {
        QFETCH(QString, ip);
        QFETCH(QString, porta);
        Layers layers;
        const ConfiguracaoResult result = testsupport::awaitTask(layers.repository.configuracoesColetores(ip, porta, "Teste"));
        QVERIFY(!result.isSuccess());
        // An address that cannot be used must come back as an ordinary failure result of the same
        // type as a refused connection, not as an exception in the caller.
        QVERIFY(dynamic_cast<const ExceptionError*>(result.failure().get()));
        QVERIFY(layers.published.isEmpty());
    }

    void connectionThatNeverCompletesEndsAfterTheConnectTimeout()
    {
        testsupport::HangingListener listener;
        Layers layers;
        const ConfiguracaoResult result = testsupport::awaitTask(layers.repository.configuracoesColetores(
            QStringLiteral("127.0.0.1"), QString::number(listener.port()), QStringLiteral("Teste")));
        // Getting here at all means the call gave up by itself; the outcome is then the same type
        // of failure as for a refused connection.
        QVERIFY(!result.isSuccess());
        QVERIFY(dynamic_cast<const ExceptionError*>(result.failure().get()));
    }

    void requestOnTheWire_data()
    {
        QTest::addColumn<QString>("descricao");
        QTest::newRow("plain") << QStringLiteral("Teste");
        QTest::newRow("quotes, backslashes and accents") << QStringLiteral("Cozinha \"Quente\" \\ Pão de Açúcar ção");
        // A null QString equals an empty one in Qt, so the empty string read back from the body
        // still matches.
        QTest::newRow("empty") << QString();
        // Pasted between quotes unescaped, this text would close the string and start a second
        // DescricaoConfiguracao. The checks for a single key and an unchanged value would then
        // fail.
        QTest::newRow("looks like JSON") << QStringLiteral("\",\"DescricaoConfiguracao\":\"outra");
    }

    void requestOnTheWire()
    {
        QFETCH(QString, descricao);
        TestHttpServer server;
        server.setDefaultReply(CannedReply::json(codeOneWith(kValidContent)));
        Layers layers;
        // The shared client points elsewhere: the typed address must win.
        layers.shared.setBaseUrl(QStringLiteral("http://127.0.0.1:%1/datasnap/rest/TServerMethods").arg(testsupport::refusingPort()));
        const QString porta = QString::number(server.port());

        // Capturing starts just before the call and stops right after it, so the lines examined
        // below are those the call printed.
        testsupport::StdoutCapture console;
        const auto reply = testsupport::awaitTask(layers.datasource.getConfiguracoesColetores("127.0.0.1", porta, descricao));
        const QByteArray printed = console.take();

        QCOMPARE(reply.codigoRetorno, std::optional<std::int64_t>(1));
        QCOMPARE(server.requests().size(), 1);
        const auto& request = server.requests().first();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.target, QByteArray("/datasnap/rest/TServerMethods/KorvelKDSRetornarConfiguracao"));
        // The Host header carries the port as well, because it is not the default one for HTTP.
        QCOMPARE(request.header("Host"), ("127.0.0.1:" + porta).toUtf8());
        QCOMPARE(request.header("Content-Type"), QByteArray("application/json; charset=utf-8"));
        const auto sent = nlohmann::ordered_json::parse(request.body.toStdString());
        QCOMPARE(sent.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(sent.at("DescricaoConfiguracao").get<std::string>()), descricao);
        // Ties the bytes on the wire to configuracaoBody(), so the direct checks of that function
        // also hold for what is really sent.
        QCOMPARE(request.body, ConfiguracaoDatasource::configuracaoBody(descricao));

        const QList<QByteArray> lines = printed.split('\n');
        // Three lines are expected at least: a title, the full address and the reply's body. A
        // final newline would add an empty fourth item to the split.
        QVERIFY(lines.size() >= 3);
        QCOMPARE(lines[0], QByteArray(" ** REQUEST GET CONFIGURACOES COLETORES ** "));
        QCOMPARE(lines[1], ("http://127.0.0.1:" + porta + "/datasnap/rest/TServerMethods/KorvelKDSRetornarConfiguracao").toUtf8());
        // Both sides are parsed first, so differences in spacing or key order do not matter.
        QVERIFY(nlohmann::json::parse(lines[2].toStdString()) == nlohmann::json::parse(codeOneWith(kValidContent).toStdString()));
    }

    void bodyKeepsTheDescriptionAsTyped()
    {
        // Built by the JSON library, so the typed text cannot change the body's shape.
        QCOMPARE(ConfiguracaoDatasource::configuracaoBody(QStringLiteral("a\"b\\c")),
            QByteArray("{\"DescricaoConfiguracao\":\"a\\\"b\\\\c\"}"));
        QCOMPARE(ConfiguracaoDatasource::configuracaoBody(QStringLiteral("Pão")), QStringLiteral("{\"DescricaoConfiguracao\":\"Pão\"}").toUtf8());
    }

    void stateObjectPublishesProgressAndOutcome_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("success");
        QTest::newRow("success") << codeOneWith(kValidContent) << true;
        QTest::newRow("refusal") << replyWith({{"CodigoRetorno", 0}, {"Mensagem", "nao"}}) << false;
    }

    void stateObjectPublishesProgressAndOutcome()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, success);
        TestHttpServer server;
        server.setDefaultReply(CannedReply::json(body));
        Layers layers;
        ConfiguracoesColetoresImpl useCase(layers.repository);
        ConfiguracoesGeraisBloc bloc(useCase);

        std::vector<ResponseState> seen;
        Subscription subscription = bloc.statusStream().listen([&](const ResponseState& s) { seen.push_back(s); });
        QVERIFY(seen.empty()); // the stream starts without a value

        // The outcome also comes back to the caller, for callers without a screen.
        const ConfiguracaoResult result = testsupport::awaitTask(
            bloc.getConfiguracoesColetores("127.0.0.1", QString::number(server.port()), "Teste"));
        QCOMPARE(result.isSuccess(), success);
        // One call gives exactly two states: LOADING when it starts and then the outcome.
        QCOMPARE(seen.size(), std::size_t(2));
        QCOMPARE(seen[0].status(), ResponseState::Status::LOADING);
        QCOMPARE(seen[0].message(), std::optional<QString>("logging"));
        QVERIFY(!seen[0].hasData());
        if (success) {
            QCOMPARE(seen[1].status(), ResponseState::Status::SUCCESS);
            // The state's data depends on its status: the parsed reply on success, a Failure on
            // error, which is read through the base type and then cast to find its kind.
            const auto reply = seen[1].dataAs<const ResponseRelatorioConfiguracoes>();
            QVERIFY(reply);
            QCOMPARE(reply->conteudoConfiguracao, std::optional<QString>(QString::fromUtf8(kValidContent)));
        } else {
            QCOMPARE(seen[1].status(), ResponseState::Status::ERROR);
            const auto failure = seen[1].dataAs<const Failure>();
            QVERIFY(dynamic_cast<const ServerError*>(failure.get()));
            QCOMPARE(failure->message(), std::optional<QString>("nao"));
        }
        // The outcome state has no message of its own; the text of a refusal is found in the
        // failure it carries.
        QVERIFY(!seen[1].message().has_value());

        bloc.changeStatus(ResponseState(ResponseState::Status::NON));
        QCOMPARE(seen.back().status(), ResponseState::Status::NON);
        bloc.statusStream().close();
        bloc.changeStatus(ResponseState(ResponseState::Status::LOADING)); // closed: nothing happens
        // Two states from the call plus NON make three, and the LOADING sent after close() must
        // not be added.
        QCOMPARE(seen.size(), std::size_t(3));
    }

    void moduleBindsTheSettingsObjectsAndMakesThemAfreshEachVisit()
    {
        Modular modular(std::make_unique<AppModule>());
        Module* first = modular.acquire(QStringLiteral("/configuracoes"));
        QVERIFY(first);
        QCOMPARE(first->instanceCount(), std::size_t(0)); // all lazy
        // The first request for the bloc is what builds it, along with everything it depends on.
        auto& bloc = Modular::get<ConfiguracoesGeraisBloc>();
        // The bloc's maker also makes the update check: repository, data source, both use cases, bloc.
        QCOMPARE(first->instanceCount(), std::size_t(5));
        QVERIFY(first->resolveHere(std::type_index(typeid(VerificarAtualizacao)), false));
        QVERIFY(first->resolveHere(std::type_index(typeid(configuracoes::Datasource)), false));
        // The spy must be attached before the release, which destroys the bloc. From then on the
        // reference is dangling and must not be used.
        QSignalSpy gone(&bloc, &QObject::destroyed);
        modular.release(QStringLiteral("/configuracoes"));
        QCOMPARE(gone.count(), 1);

        modular.acquire(QStringLiteral("/configuracoes"));
        auto& again = Modular::get<ConfiguracoesGeraisBloc>();
        // A bloc made for the second visit starts with an empty stream, so the screen does not
        // open on a state left from an earlier one.
        QVERIFY(!again.statusStream().hasValue());
        modular.release(QStringLiteral("/configuracoes"));
    }

    void downloadOutlivesAClosedSettingsScreen()
    {
        TestHttpServer server;
        // The server takes the request but holds back its reply until answerSilent(), which keeps
        // the download pending while the screen closes.
        server.setDefaultReply(CannedReply::silence());
        Modular modular(std::make_unique<AppModule>());
        modular.acquire(QStringLiteral("/configuracoes"));
        // AppBloc remains valid after the settings module is released, so this reference can still
        // be used for the checks at the end.
        auto& appBloc = Modular::get<AppBloc>();
        testsupport::Publications<Placar> placar(appBloc.placarStream());
        (void)Modular::get<ConfiguracoesGeraisBloc>().getConfiguracoesColetores(
            QStringLiteral("127.0.0.1"), QString::number(server.port()), QStringLiteral("Teste"));
        // The request must have reached the server before the screen closes; otherwise the test
        // would not cover a download already under way.
        QTRY_COMPARE(server.requests().size(), 1);

        // The cook leaves the screen: its module and every object it made are gone.
        modular.release(QStringLiteral("/configuracoes"));
        QVERIFY(!modular.isStarted(QStringLiteral("/configuracoes")));

        server.answerSilent(CannedReply::json(codeOneWith(kValidContent)));
        // Placar is the last of the three streams to publish, so once it arrives the first panel
        // has its new values too.
        QVERIFY(placar.wait(10000));
        QCOMPARE(appBloc.painelPedidos1().tempoEntreAtualizacoes, std::optional<std::int64_t>(15));
        auto& storage = Modular::get<ILocalStorage>();
        QCOMPARE(QCoro::waitFor(storage.get(QStringLiteral("conteudoConfiguracao"))), QString::fromUtf8(kValidContent));
    }
};

KDS_TEST_MAIN(TestConfiguracaoRequests)
} // namespace test_configuracao_requests
#include "test_configuracao_requests.moc"
