// The display under systemd: READY=1 once the first frame is drawn, WATCHDOG=1 at the interval the
// watchdog asks for and never while the GUI thread is blocked, a STATUS= line an admin can read;
// nothing at all without a notify socket. The kiosk unit leaves a mark when its watchdog ended the
// last run, which the next run takes once.
#include "app/appliance/restart_marker.h"
#include "app/appliance/service_status.h"
#include "app/appliance/service_watchdog.h"
#include "support/notify_socket.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <unistd.h>

#include <atomic>
#include <chrono>

#include "support/test_main.h"

namespace test_service_watchdog {

namespace {

using Clock = testsupport::NotifySocket::Clock;
using testsupport::NotifySocket;
using testsupport::notifyField;

// The environment systemd gives a unit's processes, for one test.
class ServiceEnvironment final {
public:
    // An empty watchdogUsec removes the variable instead of setting it to nothing, which is how a
    // unit without a watchdog looks. Create this before the ServiceWatchdog, whose active() and
    // pingInterval() the tests read right after construction.
    ServiceEnvironment(const QByteArray& socket, const QByteArray& watchdogUsec)
    {
        qputenv("NOTIFY_SOCKET", socket);
        if (watchdogUsec.isEmpty())
            qunsetenv("WATCHDOG_USEC");
        else
            qputenv("WATCHDOG_USEC", watchdogUsec);
        // Under the kiosk the main process is cage, not the display.
        qputenv("WATCHDOG_PID", QByteArray::number(qint64(::getpid()) + 1));
    }
    // Removes the variables so the next test starts without them. Being declared before the
    // watchdog, this object is destroyed after it, and the environment holds for the watchdog's
    // whole life.
    ~ServiceEnvironment()
    {
        qunsetenv("NOTIFY_SOCKET");
        qunsetenv("WATCHDOG_USEC");
        qunsetenv("WATCHDOG_PID");
    }
};

// The kiosk unit's ExecStopPost= command as /bin/sh gets it: systemd turns "$$" into "$" and the
// specifier "%%" into "%".
QString stopPostCommand()
{
    // An empty result covers both an unreadable unit and one without the line; the caller's check
    // of the command's prefix then fails.
    QFile unit(QStringLiteral(KDS_KIOSK_UNIT));
    if (!unit.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    for (const QByteArray& raw : unit.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw);
        if (!line.startsWith(QLatin1String("ExecStopPost=")))
            continue;
        // Only the first matching line is used, and the command has to fit on it. For example,
        // "ExecStopPost=/bin/sh -c 'echo $$A'" becomes "/bin/sh -c 'echo $A'".
        QString command = line.mid(int(qstrlen("ExecStopPost=")));
        command.replace(QLatin1String("$$"), QLatin1String("$")).replace(QLatin1String("%%"), QLatin1String("%"));
        return command;
    }
    return {};
}

} // namespace

// A NotifySocket plays systemd's end of the notify protocol and records each message with its
// arrival time and the number of frames drawn before it. The watchdog tests set the environment
// first, then build a window and a ServiceWatchdog on it, and show the window to set things going.
// The remaining tests cover the parts around it: the status text, the unit's stop command together
// with the mark it leaves, and the restart note that expires. The order of declarations matters,
// since the socket and the frame handler both refer to the frame counter.
class TestServiceWatchdog final : public QObject {
    Q_OBJECT

private slots:
    void readyOnlyAfterTheFirstFrameThenPingsAtTheInterval()
    {
        std::atomic<quint64> frames {0};
        NotifySocket socket(&frames);
        QVERIFY(socket.bound());
        // 300 ms: a ping every 100 ms.
        ServiceEnvironment environment(socket.path(), "300000");
        QQuickWindow window;
        window.resize(320, 200);
        // With a threaded render loop frameSwapped is emitted on the render thread. A direct
        // connection counts the frame at once; a queued one would wait for the GUI thread, and
        // READY=1 could seem to come before any frame. This is also why the counter is atomic.
        connect(&window, &QQuickWindow::frameSwapped, &window, [&frames] { ++frames; }, Qt::DirectConnection);
        ServiceWatchdog watchdog(window, [] { return QStringLiteral("estação 1 · última leitura 14:32:05"); });
        QVERIFY(watchdog.active());
        QCOMPARE(watchdog.pingInterval(), std::chrono::milliseconds(100));

        // Nothing drawn yet: not ready, no pings.
        QTest::qWait(400);
        // At one ping every 100 ms, about four would have arrived by now if they did not wait for
        // the first frame.
        QCOMPARE(socket.messages().size(), size_t(0));

        window.show();
        QTRY_COMPARE(socket.count("READY=1"), 1);
        // Taking the very first message also proves that no ping went out ahead of READY=1.
        const auto ready = socket.messages().front();
        QVERIFY(ready.text.split('\n').contains("READY=1"));
        QVERIFY2(ready.framesBefore >= 1, "READY=1 came before the first frame");
        QCOMPARE(notifyField(ready.text, "STATUS"), QStringLiteral("estação 1 · última leitura 14:32:05").toUtf8());

        QTest::qWait(1000);
        const auto messages = socket.messages();
        const int pings = socket.count("WATCHDOG=1");
        // About ten in that second, loosely: the interval is the point, not the scheduler's timing.
        QVERIFY2(pings >= 5 && pings <= 14, qPrintable(QString::number(pings)));
        // Message 0 is the READY=1 checked above. Every later one must carry the ping and a status
        // line together, as separate lines of a single message.
        for (std::size_t i = 1; i < messages.size(); ++i) {
            QVERIFY(messages[i].text.split('\n').contains("WATCHDOG=1"));
            QVERIFY(!messages[i].text.contains("READY=1"));
            QVERIFY(!notifyField(messages[i].text, "STATUS").isEmpty());
        }
        QCOMPARE(socket.count("READY=1"), 1);
    }

    void blockedGuiThreadSendsNoPing()
    {
        std::atomic<quint64> frames {0};
        NotifySocket socket(&frames);
        ServiceEnvironment environment(socket.path(), "300000");
        QQuickWindow window;
        window.resize(320, 200);
        ServiceWatchdog watchdog(window, [] { return QStringLiteral("ok"); });
        window.show();
        // Pings must be flowing before the block, otherwise finding none during it would prove
        // nothing. It also means messages() is not empty when back() is called below.
        QTRY_VERIFY(socket.count("WATCHDOG=1") >= 3);

        // The GUI thread stuck as a driver or a deadlock would hold it: the timer cannot fire.
        const auto blockedAt = Clock::now();
        // This has to be msleep and not qWait, which would run the event loop and let the timer
        // fire. 1200 ms is four whole watchdog periods, room for about twelve pings.
        QThread::msleep(1200);
        const auto freedAt = Clock::now();
        // Once a message from after the block has arrived, the list is complete for the blocked
        // stretch and can be counted.
        QTRY_VERIFY(socket.messages().back().at > freedAt);

        int during = 0;
        for (const auto& message : socket.messages()) {
            // A ping sent just before the block may still be on its way for a moment.
            if (message.at > blockedAt + std::chrono::milliseconds(50) && message.at < freedAt)
                ++during;
        }
        QCOMPARE(during, 0);
        // Alive again: the pings resume.
        const int after = socket.count("WATCHDOG=1");
        QTRY_VERIFY(socket.count("WATCHDOG=1") >= after + 3);
    }

    void withoutWatchdogOnlyReadyAndStatus()
    {
        std::atomic<quint64> frames {0};
        NotifySocket socket(&frames);
        ServiceEnvironment environment(socket.path(), QByteArray());
        QQuickWindow window;
        window.resize(320, 200);
        ServiceWatchdog watchdog(window, [] { return QStringLiteral("ok"); });
        // An interval of zero means no pings at all, not pings without a pause.
        QCOMPARE(watchdog.pingInterval(), std::chrono::milliseconds(0));
        window.show();
        QTRY_COMPARE(socket.count("READY=1"), 1);
        QTest::qWait(300);
        QCOMPARE(socket.count("WATCHDOG=1"), 0);
    }

    void outsideSystemdNothingIsSent()
    {
        std::atomic<quint64> frames {0};
        NotifySocket socket(&frames);
        // WATCHDOG_USEC is set on purpose, so the missing socket alone has to keep the watchdog
        // quiet. ServiceEnvironment would set NOTIFY_SOCKET, so the variables are handled by hand
        // here.
        qunsetenv("NOTIFY_SOCKET");
        qputenv("WATCHDOG_USEC", "300000");
        QQuickWindow window;
        window.resize(320, 200);
        ServiceWatchdog watchdog(window, [] { return QStringLiteral("ok"); });
        QVERIFY(!watchdog.active());
        window.show();
        // The window must really appear, or the silence could simply be the wait for a first
        // frame.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::qWait(400);
        QCOMPARE(socket.messages().size(), size_t(0));
        qunsetenv("WATCHDOG_USEC");
    }

    void watchdogPeriodFromTheEnvironment_data()
    {
        // Zero stands for no watchdog. An absent or unusable value ends there: "20s" is not read
        // as 20, and "-5" does not become a negative period.
        QTest::addColumn<QByteArray>("usec");
        QTest::addColumn<qint64>("period");
        QTest::newRow("twenty seconds") << QByteArray("20000000") << qint64(20'000'000);
        QTest::newRow("absent") << QByteArray() << qint64(0);
        QTest::newRow("not a number") << QByteArray("20s") << qint64(0);
        QTest::newRow("negative") << QByteArray("-5") << qint64(0);
    }
    void watchdogPeriodFromTheEnvironment()
    {
        QFETCH(QByteArray, usec);
        QFETCH(qint64, period);
        QCOMPARE(ServiceWatchdog::watchdogPeriod(usec).count(), period);
    }

    void statusLine_data()
    {
        QTest::addColumn<QStringList>("stations");
        QTest::addColumn<QDateTime>("answered");
        QTest::addColumn<int>("orders");
        QTest::addColumn<int>("queued");
        QTest::addColumn<QString>("line");
        const QDateTime at(QDate(2027, 1, 2), QTime(14, 32, 5));
        QTest::newRow("one station") << QStringList {"1"} << at << 8 << 0
                                     << "estação 1 · última leitura 14:32:05 · 8 pedidos na tela · 0 ações na fila";
        QTest::newRow("expo") << QStringList {"1", "2", "3"} << at << 3 << 2
                              << "estações 1, 2, 3 · última leitura 14:32:05 · 3 pedidos na tela · 2 ações na fila";
        // An invalid time marks a status that never had an answer. The test then skips
        // pollAnswered(), so the expected zero orders is the initial value.
        QTest::newRow("no answer yet") << QStringList {"4"} << QDateTime() << 0 << 1
                                       << "estação 4 · nenhuma leitura ainda · 0 pedidos na tela · 1 ações na fila";
        QTest::newRow("no station set") << QStringList {} << QDateTime() << 0 << 0
                                        << "estação ? · nenhuma leitura ainda · 0 pedidos na tela · 0 ações na fila";
    }
    void statusLine()
    {
        QFETCH(QStringList, stations);
        QFETCH(QDateTime, answered);
        QFETCH(int, orders);
        QFETCH(int, queued);
        QFETCH(QString, line);
        ServiceStatus status;
        status.setStations(stations);
        if (answered.isValid())
            status.pollAnswered(answered, orders);
        status.setQueued(queued);
        QCOMPARE(status.line(), line);
    }

    // The unit's own ExecStopPost= line, run as systemd runs it after a stop with each result.
    void unitMarksOnlyAWatchdogStop_data()
    {
        // These are values systemd passes in SERVICE_RESULT. Only "watchdog" may leave a mark; a
        // crash or a failing exit code must not look like a watchdog restart.
        QTest::addColumn<QString>("result");
        QTest::addColumn<bool>("marked");
        QTest::newRow("watchdog") << "watchdog" << true;
        QTest::newRow("clean exit") << "success" << false;
        QTest::newRow("crash") << "signal" << false;
        QTest::newRow("exit code") << "exit-code" << false;
    }
    void unitMarksOnlyAWatchdogStop()
    {
        QFETCH(QString, result);
        QFETCH(bool, marked);
        const QString command = stopPostCommand();
        QVERIFY2(command.startsWith(QLatin1String("/bin/sh -c '")) && command.endsWith(QLatin1Char('\'')),
            qPrintable(command));
        // Cuts off the 12-character prefix and the closing quote, which the check above has
        // confirmed. "/bin/sh -c 'exit 0'" has 19 characters, so 6 are kept: exit 0. The quotes
        // are systemd's syntax, and QProcess hands over the script as one argument without them.
        const QString script = command.mid(int(qstrlen("/bin/sh -c '")), command.size() - int(qstrlen("/bin/sh -c '")) - 1);
        QTemporaryDir state;
        QProcess shell;
        // Starting from the full environment keeps PATH for whatever the script calls.
        // STATE_DIRECTORY then points the mark at the temporary directory.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("SERVICE_RESULT"), result);
        environment.insert(QStringLiteral("STATE_DIRECTORY"), state.path());
        shell.setProcessEnvironment(environment);
        shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script});
        QVERIFY(shell.waitForFinished(5000));
        // The command has to succeed for every result, including those that leave no mark.
        QCOMPARE(shell.exitCode(), 0);
        // The script in the unit and kFileName in the code must agree on the file name; changing
        // just one of them fails here.
        QCOMPARE(QFile::exists(QDir(state.path()).filePath(QString::fromLatin1(restart_marker::kFileName))), marked);

        // The next run takes it once.
        QCOMPARE(restart_marker::take(state.path()), marked);
        QVERIFY(!restart_marker::take(state.path()));
        QVERIFY(QDir(state.path()).isEmpty());
    }

    void noStateDirectoryNoMark()
    {
        QVERIFY(!restart_marker::take(QString()));
        QTemporaryDir first;
        QTemporaryDir second;
        QFile mark(QDir(first.path()).filePath(QString::fromLatin1(restart_marker::kFileName)));
        // Opened and closed without writing: the file's existence is the mark, its content does
        // not matter.
        QVERIFY(mark.open(QIODevice::WriteOnly));
        mark.close();
        // Several state directories: the unit's first one holds the mark.
        QVERIFY(restart_marker::take(first.path() + QLatin1Char(':') + second.path()));
        QVERIFY(!mark.exists());
    }

    void restartNoteLastsItsTime()
    {
        // A short lifetime of 300 ms lets the note expire within the test.
        ServiceStatus status(std::chrono::milliseconds(300));
        QSignalSpy changed(&status, &ServiceStatus::restartNotedChanged);
        QVERIFY(!status.restartNoted());
        status.noteRestartedByWatchdog();
        QVERIFY(status.restartNoted());
        QTRY_VERIFY(!status.restartNoted());
        // One change when the note appears and one when it expires. The spy was attached before
        // the note was set, so both are counted.
        QCOMPARE(changed.size(), 2);
    }
};

KDS_TEST_MAIN(TestServiceWatchdog)
} // namespace test_service_watchdog
#include "test_service_watchdog.moc"
