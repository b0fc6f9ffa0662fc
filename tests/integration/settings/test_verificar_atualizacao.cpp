/*
 * Runs the update check against a local HTTP server and pins down how each reply is turned into a
 * success or one of two failure kinds. KDS_UPDATE_HOST tells the code under test where the update
 * service is, so each test sets or clears that variable first, then builds the whole stack from
 * storage up to the use case and awaits one call. The tests enter at different depths: the use
 * case for outcomes, the repository for the parsed fields, the data source for the exact request
 * bytes and console output. The last one checks that without a configured host the call fails and
 * sends nothing.
 */
#include "app/app_bloc.h"
#include "app/modules/configuracoes/domain/errors/failure.h"
#include "app/modules/configuracoes/domain/usecases/verificar_atualizacao.h"
#include "app/modules/configuracoes/external/configuracoes_datasource.h"
#include "app/modules/configuracoes/infra/repositories/configuracao_repository_impl.h"
#include "app/shared/custom_dio.h"
#include "app/shared/http_client.h"
#include "app/shared/localstorage/local_storage_hive.h"
#include "support/stdout_capture.h"
#include "support/await_task.h"
#include "support/test_http_server.h"

#include <QTemporaryDir>
#include <QTest>

#include <nlohmann/json.hpp>

#include <qcoro/qcorotask.h>

#include "support/test_main.h"

namespace test_verificar_atualizacao {

using testsupport::CannedReply;
using testsupport::TestHttpServer;

namespace {
// Member order matters: members are built top to bottom, and each later layer is constructed from
// earlier ones. Destruction runs in reverse, so the storage is gone before the temporary directory
// under it is removed.
struct Layers {
    QTemporaryDir dir;
    LocalStorageHive storage {dir.path()};
    AppBloc appBloc;
    HttpClient shared;
    CustomDio dio {shared, storage};
    ConfiguracaoDatasource datasource {dio};
    ConfiguracaoRepositoryImpl repository {datasource, storage, appBloc};
    VerificarAtualizacaoImpl useCase {repository};
};

// Server expects a ServerError, carrying the service's own text if it sent one; Connection expects
// an ExceptionError with the fixed connection message.
enum class Outcome { Success, Server, Connection };
} // namespace

// Qt Test runs each private slot as a test, except reserved names such as cleanup. A slot ending
// in _data supplies the rows for the slot it is named after, which then runs once per row.
class TestVerificarAtualizacao final : public QObject {
    Q_OBJECT

private slots:
    // Runs after every test row, even one that stopped early on a failed check, so a host set for
    // one row can't leak into the next.
    void cleanup() { qunsetenv("KDS_UPDATE_HOST"); }

    // Rows expecting Connection leave serverMessage and answers at filler values, because that
    // branch of the test reads neither. The answers column counts only for Success, and
    // serverMessage only for Server.
    void outcomeOfEachReply_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("serverMessage");
        QTest::addColumn<int>("answers"); // answers kept in a successful reply

        const auto ok = int(Outcome::Success);
        const auto server = int(Outcome::Server);
        const auto connection = int(Outcome::Connection);
        QTest::newRow("no answers") << 200 << QByteArray(R"({"Mensagem":[]})") << connection << QString() << 0;
        QTest::newRow("no Mensagem key") << 200 << QByteArray(R"({"Outra":1})") << connection << QString() << 0;
        QTest::newRow("Mensagem null") << 200 << QByteArray(R"({"Mensagem":null})") << connection << QString() << 0;
        QTest::newRow("accepted, no update needed")
            << 200 << QByteArray(R"({"Mensagem":[{"CodigoRetorno":1,"PrecisaAtualizarVersao":0}]})") << ok << QString() << 1;
        QTest::newRow("accepted, update needed")
            << 200
            << QByteArray(R"({"Mensagem":[{"CodigoRetorno":1,"Mensagem":"ok","SessaoGuidId":"{0F1E}",)"
                          R"("PrecisaAtualizarVersao":1,"AtualizarParaVersao":"2.0.1","PossuiAplicativoPai":0,)"
                          R"("PrioridadeAtualizacaoVersao":2,"NomeArquivoDownloadAtualizacao":"kds.zip"}]})")
            << ok << QString() << 1;
        // Only the first answer's code picks between acceptance and refusal. Here 0 comes first,
        // so the accepted second answer doesn't help; in the next row 1 comes first, and both
        // answers are kept, hence the count of 2.
        QTest::newRow("refused first answer decides over an accepted second")
            << 200 << QByteArray(R"({"Mensagem":[{"CodigoRetorno":0,"Mensagem":"CNPJ sem contrato"},{"CodigoRetorno":1}]})")
            << server << QString("CNPJ sem contrato") << 0;
        QTest::newRow("accepted first answer decides over a refused second")
            << 200 << QByteArray(R"({"Mensagem":[{"CodigoRetorno":1},{"CodigoRetorno":0,"Mensagem":"x"}]})") << ok << QString()
            << 2;
        // Code 3 shows that refusal isn't limited to 0. The "<absent>" marker stands for a message
        // that has no value at all, which an empty QString couldn't tell apart from an empty text.
        QTest::newRow("refused without a message") << 200 << QByteArray(R"({"Mensagem":[{"CodigoRetorno":3}]})") << server
                                                   << QString("<absent>") << 0;
        QTest::newRow("answer without a code") << 200 << QByteArray(R"({"Mensagem":[{"Mensagem":"?"}]})") << connection
                                               << QString() << 0;
        // 1.0 equals 1 as a number but isn't written as an integer, and the reply is expected to
        // be rejected as unreadable rather than accepted.
        QTest::newRow("code written as 1.0") << 200 << QByteArray(R"({"Mensagem":[{"CodigoRetorno":1.0}]})") << connection
                                             << QString() << 0;
        // One badly typed field in a later answer spoils the whole reply, although the first
        // answer alone would have been accepted.
        QTest::newRow("a later answer of the wrong kind")
            << 200 << QByteArray(R"({"Mensagem":[{"CodigoRetorno":1},{"CodigoRetorno":1,"PrecisaAtualizarVersao":"S"}]})")
            << connection << QString() << 0;
        QTest::newRow("an answer that is not an object") << 200 << QByteArray(R"({"Mensagem":[1]})") << connection
                                                         << QString() << 0;
        QTest::newRow("Mensagem not a list") << 200 << QByteArray(R"({"Mensagem":{"CodigoRetorno":1}})") << connection
                                             << QString() << 0;
        // The body would succeed with status 200, so this row and the 202 one prove that the
        // status is checked too, and that not every 2xx status will do.
        QTest::newRow("status 500") << 500 << QByteArray(R"({"Mensagem":[{"CodigoRetorno":1}]})") << connection << QString()
                                    << 0;
        QTest::newRow("status 202") << 202 << QByteArray(R"({"Mensagem":[{"CodigoRetorno":1}]})") << connection << QString()
                                    << 0;
        QTest::newRow("body not JSON") << 200 << QByteArray("ok") << connection << QString() << 0;
    }

    void outcomeOfEachReply()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, outcome);
        QFETCH(QString, serverMessage);
        QFETCH(int, answers);

        TestHttpServer server;
        server.setDefaultReply({status, "application/json", body});
        // Set before the layers are built, so the host is in place whether it is read during
        // construction or during the call.
        qputenv("KDS_UPDATE_HOST", server.origin().toUtf8());
        Layers layers;

        const VerificarAtualizacaoResult result = testsupport::awaitTask(layers.useCase.call("12345678000199", "1.0.0"));
        // Exactly one request for every row: a failed or refused reply must not trigger a retry.
        QCOMPARE(server.requests().size(), 1);
        switch (Outcome(outcome)) {
        case Outcome::Success:
            QVERIFY(result.isSuccess());
            QVERIFY(result.value()->mensagem.has_value());
            QCOMPARE(int(result.value()->mensagem->size()), answers);
            QCOMPARE(result.value()->mensagem->front().codigoRetorno, std::int64_t(1));
            break;
        case Outcome::Server: {
            QVERIFY(!result.isSuccess());
            // The cast yields null for any other failure type, so the check below also proves
            // which kind of failure was returned.
            const auto* failure = dynamic_cast<const ServerError*>(result.failure().get());
            QVERIFY(failure);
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
            QCOMPARE(failure->message(), std::optional<QString>(ExceptionError::connectionMessage()));
            break;
        }
        }
    }

    // Every optional field must come through with its value. PossuiAplicativoPai is sent as 0 and
    // must arrive as a present 0, not as an absent value.
    void fullReplyIsKept()
    {
        TestHttpServer server;
        server.setDefaultReply(CannedReply::json(
            R"({"Mensagem":[{"CodigoRetorno":1,"Mensagem":"ok","SessaoGuidId":"{0F1E}","PrecisaAtualizarVersao":1,)"
            R"("AtualizarParaVersao":"2.0.1","PossuiAplicativoPai":0,"PrioridadeAtualizacaoVersao":2,)"
            R"("NomeArquivoDownloadAtualizacao":"kds.zip"}]})"));
        qputenv("KDS_UPDATE_HOST", server.origin().toUtf8());
        Layers layers;
        const auto result = testsupport::awaitTask(layers.repository.verificarAtualizacao("1", "2"));
        QVERIFY(result.isSuccess());
        const Mensagem& m = result.value()->mensagem->front();
        QCOMPARE(m.mensagem, std::optional<QString>("ok"));
        QCOMPARE(m.sessaoGuidId, std::optional<QString>("{0F1E}"));
        QCOMPARE(m.precisaAtualizarVersao, std::optional<std::int64_t>(1));
        QCOMPARE(m.atualizarParaVersao, std::optional<QString>("2.0.1"));
        QCOMPARE(m.possuiAplicativoPai, std::optional<std::int64_t>(0));
        QCOMPARE(m.prioridadeAtualizacaoVersao, std::optional<std::int64_t>(2));
        QCOMPARE(m.nomeArquivoDownloadAtualizacao, std::optional<QString>("kds.zip"));
    }

    void requestOnTheWire_data()
    {
        QTest::addColumn<bool>("withScheme");
        QTest::newRow("host and port") << false;
        QTest::newRow("full origin") << true;
    }

    void requestOnTheWire()
    {
        QFETCH(bool, withScheme);
        TestHttpServer server;
        server.setDefaultReply(CannedReply::json(R"({"Mensagem":[{"CodigoRetorno":1}]})"));
        // The host may be a bare address and port or a full origin. The second form also gets a
        // trailing slash, and both must lead to the same request target, without a doubled slash.
        const QString host = withScheme ? server.origin() + "/" : QStringLiteral("127.0.0.1:%1").arg(server.port());
        qputenv("KDS_UPDATE_HOST", host.toUtf8());
        Layers layers;
        // The shared client's base address does not apply to the update service.
        layers.shared.setBaseUrl(QStringLiteral("http://127.0.0.1:%1/datasnap/rest/TServerMethods").arg(testsupport::refusingPort()));

        // Capturing starts just before the call and ends right after it, so the text compared
        // below is what was printed in between.
        testsupport::StdoutCapture console;
        const auto reply = testsupport::awaitTask(layers.datasource.getVerificarAtualizacoes("12.345.678/0001-99", "1.2 \"beta\""));
        const QByteArray printed = console.take();

        QVERIFY(reply.mensagem.has_value());
        QCOMPARE(server.requests().size(), 1);
        const auto& request = server.requests().first();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.target, QByteArray("/datasnap/rest/TServerMethods/comunicacaoentreaplicativos"));
        QCOMPARE(request.header("Content-Type"), QByteArray("application/json"));
        // Compared byte for byte, so key order and spacing count as well. The CNPJ keeps its
        // punctuation, the numbers are unquoted, and the quotes inside the version must be
        // escaped.
        const QByteArray expected = "{\"CNPJ\":\"12.345.678/0001-99\",\"SoftwareId\":203,\"Versao\":\"1.2 \\\"beta\\\"\","
                                    "\"BetaTester\":0,\"ChecarSePrecisaAtualizar\":1}";
        QCOMPARE(request.body, expected);
        const QList<QByteArray> lines = printed.split('\n');
        // Guards the two index accesses below. The first line is the banner, the second the reply
        // body exactly as the server sent it.
        QVERIFY(lines.size() >= 2);
        QCOMPARE(lines[0], QByteArray(" ** REQUEST VERIFICAR ATUALIZOES ** "));
        QCOMPARE(lines[1], QByteArray(R"({"Mensagem":[{"CodigoRetorno":1}]})"));
    }

    void withoutAnUpdateServiceNothingIsSent()
    {
        // Cleanup only runs after a test, so a value inherited from the surrounding environment
        // has to be cleared here.
        qunsetenv("KDS_UPDATE_HOST");
        TestHttpServer server;
        Layers layers;
        // Even with the shared client pointing at a live server, nothing may go out.
        layers.shared.setBaseUrl(server.origin() + QStringLiteral("/datasnap/rest/TServerMethods"));
        const auto result = testsupport::awaitTask(layers.useCase.call("1", "2"));
        QVERIFY(!result.isSuccess());
        const auto* failure = dynamic_cast<const ExceptionError*>(result.failure().get());
        QVERIFY(failure);
        QCOMPARE(failure->message(), std::optional<QString>(ExceptionError::connectionMessage()));
        // Had anything gone out, the result would have waited for the server's answer.
        QVERIFY(server.requests().isEmpty());
    }
};

KDS_TEST_MAIN(TestVerificarAtualizacao)
} // namespace test_verificar_atualizacao
#include "test_verificar_atualizacao.moc"
