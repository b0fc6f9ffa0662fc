#include <QProcess>
#include <QStandardPaths>
#include <QTest>

// Xlib after Qt: its macros clash with Qt's names.
#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

#include "support/test_main.h"

namespace test_keep_awake_x11 {

namespace {
// The screen saver state of a display; -1 when it cannot be read.
int saverState(Display* display)
{
    XScreenSaverInfo* info = XScreenSaverAllocInfo();
    int state = -1;
    if (XScreenSaverQueryInfo(display, DefaultRootWindow(display), info))
        state = info->state;
    XFree(info);
    return state;
}

unsigned long idleMs(Display* display)
{
    XScreenSaverInfo* info = XScreenSaverAllocInfo();
    unsigned long idle = 0;
    if (XScreenSaverQueryInfo(display, DefaultRootWindow(display), info))
        idle = info->idle;
    XFree(info);
    return idle;
}
} // namespace

// A bare X server with its screen saver set to start after one second of idleness: while the
// display runs the saver must never start, and once the display is gone it must.
class TestKeepAwakeX11 final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        QVERIFY2(!xvfb.isEmpty(), "Xvfb is installed by scripts/setup");
        // -noreset: the server keeps our saver settings when its last other client leaves.
        _server.start(xvfb, {"-displayfd", "1", "-noreset", "-nolisten", "tcp", "-screen", "0", "1024x768x24"});
        QVERIFY(_server.waitForStarted(10000));
        QTRY_VERIFY_WITH_TIMEOUT(_server.canReadLine() || _server.state() != QProcess::Running, 30000);
        const QByteArray number = _server.readLine().trimmed();
        QVERIFY2(!number.isEmpty(), _server.readAllStandardError().constData());
        _displayName = ":" + number;
        _display = XOpenDisplay(_displayName.constData());
        QVERIFY(_display);
        int event = 0;
        int error = 0;
        QVERIFY2(XScreenSaverQueryExtension(_display, &event, &error), "the server has MIT-SCREEN-SAVER");
        XSetScreenSaver(_display, 1, 0, DefaultBlanking, AllowExposures);
        XSync(_display, False);
    }

    void cleanupTestCase()
    {
        if (_display)
            XCloseDisplay(_display);
        if (_server.state() != QProcess::NotRunning) {
            _server.terminate();
            if (!_server.waitForFinished(10000))
                _server.kill();
        }
    }

    void screenSaverNeverStartsWhileTheDisplayRuns()
    {
        // The setting works: with nobody holding it off the saver starts.
        QTRY_COMPARE_WITH_TIMEOUT(saverState(_display), ScreenSaverOn, 10000);

        QProcess kds;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(_displayName));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
        environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        // Under AddressSanitizer: the X keyboard library copies names with strndup from buffers
        // that are not NUL-terminated, which is allowed; the strict string check reads past them.
        if (environment.contains(QStringLiteral("ASAN_OPTIONS"))) {
            environment.insert(QStringLiteral("ASAN_OPTIONS"),
                environment.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":strict_string_checks=0"));
        }
        kds.setProcessEnvironment(environment);
        kds.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        kds.start(QStringLiteral(KORVEL_KDS_EXE), {});
        QVERIFY(kds.waitForStarted(10000));
        auto stop = qScopeGuard([&] {
            kds.kill();
            kds.waitForFinished(10000);
        });

        // The display wakes a screen that had already gone to the saver...
        QTRY_COMPARE_WITH_TIMEOUT(saverState(_display), ScreenSaverOff, 60000);
        // ...and holds it off for three times the saver's timeout of untouched screen.
        while (idleMs(_display) < 3000) {
            QCOMPARE(kds.state(), QProcess::Running);
            QCOMPARE(saverState(_display), ScreenSaverOff);
            QTest::qWait(50);
        }
        QCOMPARE(saverState(_display), ScreenSaverOff);

        // Gone (as after a crash: no chance to clean up), the X server lets the saver start again.
        kds.kill();
        QVERIFY(kds.waitForFinished(10000));
        QTRY_COMPARE_WITH_TIMEOUT(saverState(_display), ScreenSaverOn, 10000);
    }

private:
    QProcess _server;
    QByteArray _displayName;
    Display* _display = nullptr;
};

KDS_TEST_GUILESS_MAIN(TestKeepAwakeX11)
} // namespace test_keep_awake_x11
#include "test_keep_awake_x11.moc"
