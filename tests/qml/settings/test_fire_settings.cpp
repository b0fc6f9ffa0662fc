// The settings screen's firing group: the switch and a single station's sibling stations, kept
// with the other settings; a sibling list that cannot be right is refused with a clear message
// and nothing is saved.
#include "app/shared/components/notice_host.h"
#include "support/app_fixture.h"
#include "support/test_http_server.h"

#include <QQuickItem>
#include <QQuickStyle>
#include <QSignalSpy>
#include <QTest>

#include <nlohmann/json.hpp>

#include "support/test_main.h"

namespace test_fire_settings {

using testsupport::CannedReply;
using testsupport::TestHttpServer;
using App = testsupport::AppFixture;

namespace {
// The configuration travels as JSON text inside a string field, so it is encoded twice: dump()
// escapes the quotes of content, and ConteudoConfiguracao arrives as a string, not as an object.
QByteArray configurationReply()
{
    const std::string content = R"({"PanelPedidos1":{"TempoEntreAtualizacoes":15},"PanelPedidos2":{},"Placar":{}})";
    return QByteArray::fromStdString(
        nlohmann::ordered_json({{"CodigoRetorno", 1}, {"Mensagem", "OK"}, {"ConteudoConfiguracao", content}}).dump());
}

// open() waits for the field named here, but the loading indicator is looked at just once, right
// after. It must already be hidden then, or the caller's QVERIFY fails.
bool openSettings(App& app)
{
    return app.open(QStringLiteral("/configuracoes"), "tempoAtencaoFieldInput") && !app.find("loadingIndicator")->isVisible();
}

// Fills in the fields a save needs, with the address of the test's own server. Call it after
// openSettings(), since the inputs belong to that screen; nothing is kept until salvarButton is
// tapped. The station is typed as text, so a list such as "1,2" fits too.
void typeSettings(App& app, const TestHttpServer& server, const QString& station)
{
    app.setText("ipFieldInput", QStringLiteral("127.0.0.1"));
    app.setText("portaFieldInput", QString::number(server.port()));
    app.setText("locImpIdFieldInput", station);
}
} // namespace

class TestFireSettings final : public QObject {
    Q_OBJECT

private slots:
    // Qt Quick Controls takes its style before the first control is loaded, so it is set once
    // here, ahead of the first window.
    void initTestCase() { QQuickStyle::setStyle(QStringLiteral("Material")); }
    // Qt Test calls init() before each data row as well as each plain test. The refusal tests
    // depend on it: an empty stored value shows that nothing was saved only because the store was
    // empty at the start.
    void init() { QVERIFY(App::removeStore()); }

    // Off on a first run, the siblings' field hidden; switched on with siblings, both are kept
    // and shown again at the next opening.
    void switchAndSiblingsAreKept()
    {
        TestHttpServer server;
        // The default reply answers whatever the save asks, with CodigoRetorno 1, so here the
        // server accepts the siblings.
        server.setDefaultReply(CannedReply::json(configurationReply()));
        App app;
        QVERIFY(app.start());
        QVERIFY(openSettings(app));
        QQuickItem* fireSwitch = app.find("fireSwitch");
        QVERIFY(fireSwitch);
        QCOMPARE(fireSwitch->property("checked").toBool(), false);
        QVERIFY(!app.find("siblingsField")->isVisible());

        typeSettings(app, server, QStringLiteral("3"));
        QVERIFY(app.tap("fireSwitch"));
        QTRY_VERIFY(app.find("siblingsField")->isVisible());
        // Split at the commas this gives " 2", " 5", an empty entry and "2 ". Spaces are trimmed,
        // the empty entry and the repeated 2 are dropped, and "2,5" is what gets stored.
        app.setText("siblingsFieldInput", QStringLiteral(" 2, 5,,2 "));
        QVERIFY(app.tap("salvarButton"));
        // Saving runs on after the tap. The move to /home/ marks its end, so the stored values are
        // read after this wait.
        QTRY_COMPARE(app.path(), QString("/home/"));
        QCOMPARE(app.stored("dispararPorPreparo"), QString("S"));
        QCOMPARE(app.stored("estacoesIrmas"), QString("2,5"));
        QCOMPARE(app.stored("locImpId"), QString("3"));

        QVERIFY(openSettings(app));
        QCOMPARE(app.find("fireSwitch")->property("checked").toBool(), true);
        // The field comes back with the tidied list, not with the text as it was typed.
        QCOMPARE(app.textOf("siblingsFieldInput"), QString("2,5"));
        // Switched off again: kept off.
        QVERIFY(app.tap("fireSwitch"));
        QVERIFY(app.tap("salvarButton"));
        QTRY_COMPARE(app.path(), QString("/home/"));
        // Off is kept as an empty value, not as "N", so it reads the same as on a first run.
        QCOMPARE(app.stored("dispararPorPreparo"), QString());
    }

    void refusedSiblings_data()
    {
        QTest::addColumn<QString>("station");
        QTest::addColumn<QString>("siblings");
        QTest::addColumn<QString>("notice");
        // The 2 is acceptable and the 4 is not, so one bad entry refuses the whole list, and the
        // notice names that entry.
        QTest::newRow("this station itself") << "4" << "2,4" << "A estação irmã 4 é a estação desta tela";
        // The station field may hold several stations. A sibling is compared with each of them, so
        // 2 is refused although it is the second in "1,2".
        QTest::newRow("one of an expo's own stations") << "1,2" << "2" << "A estação irmã 2 é a estação desta tela";
        QTest::newRow("not a number") << "4" << "2,grill"
                                      << "Estação irmã inválida: \"grill\" (use os números das estações, separados por vírgula)";
        // -3 would pass as an integer, yet it gets the same message as text that is no number.
        QTest::newRow("a negative id") << "4" << "-3"
                                       << "Estação irmã inválida: \"-3\" (use os números das estações, separados por vírgula)";
    }
    void refusedSiblings()
    {
        QFETCH(QString, station);
        QFETCH(QString, siblings);
        QFETCH(QString, notice);
        TestHttpServer server;
        server.setDefaultReply(CannedReply::json(configurationReply()));
        App app;
        QVERIFY(app.start());
        QVERIFY(openSettings(app));
        // A spy counts from the moment it is made, so it has to exist before the tap that raises
        // the notice.
        QSignalSpy shown(app.notices(), &NoticeHost::shown);
        typeSettings(app, server, station);
        QVERIFY(app.tap("fireSwitch"));
        QTRY_VERIFY(app.find("siblingsField")->isVisible());
        app.setText("siblingsFieldInput", siblings);
        QVERIFY(app.tap("salvarButton"));
        QTRY_COMPARE(shown.count(), 1);
        QCOMPARE(app.notices()->kind(), NoticeHost::Kind::Error);
        QCOMPARE(app.notices()->text(), notice);
        // Nothing saved, nothing asked of the server; the screen stays with what was typed.
        QCOMPARE(app.path(), QString("/configuracoes"));
        // The server would have accepted these stations, so the refusal comes from the screen's
        // own check, made before the first request.
        QCOMPARE(server.requests().size(), 0);
        // Address, port and station were fine by themselves, but they must stay unsaved too: the
        // save keeps everything or nothing.
        for (const char* key : {"ip", "porta", "locImpId", "dispararPorPreparo", "estacoesIrmas"})
            QCOMPARE(app.stored(key), QString());
        // A refused list is left untouched, so "2,grill" can be corrected in place.
        QCOMPARE(app.textOf("siblingsFieldInput"), siblings);
    }

    // A sibling the back office does not know (it refuses its orders), or a back office that cannot
    // be asked: refused before anything is saved.
    void siblingTheBackOfficeDoesNotKnow_data()
    {
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<QString>("notice");
        // The quoted station and the words after the colon are the server's own Mensagem, passed
        // on within the notice.
        QTest::newRow("unknown station")
            << true << "Estação irmã 9 recusada pelo servidor: Local de impressão \"9\" não encontrado.";
        QTest::newRow("back office not answering") << false << "A estação irmã 9 não pôde ser conferida no servidor";
    }
    void siblingTheBackOfficeDoesNotKnow()
    {
        QFETCH(bool, reachable);
        QFETCH(QString, notice);
        TestHttpServer server;
        // CodigoRetorno 0 is the refusal; Mensagem carries the reason that the first row expects
        // to read.
        server.setDefaultReply(CannedReply::json(QByteArray::fromStdString(
            nlohmann::json({{"CodigoRetorno", 0}, {"Mensagem", "Local de impressão \"9\" não encontrado."}}).dump())));
        App app;
        QVERIFY(app.start());
        QVERIFY(openSettings(app));
        QSignalSpy shown(app.notices(), &NoticeHost::shown);
        typeSettings(app, server, QStringLiteral("1"));
        // Overwrites the port typed just above. The test server keeps running, but the application
        // no longer points at it.
        if (!reachable)
            app.setText("portaFieldInput", QString::number(testsupport::refusingPort()));
        QVERIFY(app.tap("fireSwitch"));
        QTRY_VERIFY(app.find("siblingsField")->isVisible());
        app.setText("siblingsFieldInput", QStringLiteral("9"));
        QVERIFY(app.tap("salvarButton"));
        // A failed connection can take longer to report than the five seconds QTRY_COMPARE allows.
        QTRY_COMPARE_WITH_TIMEOUT(shown.count(), 1, 15'000);
        QCOMPARE(app.notices()->kind(), NoticeHost::Kind::Error);
        QCOMPARE(app.notices()->text(), notice);
        QCOMPARE(app.path(), QString("/configuracoes"));
        // With the other port nothing can reach this server, so its requests say something in the
        // reachable case alone.
        if (reachable) {
            // Only the sibling was asked about: no configuration was downloaded.
            QCOMPARE(server.requests().size(), 1);
            QVERIFY(server.requests().first().target.endsWith("/korvelkdspedidos"));
        }
        // conteudoConfiguracao is on this list because a save that went on to the download would
        // have filled it.
        for (const char* key : {"ip", "porta", "locImpId", "dispararPorPreparo", "estacoesIrmas", "conteudoConfiguracao"})
            QCOMPARE(app.stored(key), QString());
        // The button must be there again after the refusal, so the cook can correct the sibling
        // and save once more.
        QTRY_VERIFY(app.find("salvarButton")->isVisible());
    }
};

KDS_TEST_MAIN(TestFireSettings)
} // namespace test_fire_settings
#include "test_fire_settings.moc"
