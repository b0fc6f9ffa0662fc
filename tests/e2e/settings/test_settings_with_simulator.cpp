// The settings screen against the back-office simulator: a named configuration reaches the running
// display, an unknown one is refused with the server's own words.
#include "backoffice_sim.h"
#include "sim_configurations.h"

#include "app/app_bloc.h"
#include "app/shared/components/notice_host.h"
#include "app/shared/http_client.h"
#include "framework/modular.h"
#include "support/app_fixture.h"

#include <QQuickItem>
#include <QQuickStyle>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "support/test_main.h"

namespace test_settings_with_simulator {

using testsupport::AppFixture;

// Each test starts its own simulator and its own app, types into the settings fields, taps save
// and then waits for the outcome, because the save answers asynchronously. The simulator is
// created before the app, so it is destroyed after it and the server stays up as long as the
// display runs. The NoticeHost spy is always attached before the tap, so a quick notice is counted
// too. With the store removed before each test, whatever stored() returns comes from that test's
// own save.
class TestSettingsWithSimulator final : public QObject {
    Q_OBJECT

private:
    static bool openSettings(AppFixture& app)
    {
        return app.open(QStringLiteral("/configuracoes"), "tempoAtencaoFieldInput");
    }

    // Only types, the caller still has to tap save. Everything except the port and the description
    // is fixed and valid, so the description alone decides between success and refusal. The
    // odd-text test fills the fields itself because it also varies the port and the attention
    // time.
    static void fill(AppFixture& app, quint16 port, const QString& descricao)
    {
        app.setText("ipFieldInput", QStringLiteral("127.0.0.1"));
        app.setText("portaFieldInput", QString::number(port));
        app.setText("descricaoFieldInput", descricao);
        app.setText("locImpIdFieldInput", QStringLiteral("2"));
        app.setText("tempoAtencaoFieldInput", QStringLiteral("6"));
    }

    // The back office on a free loopback port, with no orders arriving by themselves.
    static std::unique_ptr<sim::BackofficeSim> startSimulator()
    {
        sim::SimOptions options;
        // Port 0 lets the system pick the port, so the real number is known only after start() and
        // is read from ports().front().
        options.ports = {0};
        options.orderRate = 0;
        auto simulator = std::make_unique<sim::BackofficeSim>(options, [](const std::string&) {});
        QString error;
        // QVERIFY expands to a plain return and cannot be used in a function that returns a value.
        // The failure is therefore logged and passed on as nullptr, which callers must check
        // before dereferencing.
        if (!simulator->start(&error)) {
            qWarning("simulator: %s", qPrintable(error));
            return nullptr;
        }
        return simulator;
    }

private slots:
    // Qt Quick Controls needs its style chosen before any QML that imports the controls is loaded,
    // so this comes ahead of the first AppFixture.
    void initTestCase() { QQuickStyle::setStyle(QStringLiteral("Material")); }
    // Runs before every test function and every data row. A configuration left by an earlier save
    // would otherwise break the checks that nothing was stored.
    void init() { QVERIFY(AppFixture::removeStore()); }

    void namedConfigurationReachesTheRunningDisplay()
    {
        const auto started = startSimulator();
        QVERIFY(started);
        sim::BackofficeSim& simulator = *started;
        const quint16 port = simulator.ports().front();

        AppFixture app;
        QVERIFY(app.start());
        QVERIFY(openSettings(app));
        QSignalSpy shown(app.notices(), &NoticeHost::shown);
        fill(app, port, QStringLiteral("Cozinha"));
        QVERIFY(app.tap("salvarButton"));

        // Leaving the settings page is the first sign of a successful save. The ten seconds leave
        // room for the round trip to the simulator.
        QTRY_COMPARE_WITH_TIMEOUT(app.path(), QString("/home/"), 10000);
        QTRY_COMPARE(shown.count(), 1);
        QCOMPARE(app.notices()->text(), QString("Sucesso ao salvar!"));
        auto& appBloc = Modular::get<AppBloc>();
        // Read from the live AppBloc, so the configuration must have been applied in memory and
        // not merely written to the store. Comparing with a filled optional makes a missing value
        // fail as well.
        QCOMPARE(appBloc.painelPedidos1().qtdColunasPanelPedidos, std::optional<std::int64_t>(3));
        QVERIFY(appBloc.placar());
        QCOMPARE(appBloc.placar()->usarPlacar, std::optional<QString>("N"));
        const auto published = sim::configurationText("Cozinha");
        QVERIFY(published);
        // The whole text is compared, so the configuration has to be stored exactly as published;
        // parsing and writing it out again with other spacing would fail.
        QCOMPARE(app.stored("conteudoConfiguracao"), QString::fromStdString(*published));
        QCOMPARE(app.stored("locImpId"), QString("2"));
        QTRY_COMPARE(Modular::get<HttpClient>().baseUrl(),
            QStringLiteral("http://127.0.0.1:%1/datasnap/rest/TServerMethods").arg(port));
    }

    void unknownConfigurationIsRefusedWithTheServersMessage()
    {
        const auto started = startSimulator();
        QVERIFY(started);
        sim::BackofficeSim& simulator = *started;

        AppFixture app;
        QVERIFY(app.start());
        QVERIFY(openSettings(app));
        QSignalSpy shown(app.notices(), &NoticeHost::shown);
        fill(app, simulator.ports().front(), QStringLiteral("Inexistente"));
        QVERIFY(app.tap("salvarButton"));

        // A refusal does not change the path, so the notice is the only event to wait for. The
        // path and store checks below mean something only once it has arrived.
        QTRY_COMPARE_WITH_TIMEOUT(shown.count(), 1, 10000);
        QCOMPARE(app.notices()->kind(), NoticeHost::Kind::Error);
        QCOMPARE(app.notices()->text(), QString("Configuração \"Inexistente\" não encontrada."));
        QCOMPARE(app.path(), QString("/configuracoes"));
        // A refused save writes nothing, the attention time neither.
        QCOMPARE(app.stored("tempoPreparoAtencao"), QString());
        QCOMPARE(app.stored("ip"), QString());
        QCOMPARE(app.stored("conteudoConfiguracao"), QString());
    }

    // Odd texts typed into the fields reach the server as typed (or never leave the machine) and
    // end as the documented refusal, drawn as plain text; nothing is stored.
    void oddTextsEndAsARefusal_data()
    {
        // An empty porta stands for the simulator's real port, which does not exist yet when the
        // rows are built.
        QTest::addColumn<QString>("porta");
        QTest::addColumn<QString>("descricao");
        QTest::addColumn<QString>("tempoAtencao");
        QTest::addColumn<QString>("notice");
        const QString connection = QStringLiteral(
            "Problema de conexão, verifique sua conexão de internet ou se o servidor está ligado corretamente.");
        const QString quotesAndMarkup = QStringLiteral("<b>Cozinha</b> \"quente\" \\ <img src=http://example.com/x.png>");
        // The e and its combining accent are two code points. Normalising them into one character
        // anywhere on the way would change the text and fail the comparison.
        const QString emojiAndScripts = QStringLiteral("Pizza 🍕 שלום e\u0301 \t tab");
        const QString longText = QString(5000, QChar(u'x'));
        QTest::newRow("markup and quotes") << "" << quotesAndMarkup << "5"
                                           << QStringLiteral("Configuração \"%1\" não encontrada.").arg(quotesAndMarkup);
        QTest::newRow("emoji, right-to-left, combining, control") << "" << emojiAndScripts << "🍕"
                                           << QStringLiteral("Configuração \"%1\" não encontrada.").arg(emojiAndScripts);
        // The attention time has twenty digits, beyond the 64-bit limit of about 9.2e18, yet the
        // expected notice is still the one about the description.
        QTest::newRow("five thousand characters") << "" << longText << "99999999999999999999"
                                           << QStringLiteral("Configuração \"%1\" não encontrada.").arg(longText);
        QTest::newRow("port that is no number") << "50x" << "Teste" << "1" << connection;
        // Ports end at 65535, so 70000 cannot be connected to and the connection notice is
        // expected in place of a server message.
        QTest::newRow("port out of range") << "70000" << "Teste" << "1" << connection;
    }
    void oddTextsEndAsARefusal()
    {
        QFETCH(QString, porta);
        QFETCH(QString, descricao);
        QFETCH(QString, tempoAtencao);
        QFETCH(QString, notice);
        const auto started = startSimulator();
        QVERIFY(started);
        sim::BackofficeSim& simulator = *started;

        AppFixture app;
        QVERIFY(app.start());
        QVERIFY(openSettings(app));
        QSignalSpy shown(app.notices(), &NoticeHost::shown);
        app.setText("ipFieldInput", QStringLiteral("127.0.0.1"));
        app.setText("portaFieldInput", porta.isEmpty() ? QString::number(simulator.ports().front()) : porta);
        app.setText("descricaoFieldInput", descricao);
        app.setText("locImpIdFieldInput", QStringLiteral("1"));
        app.setText("tempoAtencaoFieldInput", tempoAtencao);
        QVERIFY(app.tap("salvarButton"));

        QTRY_COMPARE_WITH_TIMEOUT(shown.count(), 1, 10000);
        QCOMPARE(app.notices()->kind(), NoticeHost::Kind::Error);
        QCOMPARE(app.notices()->text(), notice);
        QQuickItem* drawn = app.find("noticeText");
        QVERIFY(drawn);
        // A Text item's default format detects markup by itself. The first row's tags would then
        // be rendered and its img treated as a picture to load.
        QCOMPARE(drawn->property("textFormat").toInt(), int(Qt::PlainText));
        QCOMPARE(app.path(), QString("/configuracoes"));
        QCOMPARE(app.stored("tempoPreparoAtencao"), QString());
        QCOMPARE(app.stored("descricaoConfiguracao"), QString());
        QCOMPARE(app.stored("conteudoConfiguracao"), QString());
        // The typed texts stay in the fields for the next try.
        QCOMPARE(app.textOf("descricaoFieldInput"), descricao);
    }
};

KDS_TEST_MAIN(TestSettingsWithSimulator)
} // namespace test_settings_with_simulator
#include "test_settings_with_simulator.moc"
