#include "app/app_bloc.h"
#include "app/app_module.h"
#include "app/cli/configure_command.h"
#include "app/modules/configuracoes/presenter/blocs/configuracoes_gerais_bloc.h"
#include "app/shared/components/notice_host.h"
#include "app/shared/http_client.h"
#include "app/shared/localstorage/local_storage_hive.h"
#include "framework/modular.h"
#include "support/app_fixture.h"
#include "support/private_namespaces.h"
#include "support/publications.h"
#include "support/test_http_server.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickStyle>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <nlohmann/json.hpp>

#include <qcoro/qcorotask.h>

namespace test_store_faults {

namespace ns = testsupport::namespaces;
using testsupport::CannedReply;
using testsupport::TestHttpServer;

namespace {
// What is wrong with the documents folder, and when it goes wrong.
enum class Fault {
    None, // a small disk with room: the control case
    DocumentsIsAFile,
    ReadOnlyFolder,
    DatabaseIsAFolder,
    DiskFullBeforeStart,
    DiskFullAfterOpening,
};

// Small, but room enough for the store and its journal: the disk is full only when filled.
constexpr std::uint64_t kDiskBytes = 512 * 1024;

void addFaultRows()
{
    QTest::addColumn<Fault>("fault");
    QTest::newRow("room on a small disk") << Fault::None;
    QTest::newRow("documents path is a file") << Fault::DocumentsIsAFile;
    QTest::newRow("read-only folder") << Fault::ReadOnlyFolder;
    QTest::newRow("db.sqlite is a folder") << Fault::DatabaseIsAFolder;
    QTest::newRow("disk full before the start") << Fault::DiskFullBeforeStart;
    QTest::newRow("disk fills after the store opened") << Fault::DiskFullAfterOpening;
}

// Lays the fault out under `documents` before anything opens it. Empty text on success.
QString arrange(Fault fault, const QString& documents)
{
    switch (fault) {
    case Fault::None:
    case Fault::DiskFullAfterOpening:
        return ns::mountTmpfs(documents, kDiskBytes);
    case Fault::DocumentsIsAFile: {
        QFile file(documents);
        return file.open(QIODevice::WriteOnly) ? QString() : file.errorString();
    }
    case Fault::ReadOnlyFolder:
        if (!QDir().mkpath(documents))
            return QStringLiteral("mkpath");
        return ns::bindReadOnly(documents);
    case Fault::DatabaseIsAFolder:
        return QDir().mkpath(QDir(documents).filePath(QStringLiteral("db.sqlite"))) ? QString()
                                                                                     : QStringLiteral("mkpath");
    case Fault::DiskFullBeforeStart: {
        const QString mounted = ns::mountTmpfs(documents, kDiskBytes);
        return mounted.isEmpty() ? ns::fillUp(documents) : mounted;
    }
    }
    return QStringLiteral("unknown fault");
}

// Once the store has opened.
QString arrangeLater(Fault fault, const QString& documents)
{
    return fault == Fault::DiskFullAfterOpening ? ns::fillUp(documents) : QString();
}

bool mounted(Fault fault)
{
    return fault == Fault::None || fault == Fault::DiskFullAfterOpening || fault == Fault::DiskFullBeforeStart
        || fault == Fault::ReadOnlyFolder;
}

// A display configuration of a realistic size (the back office sends a few kilobytes), so a write
// needs fresh room in the journal.
std::string configurationText(int extraColours = 60)
{
    nlohmann::ordered_json painel = {{"TempoEntreAtualizacoes", 15}, {"QtdColunasPanelPedidos", 4}};
    for (int i = 0; i < extraColours; ++i)
        painel["CorExtra" + std::to_string(i)] = "1E88E5";
    const nlohmann::ordered_json configuration
        = {{"PanelPedidos1", painel}, {"PanelPedidos2", painel}, {"Placar", {{"ExibirPlacar", "S"}}}};
    return configuration.dump();
}

QByteArray configurationReply(int extraColours = 60)
{
    return QByteArray::fromStdString(nlohmann::ordered_json(
        {{"CodigoRetorno", 1}, {"Mensagem", "OK"}, {"ConteudoConfiguracao", configurationText(extraColours)}})
                                         .dump());
}

// A fresh HOME (and so a fresh documents folder) for one case; mounts under it go with it.
class ScratchHome final {
public:
    ScratchHome() : _saved(qgetenv("HOME")) { qputenv("HOME", QFile::encodeName(_dir.path())); }
    ~ScratchHome()
    {
        (void)ns::unmount(documents());
        qputenv("HOME", _saved);
    }
    [[nodiscard]] QString documents() const { return QDir(_dir.path()).filePath(QStringLiteral("Documents")); }

private:
    QTemporaryDir _dir;
    QByteArray _saved;
};
} // namespace

class TestStoreFaults final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QQuickStyle::setStyle(QStringLiteral("Material"));
        if (!ns::entered())
            QSKIP(qPrintable(QStringLiteral("needs mount and network namespaces of its own: ") + ns::whyNot()));
    }

    // The store on its own: a write that must reach the disk says whether it did, and a refused
    // one changes nothing that later reads see.
    void writeThatMustReachTheDisk_data() { addFaultRows(); }
    void writeThatMustReachTheDisk()
    {
        QFETCH(Fault, fault);
        QTemporaryDir tmp;
        const QString documents = QDir(tmp.path()).filePath(QStringLiteral("Documents"));
        QCOMPARE(arrange(fault, documents), QString());
        auto unmount = qScopeGuard([&] {
            if (mounted(fault))
                (void)ns::unmount(documents);
        });

        const QString content = QString::fromStdString(configurationText());
        {
            LocalStorageHive store(documents);
            QCOMPARE(QCoro::waitFor(store.get(QStringLiteral("ip"))), QString());
            QCOMPARE(arrangeLater(fault, documents), QString());

            const StoreWriteResult result = QCoro::waitFor(store.putAll(
                {{QStringLiteral("conteudoConfiguracao"), content}, {QStringLiteral("ip"), QStringLiteral("10.0.0.7")}}));
            if (fault == Fault::None) {
                QVERIFY2(result.written, qPrintable(result.reason));
                QCOMPARE(result.reason, QString());
                QCOMPARE(QCoro::waitFor(store.get(QStringLiteral("ip"))), QString("10.0.0.7"));
            } else {
                QVERIFY(!result.written);
                QVERIFY(!result.reason.trimmed().isEmpty());
                // Neither entry: the write is all or nothing, also for what this session reads.
                QCOMPARE(QCoro::waitFor(store.get(QStringLiteral("ip"))), QString());
                QCOMPARE(QCoro::waitFor(store.get(QStringLiteral("conteudoConfiguracao"))), QString());
            }
        }
        if (fault == Fault::None) {
            // What was confirmed is what the next start reads.
            LocalStorageHive reopened(documents);
            QCOMPARE(QCoro::waitFor(reopened.get(QStringLiteral("ip"))), QString("10.0.0.7"));
            QCOMPARE(QCoro::waitFor(reopened.get(QStringLiteral("conteudoConfiguracao"))), content);
        }
    }

    // The installer's save: "Sucesso ao salvar!" only when every setting is on disk; otherwise the
    // error notice says why, the screen stays open and the running display keeps its configuration.
    void saveTellsTheTruth_data() { addFaultRows(); }
    void saveTellsTheTruth()
    {
        QFETCH(Fault, fault);
        TestHttpServer server;
        server.setDefaultReply(CannedReply::json(configurationReply()));
        ScratchHome home;
        QCOMPARE(arrange(fault, home.documents()), QString());

        testsupport::AppFixture app;
        QVERIFY(app.start());
        app.store("tempoPreparoAtencao", QStringLiteral("4"));
        static_cast<LocalStorageHive&>(Modular::get<ILocalStorage>()).flush();
        QVERIFY(app.open(QStringLiteral("/configuracoes"), "tempoAtencaoFieldInput"));
        QTRY_VERIFY(!app.find("loadingIndicator")->isVisible());
        QCOMPARE(arrangeLater(fault, home.documents()), QString());

        auto& appBloc = Modular::get<AppBloc>();
        testsupport::Publications republished(appBloc.painelPedidos1Stream());
        QSignalSpy shown(app.notices(), &NoticeHost::shown);
        const QString baseUrlBefore = Modular::get<HttpClient>().baseUrl();
        const QString porta = QString::number(server.port());
        app.setText("ipFieldInput", QStringLiteral("127.0.0.1"));
        app.setText("portaFieldInput", porta);
        app.setText("locImpIdFieldInput", QStringLiteral("5"));
        app.setText("tempoAtencaoFieldInput", QStringLiteral("7"));

        QVERIFY(app.tap("salvarButton"));
        QTRY_COMPARE(shown.count(), 1);
        QCOMPARE(server.requests().size(), 1); // the download itself went through

        if (fault == Fault::None) {
            QCOMPARE(app.notices()->kind(), NoticeHost::Kind::Success);
            QCOMPARE(app.notices()->text(), QString("Sucesso ao salvar!"));
            QTRY_COMPARE(app.path(), QString("/home/"));
            QTRY_COMPARE(republished.count(), 1);
            QCOMPARE(app.stored("locImpId"), QString("5"));
            QCOMPARE(app.stored("tempoPreparoAtencao"), QString("7"));
            QTRY_COMPARE(Modular::get<HttpClient>().baseUrl(),
                QStringLiteral("http://127.0.0.1:%1/datasnap/rest/TServerMethods").arg(porta));
            return;
        }

        const QString prefix = QStringLiteral("Não foi possível gravar as configurações: ");
        QCOMPARE(app.notices()->kind(), NoticeHost::Kind::Error);
        QVERIFY2(app.notices()->text().startsWith(prefix), qPrintable(app.notices()->text()));
        QVERIFY2(app.notices()->text().size() > prefix.size() + 3, "the notice gives the reason");
        QCOMPARE(app.find("noticeText")->property("text").toString().replace(QLatin1Char('\n'), QLatin1Char(' ')), app.notices()->text());

        // The screen stays, ready for another try; nothing of the download was applied.
        auto& bloc = Modular::get<ConfiguracoesGeraisBloc>();
        QTRY_COMPARE(bloc.statusStream().value()->status(), ResponseState::Status::NON);
        QCOMPARE(app.path(), QString("/configuracoes"));
        QVERIFY(app.find("salvarButton")->isVisible());
        QCOMPARE(app.textOf("portaFieldInput"), porta);
        QCOMPARE(republished.count(), 0);
        QCOMPARE(Modular::get<HttpClient>().baseUrl(), baseUrlBefore);
        QCOMPARE(app.stored("ip"), QString());
        QCOMPARE(app.stored("locImpId"), QString());
        QCOMPARE(app.stored("conteudoConfiguracao"), QString());
        // The attention time neither: the save writes all or nothing.
        QCOMPARE(app.stored("tempoPreparoAtencao"), QString("4"));
        QCOMPARE(shown.count(), 1);
        if (fault == Fault::DiskFullAfterOpening) {
            // Nor on disk, for the next start.
            static_cast<LocalStorageHive&>(Modular::get<ILocalStorage>()).flush();
            LocalStorageHive disk(home.documents());
            QCOMPARE(QCoro::waitFor(disk.get(QStringLiteral("tempoPreparoAtencao"))), QString("4"));
            QCOMPARE(QCoro::waitFor(disk.get(QStringLiteral("locImpId"))), QString());
        }
    }

    // `--configure` keeps the same promise on a disk that fills once the store is open: it says the
    // settings were not kept and writes none of them, the attention time neither, also where a
    // single short setting would still fit (a large configuration needs more room than that).
    void configureWritesAllOrNothing_data()
    {
        QTest::addColumn<int>("roomKiB"); // left on the small disk after the store opened; -1: not filled
        QTest::newRow("room on a small disk") << -1;
        QTest::newRow("disk fills after the store opened") << 0;
        QTest::newRow("12 KiB left after the store opened") << 12;
    }
    void configureWritesAllOrNothing()
    {
        QFETCH(int, roomKiB);
        TestHttpServer server;
        // About 30 kB: several pages of the journal, where a short setting takes one or two.
        server.setDefaultReply(CannedReply::json(configurationReply(600)));
        ScratchHome home;
        QCOMPARE(arrange(Fault::None, home.documents()), QString());
        const bool saved = roomKiB < 0;

        {
            Modular modular(std::make_unique<AppModule>());
            auto& store = static_cast<LocalStorageHive&>(Modular::get<ILocalStorage>());
            QCoro::waitFor(store.put(QStringLiteral("tempoPreparoAtencao"), QStringLiteral("4")));
            store.flush();
            QVERIFY2(store.openError().isEmpty(), qPrintable(store.openError()));
            if (!saved) {
                QCOMPARE(ns::fillUp(home.documents()), QString());
                QFile filler(QDir(home.documents()).filePath(QStringLiteral("filler")));
                QVERIFY(filler.resize(filler.size() - roomKiB * 1024));
            }

            ConfigureArguments arguments;
            arguments.server = QStringLiteral("127.0.0.1");
            arguments.port = QString::number(server.port());
            arguments.configuration = QStringLiteral("Teste");
            arguments.station = QStringLiteral("5");
            arguments.attention = QStringLiteral("20");
            const ConfigureOutcome outcome = configureDisplay(modular, arguments);
            QCOMPARE(server.requests().size(), 1);
            QCOMPARE(outcome.saved, saved);
            if (!saved)
                QVERIFY2(outcome.message.startsWith(QStringLiteral("Não foi possível gravar as configurações: ")),
                    qPrintable(outcome.message));
        }

        LocalStorageHive disk(home.documents());
        QCOMPARE(QCoro::waitFor(disk.get(QStringLiteral("tempoPreparoAtencao"))), saved ? QString("20") : QString("4"));
        QCOMPARE(QCoro::waitFor(disk.get(QStringLiteral("locImpId"))), saved ? QString("5") : QString());
    }
};

KDS_TEST_MAIN_IN_PRIVATE_NAMESPACES(TestStoreFaults)
} // namespace test_store_faults
#include "test_store_faults.moc"
