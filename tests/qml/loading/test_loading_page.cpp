/*
 * Builds the app's widget on its root module and follows the router from "/" to "/home/", with the
 * event loop running until the path changes. One test checks the timing, the replaced route, the
 * release of the start module and the untouched app-wide state. The other puts a configuration
 * string in local storage before the widget is built, then reads the state at the moment the
 * router asks for the replacement, so it checks the order and not just the final result.
 */
#include "app/app_bloc.h"
#include "app/app_module.h"
#include "app/shared/localstorage/local_storage_interface.h"
#include "app/app_widget.h"
#include "framework/modular.h"
#include "framework/router.h"
#include "support/test_support.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include "support/test_main.h"

namespace test_loading_page {

class TestLoadingPage final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QQuickStyle::setStyle(QStringLiteral("Material")); }

    void firstRunGoesHomeAfterAboutOneSecond()
    {
        Modular modular(std::make_unique<AppModule>());
        AppWidget widget(modular);
        // Started before build(), so the minimum checked below covers the build as well as the
        // wait.
        QElapsedTimer clock;
        clock.start();
        QVERIFY(widget.build());
        auto* window = qobject_cast<QQuickWindow*>(widget.window());
        QVERIFY(window);
        QCOMPARE(window->title(), QString("Korvel Mobile"));
        QCOMPARE(modular.router().currentPath(), QString("/"));
        QVERIFY(modular.isStarted("/"));
        QTRY_VERIFY(testsupport::findItem(window->contentItem(), "korvelLogoLoading"));

        QTRY_COMPARE_WITH_TIMEOUT(modular.router().currentPath(), QString("/home/"), 5000);
        QVERIFY(clock.elapsed() >= 1000);
        // Depth 1 means home took the place of the start route; had it been pushed on top, the
        // depth would be 2 and the pop() below would have a page to go back to.
        QCOMPARE(modular.router().depth(), 1);
        // The loading module is released once its page has left the screen.
        QTRY_VERIFY_WITH_TIMEOUT(!modular.isStarted("/"), 5000);
        QVERIFY(modular.isStarted("/home"));
        QVERIFY(!modular.router().pop());

        // Nothing stored: the app-wide state keeps its initial values.
        auto& bloc = Modular::get<AppBloc>();
        QVERIFY(!bloc.painelPedidos1().tempoEntreAtualizacoes.has_value());
        QVERIFY(!bloc.painelPedidos1().qtdColunasPanelPedidos.has_value());
        QVERIFY(!bloc.painelPedidos2());
        QVERIFY(!bloc.placar());
    }

    void storedConfigurationIsPublishedBeforeHome_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("published");
        QTest::newRow("valid") << R"({"PanelPedidos1":{"QtdColunasPanelPedidos":3},"PanelPedidos2":{},"Placar":{"UsarPlacar":"S"}})"
                               << true;
        QTest::newRow("not json") << "{oops" << false;
        QTest::newRow("missing member") << R"({"PanelPedidos1":{},"Placar":{}})" << false;
        // 5.0 is a floating-point number in JSON, not an integer, and that one member is enough
        // for nothing to be published.
        QTest::newRow("wrong kind") << R"({"PanelPedidos1":{"TempoEntreAtualizacoes":5.0},"PanelPedidos2":{},"Placar":{}})"
                                    << false;
    }
    void storedConfigurationIsPublishedBeforeHome()
    {
        QFETCH(QString, stored);
        QFETCH(bool, published);
        Modular modular(std::make_unique<AppModule>());
        Modular::get<ILocalStorage>().put("conteudoConfiguracao", stored);
        auto& bloc = Modular::get<AppBloc>();
        // What the home route sees at its first build.
        int columnsAtHome = -1;
        bool placarAtHome = false;
        // Connected before the widget is built, so the signal can't be missed. The start value -1
        // tells a signal that never came from one that found no column count, which gives 0.
        connect(&modular.router(), &Router::replaceRequested, this, [&] {
            columnsAtHome = int(bloc.painelPedidos1().qtdColunasPanelPedidos.value_or(0));
            placarAtHome = bloc.placar() != nullptr;
        });
        AppWidget widget(modular);
        QVERIFY(widget.build());
        QTRY_COMPARE_WITH_TIMEOUT(modular.router().currentPath(), QString("/home/"), 5000);
        QCOMPARE(columnsAtHome, published ? 3 : 0);
        QCOMPARE(placarAtHome, published);
        if (published) {
            QCOMPARE(*bloc.placar()->usarPlacar, QString("S"));
            // Defaults come from decoding.
            QCOMPARE(*bloc.painelPedidos1().tempoEntreAtualizacoes, 5);
        }
    }
};

KDS_TEST_MAIN(TestLoadingPage)
} // namespace test_loading_page
#include "test_loading_page.moc"
