/*
 * Runs the app with its settings screen against local HTTP servers and checks what a user would
 * see and what the program keeps. A case starts the app fixture, opens the screen, fills fields,
 * taps a button, and then compares the field texts, the notice, the stored values, the HTTP base
 * address and the state of the running display. Saving is asynchronous, so the checks after a tap
 * mostly wait with the QTRY macros before plain comparisons read the settled state. The cases
 * share process-wide environment variables and the settings store, so the store is removed before
 * each run and changed variables are set again on exit.
 */
#include "app/app_bloc.h"
#include "app/modules/home/presenter/board/orders_board.h"
#include "app/modules/configuracoes/presenter/blocs/configuracoes_gerais_bloc.h"
#include "app/shared/components/notice_host.h"
#include "app/shared/custom_dio.h"
#include "app/shared/http_client.h"
#include "app/shared/localstorage/local_storage_hive.h"
#include "framework/modular.h"
#include "support/app_fixture.h"
#include "support/publications.h"
#include "support/test_http_server.h"

#include <QQuickItem>
#include <QScopeGuard>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <nlohmann/json.hpp>

#include <qcoro/qcorotask.h>

#include "support/test_main.h"

namespace test_configuracoes_page {

using testsupport::CannedReply;
using testsupport::TestHttpServer;

namespace {
const QString kConnectionMessage = QStringLiteral(
    "Problema de conexão, verifique sua conexão de internet ou se o servidor está ligado corretamente.");
// Runs parallel to kInputs: the text stored under kKeys[i] is the one shown in kInputs[i]. The
// lists in the data rows use the same order, so a new entry has to go into all of them at the same
// position, and the loops that count to 5 have to grow with it.
const char* const kKeys[] = {"ip", "porta", "descricaoConfiguracao", "locImpId", "tempoPreparoAtencao"};
const char* const kInputs[] = {"ipFieldInput", "portaFieldInput", "descricaoFieldInput", "locImpIdFieldInput",
    "tempoAtencaoFieldInput"};

// The configuration is JSON carried as a string inside the outer JSON, so its quotes get escaped
// by dump() and the receiver has to parse twice. The 15 is the value the successful save later
// expects to find in painelPedidos1().
QByteArray configurationReply()
{
    const std::string content = R"({"PanelPedidos1":{"TempoEntreAtualizacoes":15},"PanelPedidos2":{},"Placar":{}})";
    return QByteArray::fromStdString(
        nlohmann::ordered_json({{"CodigoRetorno", 1}, {"Mensagem", "OK"}, {"ConteudoConfiguracao", content}}).dump());
}

QByteArray configurationReply(int refreshSeconds)
{
    // The inner document is dumped to text first and then embedded as a string. With
    // refreshSeconds 1 it begins {"PanelPedidos1":{"TempoEntreAtualizacoes":1}. The empty sections
    // need an explicit object(), because a bare {} would become null in this library.
    const std::string content = nlohmann::ordered_json({{"PanelPedidos1", {{"TempoEntreAtualizacoes", refreshSeconds}}},
        {"PanelPedidos2", nlohmann::ordered_json::object()}, {"Placar", nlohmann::ordered_json::object()}})
                                    .dump();
    return QByteArray::fromStdString(
        nlohmann::ordered_json({{"CodigoRetorno", 1}, {"Mensagem", "OK"}, {"ConteudoConfiguracao", content}}).dump());
}

const QByteArray kNoOrders = R"({"CodigoRetorno":1,"Pedidos":[]})";

// The stations that the orders requests which reached this server asked for, in order.
QStringList polledStations(const TestHttpServer& server)
{
    // Only the orders requests are kept, so a save request that reached the same server does not
    // count as a poll. A matching request without a LocImpId string makes at() or get() throw
    // instead of being skipped.
    QStringList stations;
    for (const auto& request : server.requests()) {
        if (request.target.endsWith("/korvelkdspedidos"))
            stations << QString::fromStdString(nlohmann::json::parse(request.body.toStdString()).at("LocImpId").get<std::string>());
    }
    return stations;
}

// What the next start would read: the store on disk, opened afresh beside the running one.
QString onDisk(const char* key)
{
    // The running store is flushed before a second one opens the same directory, so that writes
    // still pending there are seen. If the registered storage is another implementation, the cast
    // gives null and this step is skipped.
    if (auto* running = dynamic_cast<LocalStorageHive*>(&Modular::get<ILocalStorage>()))
        running->flush();
    LocalStorageHive disk(LocalStorageHive::defaultDirectory());
    return QCoro::waitFor(disk.get(QString::fromLatin1(key)));
}

using App = testsupport::AppFixture;

// Opens the settings screen from the kitchen display and waits until its fields show the stored texts.
bool openSettings(App& app)
{
    // The order matters: the loading indicator is looked up only once open() has succeeded, as it
    // belongs to the screen that was just opened.
    return app.open(QStringLiteral("/configuracoes"), "tempoAtencaoFieldInput") && !app.find("loadingIndicator")->isVisible();
}
} // namespace

// Qt Test runs each private slot as a case, and a slot with a matching _data slot once per row.
// init() therefore also runs before every row, which keeps one row's stored settings out of the
// next.
class TestConfiguracoesPage final : public QObject {
    Q_OBJECT

private slots:
    // The style has to be chosen before any Qt Quick Controls are loaded, so this is done once,
    // ahead of the first case.
    void initTestCase() { QQuickStyle::setStyle(QStringLiteral("Material")); }

    // Every case starts on a first run: no settings store at all.
    void init() { QVERIFY(testsupport::AppFixture::removeStore()); }

    void fieldsShowStoredTextsOrTheirDefaults_data()
    {
        QTest::addColumn<QStringList>("stored"); // null entries: nothing written
        QTest::addColumn<QByteArray>("defaultIp"); // KDS_DEFAULT_IP for this row
        QTest::addColumn<QStringList>("shown");

        const QStringList nothing {QString(), QString(), QString(), QString(), QString()};
        QTest::newRow("empty store") << nothing << QByteArray("127.0.0.1")
                                     << QStringList {"127.0.0.1", "50203", "Teste", "1", "0"};
        // An empty defaultIp makes the test unset the variable, so the address expected here comes
        // from the program itself.
        QTest::newRow("empty store, built-in default address")
            << nothing << QByteArray() << QStringList {"192.168.0.1", "50203", "Teste", "1", "0"};
        // A stored empty text counts the same as a missing one: both show the default.
        QTest::newRow("empty texts show their defaults")
            << QStringList {"", "", "", "", ""} << QByteArray("127.0.0.1")
            << QStringList {"127.0.0.1", "50203", "Teste", "1", "0"};
        // Stored texts are shown without trimming or validation: the trailing space, the port that
        // is no number, the leading zero and the negative time all come back unchanged.
        QTest::newRow("stored texts as they are")
            << QStringList {"10.1.1.9 ", "porta", "Cozinha \"Quente\"", "07", "-3"} << QByteArray("127.0.0.1")
            << QStringList {"10.1.1.9 ", "porta", "Cozinha \"Quente\"", "07", "-3"};
        QTest::newRow("some stored, some empty") << QStringList {"", "8080", QString(), "2", ""} << QByteArray("127.0.0.1")
                                                 << QStringList {"127.0.0.1", "8080", "Teste", "2", "0"};
    }

    void fieldsShowStoredTextsOrTheirDefaults()
    {
        QFETCH(QStringList, stored);
        QFETCH(QByteArray, defaultIp);
        QFETCH(QStringList, shown);

        const QByteArray saved = qgetenv("KDS_DEFAULT_IP");
        if (defaultIp.isEmpty())
            qunsetenv("KDS_DEFAULT_IP");
        else
            qputenv("KDS_DEFAULT_IP", defaultIp);
        // A failed check returns from the function at once, so the guard is what resets the
        // variable on every way out. It is declared before the app, so the app is destroyed first
        // and sees the row's value for its whole life.
        auto restore = qScopeGuard([&] { qputenv("KDS_DEFAULT_IP", saved); });

        App app;
        QVERIFY(app.start());
        // The values are written before the screen opens, because the fields are filled from the
        // store on opening.
        for (int i = 0; i < 5; ++i)
            app.store(kKeys[i], stored[i]);
        QVERIFY(openSettings(app));
        for (int i = 0; i < 5; ++i)
            QCOMPARE(app.textOf(kInputs[i]), shown[i]);
        // Showing a default writes nothing.
        for (int i = 0; i < 5; ++i)
            QCOMPARE(app.stored(kKeys[i]), stored[i].isNull() ? QString("") : stored[i]);
    }

    void savedSettingsCloseTheScreenAndRedirectTheDisplay()
    {
        // Declared before the app and so destroyed after it, which keeps the server reachable for
        // as long as the app may send requests.
        TestHttpServer server;
        server.setDefaultReply(CannedReply::json(configurationReply()));
        App app;
        QVERIFY(app.start());
        QVERIFY(openSettings(app));
        NoticeHost* notices = app.notices();
        QVERIFY(notices);
        // The spy and the publication recorder are attached before the save, so that nothing the
        // save triggers is missed and the counts of 1 below are exact.
        QSignalSpy shown(notices, &NoticeHost::shown);
        auto& appBloc = Modular::get<AppBloc>();
        testsupport::Publications<PainelPedidos> republished(appBloc.painelPedidos1Stream());

        const QString porta = QString::number(server.port());
        // Typed through the keyboard, as a cook would.
        QQuickItem* portaInput = app.find("portaFieldInput");
        // Key events go to the window, which passes them to the item with active focus, so the
        // focus must have arrived before typing. Selecting everything first makes the first digit
        // replace the port already shown instead of being added to it.
        portaInput->forceActiveFocus();
        QTRY_VERIFY(portaInput->hasActiveFocus());
        QTest::keySequence(portaInput->window(), QKeySequence::SelectAll);
        for (const QChar c : porta)
            QTest::keyClick(portaInput->window(), c.toLatin1());
        QCOMPARE(app.textOf("portaFieldInput"), porta);
        app.setText("ipFieldInput", QStringLiteral("127.0.0.1"));
        app.setText("descricaoFieldInput", QStringLiteral("Pão \"de\" Queijo"));
        app.setText("locImpIdFieldInput", QStringLiteral("4"));
        app.setText("tempoAtencaoFieldInput", QStringLiteral("12"));

        QVERIFY(app.tap("salvarButton"));
        QTRY_COMPARE(app.path(), QString("/home/"));
        QTRY_COMPARE(shown.count(), 1);
        QCOMPARE(notices->text(), QString("Sucesso ao salvar!"));
        QCOMPARE(notices->kind(), NoticeHost::Kind::Success);
        // Line breaks in the displayed text are turned into spaces, so the comparison does not
        // depend on where the notice wraps.
        QCOMPARE(app.find("noticeText")->property("text").toString().replace(QLatin1Char('\n'), QLatin1Char(' ')), QString("Sucesso ao salvar!"));

        QCOMPARE(server.requests().size(), 1);
        const auto sent = nlohmann::json::parse(server.requests().first().body.toStdString());
        // The quotes and the accented letter check that the description survives JSON escaping and
        // UTF-8 encoding on its way to the server.
        QCOMPARE(QString::fromStdString(sent.at("DescricaoConfiguracao").get<std::string>()), QString("Pão \"de\" Queijo"));
        QCOMPARE(app.stored("ip"), QString("127.0.0.1"));
        QCOMPARE(app.stored("porta"), porta);
        QCOMPARE(app.stored("descricaoConfiguracao"), QString("Pão \"de\" Queijo"));
        QCOMPARE(app.stored("locImpId"), QString("4"));
        QCOMPARE(app.stored("tempoPreparoAtencao"), QString("12"));
        QVERIFY(!app.stored("conteudoConfiguracao").isEmpty());
        // The running display follows: new configuration at once, new server address.
        QCOMPARE(republished.count(), 1);
        QCOMPARE(appBloc.painelPedidos1().tempoEntreAtualizacoes, std::optional<std::int64_t>(15));
        QTRY_COMPARE(Modular::get<HttpClient>().baseUrl(),
            QStringLiteral("http://127.0.0.1:%1/datasnap/rest/TServerMethods").arg(porta));
        // The screen's module must be gone before the next opening, otherwise the fields could
        // show leftovers of this visit rather than what the store holds.
        QTRY_VERIFY(!app.modular().isStarted(QStringLiteral("/configuracoes")));

        // The next opening starts from what was saved.
        QVERIFY(openSettings(app));
        QCOMPARE(app.textOf("portaFieldInput"), porta);
        QCOMPARE(app.textOf("descricaoFieldInput"), QString("Pão \"de\" Queijo"));
        QCOMPARE(app.textOf("locImpIdFieldInput"), QString("4"));
        QCOMPARE(app.textOf("tempoAtencaoFieldInput"), QString("12"));
    }

    // The seconds a finish can be taken back are this display's own setting: shown with their
    // default, saved with the rest, and the running display's window follows at once.
    void undoSecondsAreSavedAndFollowed()
    {
        // Without the variable the default of 5 seconds applies. The guard sets it to 0 again for
        // the cases that follow, even when a check here fails.
        qunsetenv("KDS_UNDO_SECONDS");
        const auto suiteValue = qScopeGuard([] { qputenv("KDS_UNDO_SECONDS", "0"); });
        TestHttpServer server;
        server.setDefaultReply(CannedReply::json(configurationReply()));
        App app;
        QVERIFY(app.start());
        QVERIFY(openSettings(app));
        QCOMPARE(app.textOf("segundosDesfazerFieldInput"), QString("5"));
        // The field holds seconds and the window milliseconds: 5 shown means 5000 here, and the 8
        // typed below becomes 8000.
        QTRY_COMPARE(Modular::get<OrdersBoard>().undoWindow().window(), std::chrono::milliseconds(5000));
        app.setText("ipFieldInput", QStringLiteral("127.0.0.1"));
        app.setText("portaFieldInput", QString::number(server.port()));
        app.setText("segundosDesfazerFieldInput", QStringLiteral("8"));
        QVERIFY(app.tap("salvarButton"));
        QTRY_COMPARE(app.path(), QString("/home/"));
        QCOMPARE(app.stored("segundosDesfazer"), QString("8"));
        QTRY_COMPARE(Modular::get<OrdersBoard>().undoWindow().window(), std::chrono::milliseconds(8000));
    }

    void failedSaveKeepsTheScreenAndShowsWhy_data()
    {
        QTest::addColumn<QByteArray>("reply"); // empty: nothing listens on the port
        QTest::addColumn<QString>("notice");
        QTest::newRow("server unreachable") << QByteArray() << kConnectionMessage;
        // The server's message has to reach the notice character for character, tags included.
        QTest::newRow("server refuses with a message")
            << QByteArray(R"({"CodigoRetorno":0,"Mensagem":"Configuração <b>Teste</b> não encontrada"})")
            << QString("Configuração <b>Teste</b> não encontrada");
        // A refusal without Mensagem shows the literal word null, and this row pins that text.
        QTest::newRow("server refuses without a message") << QByteArray(R"({"CodigoRetorno":0})") << QString("null");
        // The return code reports success but the content does not parse. This must end like an
        // unreachable server: same message, nothing stored.
        QTest::newRow("configuration that cannot be read")
            << QByteArray(R"({"CodigoRetorno":1,"ConteudoConfiguracao":"nao e json"})") << kConnectionMessage;
    }

    void failedSaveKeepsTheScreenAndShowsWhy()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, notice);
        TestHttpServer server;
        server.setDefaultReply(CannedReply::json(reply));
        // For the empty reply the app is pointed at a port that refuses connections, and the
        // server created above is left unused.
        const QString porta = reply.isEmpty() ? QString::number(testsupport::refusingPort()) : QString::number(server.port());

        App app;
        QVERIFY(app.start());
        // An earlier value of 4 makes an unwanted write of the typed 7 visible. The other keys
        // stay unwritten and are expected empty afterwards.
        app.store("tempoPreparoAtencao", QStringLiteral("4"));
        QVERIFY(openSettings(app));
        QSignalSpy shown(app.notices(), &NoticeHost::shown);
        app.setText("ipFieldInput", QStringLiteral("127.0.0.1"));
        app.setText("portaFieldInput", porta);
        app.setText("locImpIdFieldInput", QStringLiteral("9"));
        app.setText("tempoAtencaoFieldInput", QStringLiteral("7"));

        QVERIFY(app.tap("salvarButton"));
        QTRY_COMPARE(shown.count(), 1);
        QCOMPARE(app.notices()->kind(), NoticeHost::Kind::Error);
        QCOMPARE(app.notices()->text(), notice);
        QCOMPARE(app.notices()->durationMs(), 3000);
        QCOMPARE(app.find("noticeText")->property("text").toString().replace(QLatin1Char('\n'), QLatin1Char(' ')), notice);

        // The status goes back to idle, so the notice is not raised again, and Salvar is usable.
        auto& bloc = Modular::get<ConfiguracoesGeraisBloc>();
        QTRY_COMPARE(bloc.statusStream().value()->status(), ResponseState::Status::NON);
        QVERIFY(app.find("salvarButton")->isVisible());
        // Counted again after the status has returned to idle, since a second notice would have
        // been raised on that change.
        QCOMPARE(shown.count(), 1);

        QCOMPARE(app.path(), QString("/configuracoes"));
        QCOMPARE(app.textOf("ipFieldInput"), QString("127.0.0.1"));
        QCOMPARE(app.textOf("portaFieldInput"), porta);
        QCOMPARE(app.textOf("locImpIdFieldInput"), QString("9"));
        QCOMPARE(app.textOf("tempoAtencaoFieldInput"), QString("7"));
        // Nothing has been stored, the attention time neither: not for this run, not for the next.
        QCOMPARE(app.stored("tempoPreparoAtencao"), QString("4"));
        QCOMPARE(onDisk("tempoPreparoAtencao"), QString("4"));
        for (const char* key : {"ip", "porta", "descricaoConfiguracao", "locImpId", "conteudoConfiguracao"}) {
            // A null QString compares equal to an empty one, so this accepts a missing key as well
            // as an empty text.
            QCOMPARE(app.stored(key), QString());
            QCOMPARE(onDisk(key), QString());
        }
        // The client must still use the address it had before, not the port typed for the failed
        // save.
        QCOMPARE(Modular::get<HttpClient>().baseUrl(), QString("http://127.0.0.1:50001/datasnap/rest/TServerMethods"));
    }

    void saveCellWaitsWhileTheRequestRuns()
    {
        TestHttpServer server;
        // The request is accepted but left unanswered, which holds the screen in its saving state
        // until answerSilent() is called.
        server.setDefaultReply(CannedReply::silence());
        App app;
        QVERIFY(app.start());
        QVERIFY(openSettings(app));
        app.setText("ipFieldInput", QStringLiteral("127.0.0.1"));
        app.setText("portaFieldInput", QString::number(server.port()));
        QVERIFY(!app.find("savingIndicator")->isVisible());

        QVERIFY(app.tap("salvarButton"));
        QTRY_VERIFY(app.find("savingIndicator")->isVisible());
        QVERIFY(!app.find("salvarButton")->isVisible());
        // The request must have arrived before it can be answered below.
        QTRY_COMPARE(server.requests().size(), 1);
        // "Cancelar" stays usable meanwhile; here the server answers first.
        QVERIFY(app.find("cancelarButton")->isVisible());

        // A refusal is used because it leaves the screen open, so the button can be seen coming
        // back. A success would close the screen.
        server.answerSilent(CannedReply::json(R"({"CodigoRetorno":0,"Mensagem":"nao"})"));
        QTRY_VERIFY(app.find("salvarButton")->isVisible());
        QVERIFY(!app.find("savingIndicator")->isVisible());
        QCOMPARE(server.requests().size(), 1);
    }

    // However the screen ends while the server thinks, a save that reached the store is applied
    // whole: the display's next poll goes to the new server, for the new station.
    void saveOutlivesTheScreen_data()
    {
        QTest::addColumn<QByteArray>("ending"); // the button that ends the screen mid-save; empty: none
        QTest::newRow("Cancelar") << QByteArray("cancelarButton");
        QTest::newRow("back arrow") << QByteArray("backButton");
        QTest::newRow("screen open until the answer") << QByteArray();
    }

    void saveOutlivesTheScreen()
    {
        QFETCH(QByteArray, ending);
        TestHttpServer oldServer;
        oldServer.setDefaultReply(CannedReply::json(kNoOrders));
        TestHttpServer newServer;
        // The queued silence takes the first request, which is the save. Later requests get the
        // default reply, an empty order list, so polls on this server succeed.
        newServer.enqueue(CannedReply::silence());
        newServer.setDefaultReply(CannedReply::json(kNoOrders));

        App app;
        QVERIFY(app.start());
        app.store("ip", QStringLiteral("127.0.0.1"));
        app.store("porta", QString::number(oldServer.port()));
        app.store("locImpId", QStringLiteral("1"));
        // The address was stored after the app had started, so the client is told to load it
        // again. Only then does the display poll the old server, as the case requires.
        QCoro::waitFor(Modular::get<CustomDio>().loadBaseUrl());
        const QString newBaseUrl = QStringLiteral("http://127.0.0.1:%1/datasnap/rest/TServerMethods").arg(newServer.port());

        QVERIFY(openSettings(app));
        app.setText("portaFieldInput", QString::number(newServer.port()));
        app.setText("locImpIdFieldInput", QStringLiteral("7"));
        QVERIFY(app.tap("salvarButton"));
        // The screen may be ended only after the save has reached the server, as this case is
        // about a request already under way.
        QTRY_COMPARE(newServer.requests().size(), 1);
        if (!ending.isEmpty()) {
            QVERIFY(app.tap(ending.constData()));
            // Waiting for the module to stop makes sure the answer arrives when the screen no
            // longer exists.
            QTRY_VERIFY(!app.modular().isStarted(QStringLiteral("/configuracoes")));
        }

        // A configuration that polls every second, so the next poll comes soon.
        newServer.answerSilent(CannedReply::json(configurationReply(1)));
        QTRY_COMPARE(app.path(), QString("/home/"));
        // The limit is raised above the default five seconds of the QTRY macros, because the new
        // polling interval has to take effect before a poll can arrive.
        QTRY_VERIFY_WITH_TIMEOUT(!polledStations(newServer).isEmpty(), 10000);
        // The very first poll on the new server must already carry station 7. A 1 here would mean
        // that the address changed before the station did.
        QCOMPARE(polledStations(newServer).first(), QString("7"));
        QCOMPARE(Modular::get<HttpClient>().baseUrl(), newBaseUrl);
        // The old server never heard of the new station.
        QVERIFY2(!polledStations(oldServer).contains("7"), qPrintable(polledStations(oldServer).join(',')));
        QCOMPARE(onDisk("porta"), QString::number(newServer.port()));
        QCOMPARE(onDisk("locImpId"), QString("7"));
    }

    void leavingWritesNothing_data()
    {
        QTest::addColumn<QByteArray>("button");
        QTest::newRow("Cancelar") << QByteArray("cancelarButton");
        QTest::newRow("back arrow") << QByteArray("backButton");
    }

    void leavingWritesNothing()
    {
        QFETCH(QByteArray, button);
        App app;
        QVERIFY(app.start());
        QVERIFY(openSettings(app));
        // Every field gets a text that differs from its default, so a write to any of the keys
        // would show up below.
        for (const char* input : kInputs)
            app.setText(input, QStringLiteral("mudado"));
        // Something took the display out of full screen meanwhile; leaving settings asks for it again.
        app.window()->setVisibility(QWindow::Windowed);
        // Confirms the window has really left full screen, so that the later full screen state can
        // be credited to leaving the settings.
        QCOMPARE(app.window()->visibility(), QWindow::Windowed);
        QVERIFY(app.tap(button.constData()));
        QTRY_COMPARE(app.path(), QString("/home/"));
        QTRY_VERIFY(!app.modular().isStarted(QStringLiteral("/configuracoes")));
        QTRY_COMPARE(app.window()->visibility(), QWindow::FullScreen);
        for (const char* key : kKeys)
            QCOMPARE(app.stored(key), QString());
        QCOMPARE(app.notices()->showing(), false);
    }
};

KDS_TEST_MAIN(TestConfiguracoesPage)
} // namespace test_configuracoes_page
#include "test_configuracoes_page.moc"
