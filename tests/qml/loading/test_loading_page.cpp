#include "app/app_module.h"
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

class TestLoadingPage final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QQuickStyle::setStyle(QStringLiteral("Material")); }

    void firstRunGoesHomeAfterAboutOneSecond()
    {
        Modular modular(std::make_unique<AppModule>());
        AppWidget widget(modular);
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
        QCOMPARE(modular.router().depth(), 1);
        // The loading module is released once its page has left the screen.
        QTRY_VERIFY_WITH_TIMEOUT(!modular.isStarted("/"), 5000);
        QVERIFY(modular.isStarted("/home"));
        QVERIFY(!modular.router().pop());
    }
};

QTEST_MAIN(TestLoadingPage)
#include "test_loading_page.moc"
