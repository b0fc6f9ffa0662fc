/*
 * Runs the keep-awake request against a private D-Bus session bus and checks how the screen
 * saver's answer is read. initTestCase starts the bus daemon and points the process's session bus
 * at it before anything connects. Each data row then puts a fake screen saver on that bus through
 * a second connection, or leaves the name unowned, and lets KeepAwake ask. The outcome is read
 * from three sides: the inhibitor's state, the console output and the calls the fake recorded.
 */
#include "app/keep_awake/dbus_screen_saver_inhibitor.h"
#include "app/keep_awake/keep_awake.h"
#include "support/stdout_capture.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <memory>

#include "support/test_main.h"

namespace test_screen_saver_inhibit {

namespace {
const QString kService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kPath = QStringLiteral("/org/freedesktop/ScreenSaver");

// Stands in for a desktop's screen saver: records every Inhibit and answers with a cookie, or with
// the error it was told to give.
class FakeScreenSaver final : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")

public:
    QString refusal; // D-Bus error name; empty: agree
    // Handed back by Inhibit when it agrees; the test sets 4711 so that the inhibitor's cookie can
    // be told from a default 0.
    uint cookie = 0;
    QList<QStringList> calls;

public slots:
    uint Inhibit(const QString& application, const QString& reason)
    {
        calls << QStringList {application, reason};
        if (!refusal.isEmpty())
            sendErrorReply(refusal, QStringLiteral("not now"));
        // After sendErrorReply Qt sends no normal reply, so in the refusing case this value never
        // reaches the caller.
        return cookie;
    }
};
} // namespace

class TestScreenSaverInhibit final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        QVERIFY2(!daemon.isEmpty(), "dbus-daemon is installed by scripts/setup");
        // --nofork keeps the daemon as the direct child, so terminate() reaches it;
        // --print-address=1 writes the bus address to its standard output, read below.
        _bus.start(daemon, {"--session", "--nofork", "--nopidfile", "--print-address=1"});
        QVERIFY(_bus.waitForStarted(10000));
        // A daemon that exits early ends the wait too; the address is then empty and the check
        // below shows its error output.
        QTRY_VERIFY_WITH_TIMEOUT(_bus.canReadLine() || _bus.state() != QProcess::Running, 30000);
        _address = QString::fromUtf8(_bus.readLine().trimmed());
        QVERIFY2(!_address.isEmpty(), _bus.readAllStandardError().constData());
        // The application's own session bus is this private one.
        qputenv("DBUS_SESSION_BUS_ADDRESS", _address.toUtf8());
        // sessionBus() connects once per process and keeps that connection, so the address has to
        // be in the environment before the first call.
        QVERIFY(QDBusConnection::sessionBus().isConnected());
    }

    void cleanupTestCase()
    {
        QDBusConnection::disconnectFromBus(QStringLiteral("screen saver"));
        _bus.terminate();
        if (!_bus.waitForFinished(10000))
            _bus.kill();
    }

    void desktopScreenSaverIsAskedAndItsReplyRead_data()
    {
        QTest::addColumn<bool>("provider");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<DBusScreenSaverInhibitor::State>("state");
        QTest::addColumn<QString>("failure");

        QTest::newRow("screen saver agrees") << true << QString() << DBusScreenSaverInhibitor::State::Inhibited
                                             << QString();
        QTest::newRow("screen saver refuses") << true << "org.freedesktop.DBus.Error.AccessDenied"
                                              << DBusScreenSaverInhibitor::State::Failed
                                              << "org.freedesktop.DBus.Error.AccessDenied: not now";
        // Only the error name is expected here, since the text after it comes from the bus daemon;
        // hence the startsWith comparison in the test.
        QTest::newRow("no screen saver on the bus") << false << QString() << DBusScreenSaverInhibitor::State::Failed
                                                    << "org.freedesktop.DBus.Error.ServiceUnknown";
    }

    void desktopScreenSaverIsAskedAndItsReplyRead()
    {
        QFETCH(bool, provider);
        QFETCH(QString, refusal);
        QFETCH(DBusScreenSaverInhibitor::State, state);
        QFETCH(QString, failure);

        // The screen saver is another client of the bus.
        QDBusConnection saverBus = QDBusConnection::connectToBus(_address, QStringLiteral("screen saver"));
        QVERIFY(saverBus.isConnected());
        FakeScreenSaver saver;
        saver.refusal = refusal;
        saver.cookie = 4711;
        // The named connection outlives a row, so the name must be given up here or the row
        // without a screen saver would still find one. Declared after the fake, the guard runs
        // before the fake is destroyed, also when a check returns early.
        auto unregister = qScopeGuard([&] {
            saverBus.unregisterObject(kPath);
            saverBus.unregisterService(kService);
        });
        if (provider) {
            QVERIFY(saverBus.registerObject(kPath, &saver, QDBusConnection::ExportAllSlots));
            QVERIFY(saverBus.registerService(kService));
        }

        auto console = std::make_unique<testsupport::StdoutCapture>();
        KeepAwake keepAwake;
        keepAwake.request();
        const DBusScreenSaverInhibitor* inhibitor = keepAwake.desktopInhibitor();
        QVERIFY(inhibitor);
        // The fake lives in this thread, so its slot runs only while this wait spins the event
        // loop.
        QTRY_VERIFY(inhibitor->state() != DBusScreenSaverInhibitor::State::Waiting);
        // A refusal is said on the console once; a screen saver that agrees is not mentioned.
        const QString said = QString::fromUtf8(console->take());
        console.reset();
        // For the refusing row the text looked for is "screen saver was not inhibited
        // (org.freedesktop.DBus.Error.AccessDenied: not now", expected exactly once.
        QCOMPARE(said.count(QStringLiteral("screen saver was not inhibited (") + failure),
            state == DBusScreenSaverInhibitor::State::Failed ? 1 : 0);
        QCOMPARE(inhibitor->state(), state);
        QVERIFY2(inhibitor->failure().startsWith(failure), qPrintable(inhibitor->failure()));
        QCOMPARE(inhibitor->cookie().has_value(), state == DBusScreenSaverInhibitor::State::Inhibited);
        if (inhibitor->cookie())
            QCOMPARE(*inhibitor->cookie(), 4711u);
        if (provider)
            QCOMPARE(saver.calls, (QList<QStringList> {{"Korvel Mobile", "Painel da cozinha em uso"}}));

        // A second build of the root display asks nobody again.
        keepAwake.request();
        QTest::qWait(0);
        QCOMPARE(keepAwake.desktopInhibitor(), inhibitor);
        // The count stays at 1 after a refusal as well: a repeated request does not retry.
        QCOMPARE(saver.calls.size(), provider ? 1 : 0);
    }

private:
    QProcess _bus;
    QString _address;
};

KDS_TEST_MAIN(TestScreenSaverInhibit)
} // namespace test_screen_saver_inhibit
#include "test_screen_saver_inhibit.moc"
