/*
 * Runs korvel-kds as a child process with its command-line options and checks the exit code, the
 * printed text and what the settings store holds afterwards. A case starts from an emptied store,
 * may fill it with old values, points the program at the simulator or at a server inside this
 * process, and reads the store back. The store on disk is shared with the child, so the tests open
 * it before the child starts or after it has ended, not in between. Exit code 0 is a save or a
 * plain answer, 1 a save that failed, 2 arguments that were refused.
 */
#include "app/shared/localstorage/local_storage_hive.h"
#include "support/sim_process.h"
#include "support/test_http_server.h"

#include <QDir>
#include <QProcess>
#include <QTcpServer>
#include <QTest>

#include <qcoro/qcorotask.h>

#include <nlohmann/json.hpp>

#include "support/test_main.h"

namespace test_configure_command {

using testsupport::CannedReply;
using testsupport::SimProcess;
using testsupport::TestHttpServer;

namespace {
// Expected when the server is down, and also when it accepts the request but sends no usable
// configuration.
const QString kConnectionMessage = QStringLiteral(
    "Problema de conexão, verifique sua conexão de internet ou se o servidor está ligado corretamente.");
// The order matters: storeSettings pairs values with these keys by position and storedSettings
// returns them in the same order, so stored[2] is the configuration's name, stored[4] the
// attention time and stored[5] the content. Add new keys at the end, and extend the lists that are
// compared whole.
const QStringList kKeys {"ip", "porta", "descricaoConfiguracao", "locImpId", "tempoPreparoAtencao",
    "conteudoConfiguracao"};

// What one run of the program left behind. The defaults describe a failed run, so a child that
// never started or had to be killed fails the callers' exit code checks without a flag of its own.
struct Run {
    int exitCode = -1;
    QProcess::ExitStatus exitStatus = QProcess::CrashExit;
    QString out;
    QString err;
};

// Runs korvel-kds with the arguments as a shell would, with no screen at all: had it opened a window
// it would have died for want of a display. The event loop keeps turning, so servers in this process
// answer.
Run runKorvelKds(const QStringList& arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM goes too: a value such as "offscreen" would let a window open without any
    // display, and the test would not notice.
    for (const char* screen : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(QString::fromLatin1(screen));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(KORVEL_KDS_EXE), arguments);
    Run run;
    if (!process.waitForStarted(10000))
        return run;
    // QProcess::waitForFinished would block this thread's event loop; a TestHttpServer here could
    // then not answer, and the child would wait for it in vain.
    if (!QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 60000)) {
        process.kill();
        // Collects the killed child before the QProcess is destroyed. The run goes back with its
        // failing defaults, without the output.
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitCode();
    run.exitStatus = process.exitStatus();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// The settings store the display would open, read after korvel-kds has ended.
QStringList storedSettings()
{
    LocalStorageHive store(LocalStorageHive::defaultDirectory());
    QStringList values;
    // Each read is a coroutine, run to its end here. A key that was never stored comes back as an
    // empty text, which the bad-argument cases rely on.
    for (const QString& key : kKeys)
        values << QCoro::waitFor(store.get(key));
    return values;
}

// Values go to the keys by position. A shorter list leaves the remaining keys unstored: five
// values set everything but the content. A list longer than kKeys would read past its end.
void storeSettings(const QStringList& values)
{
    LocalStorageHive store(LocalStorageHive::defaultDirectory());
    for (qsizetype i = 0; i < values.size(); ++i)
        QCoro::waitFor(store.put(kKeys[i], values[i]));
    // The child opens the same store next, so the values have to be written out before this object
    // goes.
    store.flush();
}

QStringList configureArguments(quint16 port, const QString& configuration, const QStringList& extra = {})
{
    return QStringList {"--configure", "--server", "127.0.0.1", "--port", QString::number(port), "--configuration",
               configuration, "--station", "3"}
        + extra;
}

// ordered_json keeps the keys in the order written, so the text is the same each time and can be
// compared exactly. For 15 it is
// {"PanelPedidos1":{"TempoEntreAtualizacoes":15},"PanelPedidos2":{},"Placar":{}}.
QByteArray configurationContent(int refreshSeconds)
{
    return QByteArray::fromStdString(nlohmann::ordered_json({{"PanelPedidos1", {{"TempoEntreAtualizacoes", refreshSeconds}}},
        {"PanelPedidos2", nlohmann::ordered_json::object()}, {"Placar", nlohmann::ordered_json::object()}})
                                         .dump());
}

// The content goes in as a JSON string, not as a nested object, so its quotes are escaped. A null
// QByteArray leaves the key out altogether: reply(7, "Não") gives
// {"CodigoRetorno":7,"Mensagem":"Não"}. An empty but non-null one would add an empty text.
QByteArray reply(int codigo, const nlohmann::ordered_json& mensagem, const QByteArray& content = {})
{
    nlohmann::ordered_json body {{"CodigoRetorno", codigo}, {"Mensagem", mensagem}};
    if (!content.isNull())
        body["ConteudoConfiguracao"] = content.toStdString();
    return QByteArray::fromStdString(body.dump());
}
} // namespace

class TestConfigureCommand final : public QObject {
    Q_OBJECT

private slots:
    // Every case starts on a first run.
    void init()
    {
        // The pattern also takes the files SQLite may keep beside the database, such as
        // db.sqlite-wal, so that nothing of an earlier case comes back. It runs before each data
        // row too.
        QDir documents(LocalStorageHive::defaultDirectory());
        for (const QString& file : documents.entryList({QStringLiteral("db.sqlite*")}, QDir::Files))
            QVERIFY(documents.remove(file));
    }

    void savesWhatTheSettingsScreenSaves_data()
    {
        QTest::addColumn<QStringList>("extra");
        QTest::addColumn<QString>("storedAttention"); // before the run; null: nothing stored
        QTest::addColumn<QString>("attention"); // after the run

        QTest::newRow("attention given") << QStringList {"--attention", "12"} << QString() << "12";
        // A given 0 is a value like any other and must replace the 9. In the next row the option
        // is missing, and the 9 has to stay.
        QTest::newRow("attention 0 replaces a stored one") << QStringList {"--attention", "0"} << "9" << "0";
        QTest::newRow("no attention keeps the stored one") << QStringList {} << "9" << "9";
        QTest::newRow("no attention on a first run stores the field's 0") << QStringList {} << QString() << "0";
    }

    void savesWhatTheSettingsScreenSaves()
    {
        QFETCH(QStringList, extra);
        QFETCH(QString, storedAttention);
        QFETCH(QString, attention);

        // Null, not merely empty, marks a first run. Otherwise the attention time is the fifth
        // value, so the four before it are stored as empty texts.
        if (!storedAttention.isNull())
            storeSettings({"", "", "", "", storedAttention});
        SimProcess sim(QStringLiteral(BACKOFFICE_SIM_EXE));
        QVERIFY2(sim.start({}), qPrintable(sim.output()));

        const Run run = runKorvelKds(configureArguments(sim.port(), "Teste", extra));
        QCOMPARE(run.exitStatus, QProcess::NormalExit);
        // QVERIFY2 and not QCOMPARE, so that a failure shows what the program printed on standard
        // error.
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
        // The request's console lines, as the screen writes them.
        QVERIFY(run.out.contains(" ** REQUEST GET CONFIGURACOES COLETORES ** "));

        const QStringList stored = storedSettings();
        // The sixth value, the content, comes from the simulator, so below only its three sections
        // are checked.
        QCOMPARE(stored.mid(0, 5), (QStringList {"127.0.0.1", QString::number(sim.port()), "Teste", "3", attention}));
        // The configuration exactly as the server published it, for the next start of the display.
        const nlohmann::json published = nlohmann::json::parse(stored[5].toStdString());
        QVERIFY(published.contains("PanelPedidos1") && published.contains("PanelPedidos2") && published.contains("Placar"));
    }

    // The quotes and the accented letter in the name pass through the command line, the JSON
    // request and the store, and must come out of each unchanged.
    void storesTheServersTextExactly()
    {
        TestHttpServer server;
        const QByteArray content = configurationContent(15);
        server.setDefaultReply(CannedReply::json(reply(1, "OK", content)));
        const Run run = runKorvelKds(configureArguments(server.port(), "Pão \"de\" Queijo"));
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));

        QCOMPARE(server.requests().size(), 1);
        QCOMPARE(server.requests().first().target, QByteArray("/datasnap/rest/TServerMethods/KorvelKDSRetornarConfiguracao"));
        // Parsed before comparing, since JSON allows more than one way to escape the same name.
        const auto sent = nlohmann::json::parse(server.requests().first().body.toStdString());
        QCOMPARE(QString::fromStdString(sent.at("DescricaoConfiguracao").get<std::string>()), QString("Pão \"de\" Queijo"));
        const QStringList stored = storedSettings();
        QCOMPARE(stored[2], QString("Pão \"de\" Queijo"));
        // Compared as text and not as parsed JSON: content written out again with other spacing
        // would fail here.
        QCOMPARE(stored[5], QString::fromUtf8(content));
    }

    // The language goes into the store with a save that worked, and with nothing else.
    void languageIsStoredWithTheSave_data()
    {
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("stored");
        // The run passes "es-AR" and the store is expected to hold "es", the language without its
        // region.
        QTest::newRow("saved") << true << QStringLiteral("es");
        QTest::newRow("refused") << false << QString();
    }
    void languageIsStoredWithTheSave()
    {
        QFETCH(bool, accepted);
        QFETCH(QString, stored);
        TestHttpServer server;
        // Code 1 with content is a save that works; code 7 is a refusal, which ends the program
        // with 1.
        server.setDefaultReply(CannedReply::json(accepted ? reply(1, "OK", configurationContent(15)) : reply(7, "Não")));
        const Run run = runKorvelKds(configureArguments(server.port(), "Teste", {"--language", "es-AR"}));
        QCOMPARE(run.exitCode, accepted ? 0 : 1);
        LocalStorageHive store(LocalStorageHive::defaultDirectory());
        QCOMPARE(QCoro::waitFor(store.get(QStringLiteral("idioma"))), stored);
    }

    // A board set up from a shell: the mode and the board's settings go in with a save that worked,
    // and with nothing else.
    void boardIsStoredWithTheSave_data()
    {
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QStringList>("stored"); // modoTela, painelTempoPronto, painelSom, painelPortaWeb, painelEnderecoWeb
        // What the options below turn into: --painel stores "painel" as the mode and --chime off
        // stores "N", while the minutes, the port and the address are stored as typed.
        QTest::newRow("saved") << true << QStringList {"painel", "8", "N", "8090", "192.168.0.50"};
        QTest::newRow("refused") << false << QStringList {"", "", "", "", ""};
    }
    void boardIsStoredWithTheSave()
    {
        QFETCH(bool, accepted);
        QFETCH(QStringList, stored);
        TestHttpServer server;
        server.setDefaultReply(CannedReply::json(accepted ? reply(1, "OK", configurationContent(15)) : reply(7, "Não")));
        const Run run = runKorvelKds(configureArguments(server.port(), "Teste",
            {"--painel", "--ready-minutes", "8", "--chime", "off", "--web-port", "8090", "--web-address", "192.168.0.50"}));
        QCOMPARE(run.exitCode, accepted ? 0 : 1);
        LocalStorageHive store(LocalStorageHive::defaultDirectory());
        QStringList values;
        // Same order as the "stored" column, because the two lists are compared whole.
        for (const char* key : {"modoTela", "painelTempoPronto", "painelSom", "painelPortaWeb", "painelEnderecoWeb"})
            values << QCoro::waitFor(store.get(QString::fromLatin1(key)));
        QCOMPARE(values, stored);
    }

    void failedSaveIsPrintedAndStoresNothing_data()
    {
        QTest::addColumn<QString>("server"); // "sim", "down" or "canned"
        QTest::addColumn<QByteArray>("canned");
        QTest::addColumn<QString>("printed");

        QTest::newRow("configuration the server does not publish")
            << "sim" << QByteArray() << QStringLiteral("Configuração \"Nenhuma\" não encontrada.");
        QTest::newRow("server down") << "down" << QByteArray() << kConnectionMessage;
        // A JSON null as the message is printed as the word "null", not as an empty line.
        QTest::newRow("refusal without a message") << "canned" << reply(0, nullptr) << QStringLiteral("null");
        QTest::newRow("refusal with a message")
            << "canned" << reply(7, "Licença vencida") << QStringLiteral("Licença vencida");
        // Code 1 alone is not enough: without content, or with content that does not parse as in
        // the next row, the save fails with the connection message.
        QTest::newRow("accepted but no content") << "canned" << reply(1, "OK") << kConnectionMessage;
        QTest::newRow("accepted with content that is no configuration")
            << "canned" << reply(1, "OK", "não é json") << kConnectionMessage;
    }

    void failedSaveIsPrintedAndStoresNothing()
    {
        QFETCH(QString, server);
        QFETCH(QByteArray, canned);
        QFETCH(QString, printed);

        // Old values that differ from what the run passes, such as station 8 against 3 and
        // attention 4 against 20, so that even a partial write shows.
        const QStringList before {"10.9.9.9", "5000", "Antiga", "8", "4", QString::fromUtf8(configurationContent(5))};
        storeSettings(before);

        SimProcess sim(QStringLiteral(BACKOFFICE_SIM_EXE));
        TestHttpServer cannedServer;
        quint16 port = 0;
        if (server == QLatin1String("sim")) {
            QVERIFY2(sim.start({}), qPrintable(sim.output()));
            port = sim.port();
        } else if (server == QLatin1String("canned")) {
            cannedServer.setDefaultReply(CannedReply::json(canned));
            port = cannedServer.port();
        } else {
            // A port that was free a moment ago: nobody answers there.
            QTcpServer probe;
            // The probe closes at the end of this block, before the program runs. Were it still
            // listening, the connection would be accepted and left unanswered instead of refused.
            QVERIFY(probe.listen(QHostAddress::LocalHost));
            port = probe.serverPort();
        }

        const Run run = runKorvelKds(configureArguments(port, "Nenhuma", {"--attention", "20"}));
        QCOMPARE(run.exitStatus, QProcess::NormalExit);
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(printed), qPrintable(run.err));

        // As after a failed "Salvar": nothing is written, the attention time neither.
        QCOMPARE(storedSettings(), before);
    }

    void badArgumentsChangeNothing_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("printed");

        QTest::newRow("no server") << QStringList {"--configure", "--port", "1", "--configuration", "A", "--station", "1"}
                                   << "--configure precisa de --server";
        QTest::newRow("letters in the port") << QStringList {"--configure", "--server", "127.0.0.1", "--port", "porta",
            "--configuration", "A", "--station", "1"} << "--port";
        // Everything a save needs is present, so the negative number is the only reason left to
        // refuse it.
        QTest::newRow("negative attention") << QStringList {"--configure", "--server", "127.0.0.1", "--port", "1",
            "--configuration", "A", "--station", "1", "--attention", "-1"} << "--attention";
        // The option and its value are fine in themselves; what is missing is --configure.
        QTest::newRow("setting without --configure") << QStringList {"--station", "4"} << "--station";
        QTest::newRow("unknown option") << QStringList {"--kiosk"} << "kiosk";
    }

    void badArgumentsChangeNothing()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, printed);

        const Run run = runKorvelKds(arguments);
        QCOMPARE(run.exitStatus, QProcess::NormalExit);
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains(printed), qPrintable(run.err));
        QVERIFY2(run.err.contains("--help"), qPrintable(run.err));
        QVERIFY(run.out.isEmpty());
        // init() emptied the store, so six empty texts mean that the refused run wrote none of
        // these settings.
        QCOMPARE(storedSettings(), (QStringList {"", "", "", "", "", ""}));
    }

    void helpAndVersionNeedNoScreen_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("printed");

        // Stops after "1." so that the test holds for any minor version.
        QTest::newRow("--version") << "--version" << "korvel-kds 1.";
        QTest::newRow("--help") << "--help" << "--configuration <NAME>";
    }

    void helpAndVersionNeedNoScreen()
    {
        QFETCH(QString, option);
        QFETCH(QString, printed);

        const Run run = runKorvelKds({option});
        QCOMPARE(run.exitStatus, QProcess::NormalExit);
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.out.contains(printed), qPrintable(run.out));
        QVERIFY(run.err.isEmpty());
    }
};

KDS_TEST_GUILESS_MAIN(TestConfigureCommand)
} // namespace test_configure_command
#include "test_configure_command.moc"
