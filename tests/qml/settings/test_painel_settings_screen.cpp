// The order-ready board's group of the settings screen: shown on a board only, checked before
// anything is sent, kept with the other settings, and the board opened afresh with them.
#include "app/app_bloc.h"
#include "app/shared/components/notice_host.h"
#include "framework/modular.h"
#include "support/app_fixture.h"
#include "support/test_http_server.h"

#include <QQuickItem>
#include <QtQuickTest/quicktest.h>
#include <QQuickStyle>
#include <QSignalSpy>
#include <QTest>

#include <nlohmann/json.hpp>

#include "support/test_main.h"

namespace test_painel_settings_screen {

using testsupport::CannedReply;
using testsupport::TestHttpServer;
using App = testsupport::AppFixture;

namespace {
// The inner configuration is a string in the reply, not a nested object; dump() escapes its
// quotes. CodigoRetorno 1 makes it a reply that lets the save go through.
QByteArray configurationReply()
{
    const std::string content = R"({"PanelPedidos1":{"TempoEntreAtualizacoes":15},"PanelPedidos2":{},"Placar":{}})";
    return QByteArray::fromStdString(
        nlohmann::ordered_json({{"CodigoRetorno", 1}, {"Mensagem", "OK"}, {"ConteudoConfiguracao", content}}).dump());
}

bool openSettings(App& app)
{
    return app.open(QStringLiteral("/configuracoes"), "tempoAtencaoFieldInput") && !app.find("loadingIndicator")->isVisible();
}

// The board's group makes the list longer than the window: "Salvar" comes into view as a cook would
// scroll to it.
bool tapSave(App& app)
{
    QQuickItem* list = app.find("configuracoesList");
    if (!list)
        return false;
    // This is the scroll position that puts the end of the list at the bottom edge: with 900 of
    // content in a height of 600 it is 300. A list shorter than its window gives a negative
    // number, which the max() below turns into 0.
    const qreal bottom = list->property("contentHeight").toReal() - list->height();
    list->setProperty("contentY", std::max<qreal>(0, bottom));
    // Moving contentY leaves the layout to the next polish. Tapping before that could aim at the
    // place where the button used to be.
    return QQuickTest::qWaitForPolish(list->window()) && app.tap("salvarButton");
}

bool boardShown(App& app)
{
    // The route by itself does not prove that the page was built, so both are awaited together,
    // for up to eight seconds.
    return QTest::qWaitFor([&] { return app.path() == QLatin1String("/painel/") && app.find("painelPage"); }, 8000);
}
} // namespace

class TestPainelSettingsScreen final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QQuickStyle::setStyle(QStringLiteral("Material")); }
    void init() { QVERIFY(App::removeStore()); }

    void aBoardKeepsItsSettingsAndOpensAfresh()
    {
        TestHttpServer server;
        server.setDefaultReply(CannedReply::json(configurationReply()));
        App app;
        // As --configure --painel leaves it.
        app.store("modoTela", QStringLiteral("painel"));
        // The mode is stored before the window is built, so that the application starts as a
        // board. show() is used and not start(), because start() also waits for the kitchen
        // display, and a board opens /painel/ instead.
        QVERIFY(app.show());
        QVERIFY(boardShown(app));
        QVERIFY(Modular::get<AppBloc>().painel());
        // Nothing is stored yet, so this is the default; the field further down must show the same
        // five minutes.
        QCOMPARE(Modular::get<AppBloc>().painelSettings().tempoPronto, std::chrono::minutes(5));

        QVERIFY(openSettings(app));
        QVERIFY(app.find("painelGroup")->isVisible());
        QCOMPARE(app.textOf("painelTempoProntoFieldInput"), QString("5"));
        QCOMPARE(app.textOf("painelEnderecoWebFieldInput"), QString("127.0.0.1"));
        QCOMPARE(app.find("painelSomSwitch")->property("checked").toBool(), true);
        app.setText("ipFieldInput", QStringLiteral("127.0.0.1"));
        app.setText("portaFieldInput", QString::number(server.port()));
        app.setText("locImpIdFieldInput", QStringLiteral("1,2"));
        app.setText("painelTempoProntoFieldInput", QStringLiteral("8"));

        // A port that cannot be: said, nothing sent, nothing kept, the screen stays.
        NoticeHost* notices = app.notices();
        // Made before the save, so the count of 1 below belongs to the refused port.
        QSignalSpy shown(notices, &NoticeHost::shown);
        // A port is a 16-bit number, so 65535 is the highest. 70000 is beyond it, and the notice
        // has to name the limit.
        app.setText("painelPortaWebFieldInput", QStringLiteral("70000"));
        QVERIFY(tapSave(app));
        QTRY_COMPARE(shown.count(), 1);
        QVERIFY2(notices->text().contains(QStringLiteral("65535")), qPrintable(notices->text()));
        QCOMPARE(notices->kind(), NoticeHost::Kind::Error);
        QCOMPARE(server.requests().size(), 0);
        // The eight minutes were valid, but the bad port holds back the whole save.
        QCOMPARE(app.stored("painelTempoPronto"), QString());
        QCOMPARE(app.path(), QString("/configuracoes"));

        // An empty port is accepted and stored as empty, so the field is optional.
        app.setText("painelPortaWebFieldInput", QString());
        // The sound is on by default, so one tap turns it off; it is then stored as "N", not as an
        // empty value.
        QVERIFY(app.tap("painelSomSwitch"));
        QVERIFY(tapSave(app));
        QTRY_COMPARE(app.stored("painelTempoPronto"), QString("8"));
        QCOMPARE(app.stored("painelSom"), QString("N"));
        QCOMPARE(app.stored("painelPortaWeb"), QString());
        QCOMPARE(app.stored("locImpId"), QString("1,2"));
        // Opened afresh with what was saved: both stations, eight minutes, no chime.
        QVERIFY(boardShown(app));
        // The route can show the board before the new settings are in place, so the minutes are
        // awaited. Sound and stations are read straight afterwards, as part of the same change.
        QTRY_COMPARE(Modular::get<AppBloc>().painelSettings().tempoPronto, std::chrono::minutes(8));
        QCOMPARE(Modular::get<AppBloc>().painelSettings().som, false);
        // The stored text "1,2" has become a list of two stations.
        QCOMPARE(Modular::get<AppBloc>().stations(), (QStringList {"1", "2"}));
    }

    void theKitchenDisplayHasNoBoardGroup()
    {
        TestHttpServer server;
        server.setDefaultReply(CannedReply::json(configurationReply()));
        App app;
        QVERIFY(app.start());
        QVERIFY(!Modular::get<AppBloc>().painel());
        QVERIFY(openSettings(app));
        // The group is still found by name on a kitchen display; it is hidden, not left out of the
        // page.
        QVERIFY(!app.find("painelGroup")->isVisible());
        app.setText("ipFieldInput", QStringLiteral("127.0.0.1"));
        app.setText("portaFieldInput", QString::number(server.port()));
        QVERIFY(tapSave(app));
        QTRY_COMPARE(app.path(), QString("/home/"));
        // The hidden group's fields must not be written along with the rest. Had they been, the
        // defaults, such as 5 minutes, would appear here.
        QCOMPARE(app.stored("painelTempoPronto"), QString());
        QCOMPARE(app.stored("painelSom"), QString());
    }
};

KDS_TEST_MAIN(TestPainelSettingsScreen)
} // namespace test_painel_settings_screen

#include "test_painel_settings_screen.moc"
