// The display as the kiosk unit runs it: under systemd's notify socket, after a run its watchdog
// ended. The first screen drawn says READY=1; the status line an admin reads names the station,
// the last answered poll, the orders on screen and the queue; and the screen says for a while that
// the display restarted itself, while the kept orders and the queue are what they were.
#include "acceptance.h"

#include "app/appliance/restart_marker.h"
#include "support/notify_socket.h"

#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QQuickStyle>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "support/test_main.h"

namespace test_kiosk_service {

using acceptance::App;
using testsupport::NotifySocket;
using testsupport::SimProcess;

class TestKioskService final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QQuickStyle::setStyle(QStringLiteral("Material")); }

    void restartedByTheWatchdogUnderSystemd()
    {
        SimProcess sim(acceptance::simulatorExecutable());
        QVERIFY2(sim.start({}), qPrintable(sim.output()));
        QVERIFY(acceptance::installBeforehand(sim.port(), QStringLiteral("1")));

        NotifySocket socket;
        QVERIFY(socket.bound());
        QTemporaryDir state;
        QFile mark(QDir(state.path()).filePath(QString::fromLatin1(restart_marker::kFileName)));
        QVERIFY(mark.open(QIODevice::WriteOnly));
        mark.write("1798900000\n");
        mark.close();
        qputenv("NOTIFY_SOCKET", socket.path());
        qputenv("WATCHDOG_USEC", "900000");
        qputenv("STATE_DIRECTORY", QFile::encodeName(state.path()));
        const auto unset = qScopeGuard([] {
            qunsetenv("NOTIFY_SOCKET");
            qunsetenv("WATCHDOG_USEC");
            qunsetenv("STATE_DIRECTORY");
        });

        App app;
        QVERIFY(app.show());
        QTRY_COMPARE_WITH_TIMEOUT(socket.count("READY=1"), 1, 10'000);
        QVERIFY2(!mark.exists(), "the mark of the restart was not taken");
        QVERIFY(app->waitForHome());
        QTRY_VERIFY_WITH_TIMEOUT(!acceptance::shownOrders(*app).isEmpty(), 15'000);

        // Told on screen, in its own strip over the grid.
        QQuickItem* strip = app->find("restartStrip");
        QVERIFY(strip);
        QVERIFY(strip->isVisible());
        QVERIFY(!app->find("restartText")->property("text").toString().isEmpty());

        // The pings go on, and the status follows the screen.
        const int shown = int(acceptance::shownOrders(*app).size());
        const QRegularExpression expected(
            QStringLiteral("^estação 1 · última leitura \\d\\d:\\d\\d:\\d\\d · %1 pedidos na tela · 0 ações na fila$").arg(shown));
        QTRY_VERIFY_WITH_TIMEOUT(expected.match(QString::fromUtf8(socket.last("STATUS"))).hasMatch(), 10'000);
        const int pings = socket.count("WATCHDOG=1");
        QTRY_VERIFY_WITH_TIMEOUT(socket.count("WATCHDOG=1") >= pings + 2, 5'000);
        QCOMPARE(socket.count("READY=1"), 1);
    }

    void aPlainStartSaysNothingOfARestart()
    {
        SimProcess sim(acceptance::simulatorExecutable());
        QVERIFY2(sim.start({}), qPrintable(sim.output()));
        QVERIFY(acceptance::installBeforehand(sim.port(), QStringLiteral("1")));
        QTemporaryDir state;
        qputenv("STATE_DIRECTORY", QFile::encodeName(state.path()));
        const auto unset = qScopeGuard([] { qunsetenv("STATE_DIRECTORY"); });

        App app;
        QVERIFY(app.show());
        QVERIFY(app->waitForHome());
        QTRY_VERIFY_WITH_TIMEOUT(!acceptance::shownOrders(*app).isEmpty(), 15'000);
        QQuickItem* strip = app->find("restartStrip");
        QVERIFY(strip);
        QVERIFY(!strip->isVisible());
    }
};

KDS_TEST_MAIN(TestKioskService)
} // namespace test_kiosk_service
#include "test_kiosk_service.moc"
