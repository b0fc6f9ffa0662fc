#include "app/app_bloc.h"
#include "app/modules/configuracoes/domain/errors/failure.h"
#include "app/modules/configuracoes/external/configuracoes_datasource.h"
#include "app/modules/configuracoes/infra/repositories/configuracao_repository_impl.h"
#include "app/shared/custom_dio.h"
#include "app/shared/http_client.h"
#include "app/shared/localstorage/local_storage_hive.h"
#include "support/await_task.h"
#include "support/private_namespaces.h"
#include "support/test_http_server.h"

#include <QFile>
#include <QGuiApplication>
#include <QNetworkDatagram>
#include <QTemporaryDir>
#include <QTest>
#include <QUdpSocket>

#include <qcoro/qcorotask.h>

namespace test_name_lookup {

namespace ns = testsupport::namespaces;
using testsupport::CannedReply;
using testsupport::TestHttpServer;

namespace {
// A name server that takes every query and answers none, as one that is down behind a firewall.
// When the test is over it refuses them all, so the resolver threads of this process end at once
// instead of after their own time-out.
class SilentNameServer final {
public:
    bool listen() { return _socket.bind(QHostAddress(QStringLiteral("127.0.0.1")), 53); }
    [[nodiscard]] QString errorString() const { return _socket.errorString(); }

    // The queries received so far, as the names they ask for.
    QStringList queriedNames()
    {
        take();
        QStringList names;
        for (const QNetworkDatagram& query : _queries)
            names << nameIn(query.data());
        return names;
    }

    ~SilentNameServer()
    {
        take();
        for (const QNetworkDatagram& query : _queries) {
            QByteArray answer = query.data();
            if (answer.size() < 12)
                continue;
            answer[2] = char(0x80 | (answer[2] & 0x79)); // a response to the same query
            answer[3] = char(0x80 | 5); // REFUSED
            _socket.writeDatagram(query.makeReply(answer));
        }
        _socket.waitForBytesWritten(1000);
    }

private:
    void take()
    {
        while (_socket.hasPendingDatagrams())
            _queries << _socket.receiveDatagram();
    }

    // The first question's name, "a.b.c".
    static QString nameIn(const QByteArray& query)
    {
        QStringList labels;
        for (qsizetype at = 12; at < query.size() && query[at] != 0;) {
            const int length = quint8(query[at]);
            labels << QString::fromLatin1(query.mid(at + 1, length));
            at += 1 + length;
        }
        return labels.join(QLatin1Char('.'));
    }

    QUdpSocket _socket;
    QList<QNetworkDatagram> _queries;
};

// Which name the client is pointed at, and what must come of it.
enum class Expect { Reply, ConnectTimeout };

constexpr auto kDeadName = "servidor-da-cozinha.example";

struct PostOutcome {
    bool replied = false;
    QString error;
};
} // namespace

class TestNameLookup final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!ns::entered())
            QSKIP(qPrintable(QStringLiteral("needs mount and network namespaces of its own: ") + ns::whyNot()));
        // Only this name server, asked once for 30 s: a lookup here outlasts the connect limit many
        // times over, and ends as soon as the server refuses (no retries to catch the next case's
        // server).
        QVERIFY(_resolverDir.isValid());
        const QString resolvConf = _resolverDir.filePath(QStringLiteral("resolv.conf"));
        QFile file(resolvConf);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("nameserver 127.0.0.1\noptions timeout:30 attempts:1\n");
        file.close();
        QCOMPARE(ns::bindFile(resolvConf, QStringLiteral("/etc/resolv.conf")), QString());
    }

    // The one connect limit covers the name lookup too; names the machine knows keep working.
    void connectLimitCoversTheNameLookup_data()
    {
        QTest::addColumn<QString>("host"); // "<dead>": the name nobody answers for
        QTest::addColumn<Expect>("expect");
        QTest::addColumn<bool>("asksTheNameServer");
        QTest::newRow("name whose lookup never answers") << QString::fromLatin1(kDeadName) << Expect::ConnectTimeout << true;
        QTest::newRow("localhost") << QStringLiteral("localhost") << Expect::Reply << false;
        QTest::newRow("address in digits") << QStringLiteral("127.0.0.1") << Expect::Reply << false;
    }
    void connectLimitCoversTheNameLookup()
    {
        QFETCH(QString, host);
        QFETCH(Expect, expect);
        QFETCH(bool, asksTheNameServer);

        SilentNameServer nameServer;
        QVERIFY2(nameServer.listen(), qPrintable(nameServer.errorString()));
        TestHttpServer server;
        server.setDefaultReply(CannedReply::json(R"({"CodigoRetorno":1})"));
        HttpOptions options; // the real 5000 ms limit
        options.baseUrl = QStringLiteral("http://%1:%2/datasnap/rest/TServerMethods").arg(host).arg(server.port());
        HttpClient client(options);

        PostOutcome outcome;
        bool done = false;
        auto run = [&]() -> QCoro::Task<> {
            try {
                (void)co_await client.post(QStringLiteral("/korvelkdspedidos"), "{}");
                outcome.replied = true;
            } catch (const HttpError& e) {
                outcome.error = QString::fromStdString(e.what());
            }
            done = true;
        };
        auto task = run();
        // The resolver alone would hold the request for 30 s; the limit ends it after 5 s. The wait
        // leaves room for a loaded machine.
        QTRY_VERIFY_WITH_TIMEOUT(done, 20000);

        if (expect == Expect::Reply) {
            QVERIFY2(outcome.replied, qPrintable(outcome.error));
            QCOMPARE(server.requests().size(), 1);
        } else {
            QCOMPARE(outcome.error, QString("connection not established in time"));
            QCOMPARE(server.requests().size(), 0);
        }
        // The lookup really went to the silent name server, or never needed it.
        QCOMPARE(nameServer.queriedNames().contains(host), asksTheNameServer);
    }

    // The save asks the typed address with a client of its own: it gives up within the same limit
    // and ends as the connection failure, so the installer gets the notice instead of a spinner.
    void saveToANameThatNeverResolvesEndsAsTheConnectionFailure()
    {
        SilentNameServer nameServer;
        QVERIFY2(nameServer.listen(), qPrintable(nameServer.errorString()));
        QTemporaryDir dir;
        LocalStorageHive storage(dir.path());
        AppBloc appBloc;
        HttpClient shared;
        CustomDio dio(shared, storage);
        ConfiguracaoDatasource datasource(dio);
        ConfiguracaoRepositoryImpl repository(datasource, storage, appBloc);

        std::optional<ConfiguracaoResult> result;
        auto run = [&]() -> QCoro::Task<> {
            result.emplace(co_await repository.configuracoesColetores(QString::fromLatin1(kDeadName), "50203", "Teste"));
        };
        auto task = run();
        QTRY_VERIFY_WITH_TIMEOUT(result.has_value(), 20000);
        QVERIFY(!result->isSuccess());
        QVERIFY(dynamic_cast<const ExceptionError*>(result->failure().get()));
        QCOMPARE(result->failure()->message(), std::optional<QString>(ExceptionError::connectionMessage()));
        QVERIFY(nameServer.queriedNames().contains(QString::fromLatin1(kDeadName)));
    }

private:
    QTemporaryDir _resolverDir;
};

KDS_TEST_MAIN_IN_PRIVATE_NAMESPACES(TestNameLookup)
} // namespace test_name_lookup
#include "test_name_lookup.moc"
