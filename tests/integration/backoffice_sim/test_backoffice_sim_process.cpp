// The backoffice-sim executable: its flags, its commands on standard input and its exit codes.
#include "sim_test_client.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTest>

#include "support/test_main.h"

namespace test_backoffice_sim_process {

namespace {

// The path is fixed when the test is built: QStringLiteral needs a literal, so BACKOFFICE_SIM_EXE
// has to expand to one.
const QString executable = QStringLiteral(BACKOFFICE_SIM_EXE);

// Listening on port 0 makes the system pick an unused port. The probe closes on return, so the
// number is free for the simulator but not reserved: start the process soon after. Returns 0 when
// the listen fails, which callers check before going on.
quint16 freePort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}

} // namespace

class TestBackofficeSimProcess final : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test function and each data row. Text left over from an earlier process
    // would satisfy the next wait at once.
    void init() { _output.clear(); }
    void helpListsTheFlags();
    void badFlagsAreRefused_data();
    void badFlagsAreRefused();
    void busyPortFailsTheStart();
    void standardInputDrivesTheServer();
    void endOfInputKeepsItRunning();

private:
    // Waits until the process has printed `text` `times` times in all, keeping all it printed.
    [[nodiscard]] bool waitForLine(QProcess& process, const QString& text, int times = 1);

    // Reading standard output drains it from the process, so later checks search here and not in
    // the process.
    QString _output;
};

// The count covers the whole output so far, not only what is new: a text already printed `times`
// times succeeds at once. Callers therefore wait for a text that has not appeared yet, or raise
// `times`. It is a plain substring search, so a text that arrives in two pieces is still found
// once both are appended.
bool TestBackofficeSimProcess::waitForLine(QProcess& process, const QString& text, int times)
{
    // Keeps the event loop turning between tries, which also lets the process's pipes be read and
    // written. Gives false after 20 seconds.
    return QTest::qWaitFor(
        [&] {
            _output += QString::fromUtf8(process.readAllStandardOutput());
            return _output.count(text) >= times;
        },
        20'000);
}

void TestBackofficeSimProcess::helpListsTheFlags()
{
    QProcess process;
    process.start(executable, {QStringLiteral("--help")});
    QVERIFY(process.waitForFinished(20'000));
    QCOMPARE(process.exitCode(), 0);
    const QString help = QString::fromUtf8(process.readAllStandardOutput());
    for (const char* flag : {"--ports", "--seed", "--order-rate", "--initial-orders", "--fault", "--control-port"})
        QVERIFY2(help.contains(QLatin1String(flag)), flag);
    for (const char* mode : {"delay=MS", "refuse", "http500", "not-json", "wrong-content-type", "hang", "refuse-changes",
                             "drop-changes", "slow-orders=MS"})
        QVERIFY2(help.contains(QLatin1String(mode)), mode);
    QVERIFY(help.contains(QStringLiteral("/_sim/fault")));
}

// "complaint" is a text that standard error must contain: the name of the flag at fault, or
// "unexpected" where the stray word belongs to no flag.
void TestBackofficeSimProcess::badFlagsAreRefused_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("complaint");
    QTest::newRow("unknown fault") << QStringList{"--fault", "sometimes"} << "--fault";
    // 50001 is a valid port and 70000 is above 65535, so one bad entry has to refuse the whole
    // list.
    QTest::newRow("port out of range") << QStringList{"--ports", "50001,70000"} << "--ports";
    QTest::newRow("port not a number") << QStringList{"--ports", "http"} << "--ports";
    QTest::newRow("negative rate") << QStringList{"--order-rate", "-1"} << "--order-rate";
    QTest::newRow("seed not a number") << QStringList{"--seed", "abc"} << "--seed";
    QTest::newRow("stray argument") << QStringList{"now"} << "unexpected";
    // Begins with digits on purpose: a parser that stops at the first letter would take it as 10.
    QTest::newRow("clock offset not a number") << QStringList{"--clock-offset", "10min"} << "--clock-offset";
    // This one is a proper number, so only a range check can refuse it.
    QTest::newRow("clock offset over a year") << QStringList{"--clock-offset", "40000000"} << "--clock-offset";
    QTest::newRow("slow orders without a time") << QStringList{"--fault", "slow-orders="} << "--fault";
}

void TestBackofficeSimProcess::badFlagsAreRefused()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, complaint);
    QProcess process;
    process.start(executable, arguments);
    QVERIFY(process.waitForFinished(20'000));
    // Checked first, because the exit code means something only after a normal exit.
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    // 2 stands for a refused command line; a port that cannot be opened gives 1, and help or
    // "quit" gives 0.
    QCOMPARE(process.exitCode(), 2);
    const QString errors = QString::fromUtf8(process.readAllStandardError());
    QVERIFY2(errors.contains(complaint), qPrintable(errors));
}

void TestBackofficeSimProcess::busyPortFailsTheStart()
{
    // Keeps listening until the function returns, so the port stays occupied for the whole life of
    // the process.
    QTcpServer taken;
    QVERIFY(taken.listen(QHostAddress::LocalHost, 0));
    QProcess process;
    process.start(executable, {QStringLiteral("--ports"), QString::number(taken.serverPort())});
    QVERIFY(process.waitForFinished(20'000));
    QCOMPARE(process.exitCode(), 1);
    QVERIFY(QString::fromUtf8(process.readAllStandardError()).contains(QStringLiteral("cannot listen")));
}

// One process goes through all the commands. After each write the test waits for the matching
// printed line before it sends a request; otherwise the request could be answered under the
// previous fault.
void TestBackofficeSimProcess::standardInputDrivesTheServer()
{
    const quint16 port = freePort();
    QVERIFY(port != 0);
    QProcess process;
    // With a rate of 0 and two initial orders the counts below are predictable: 2 at first, 3
    // after one add-order.
    process.start(executable, {QStringLiteral("--ports"), QString::number(port), QStringLiteral("--order-rate"),
                               QStringLiteral("0"), QStringLiteral("--initial-orders"), QStringLiteral("2"),
                               QStringLiteral("--seed"), QStringLiteral("3")});
    QVERIFY(process.waitForStarted(20'000));
    QVERIFY(waitForLine(process, QStringLiteral("listening on 127.0.0.1:%1").arg(port)));

    simtest::Client client;
    const simtest::Reply first = client.orders(port, QStringLiteral("2"));
    QCOMPARE(first.status, 200);
    QCOMPARE(first.json()["Pedidos"].size(), 2u);
    QVERIFY(waitForLine(process, QStringLiteral("POST /datasnap/rest/TServerMethods/korvelkdspedidos -> 200")));

    process.write("fault http500\n");
    QVERIFY(waitForLine(process, QStringLiteral("fault http500")));
    QCOMPARE(client.orders(port, QStringLiteral("2")).status, 500);

    process.write("fault none\nadd-order 2\n");
    // Waits for the second command's line only, but the next check needs both commands: under
    // http500 the list could not be read, and without the new order it would hold 2.
    QVERIFY(waitForLine(process, QStringLiteral("new order")));
    QCOMPARE(client.orders(port, QStringLiteral("2")).json()["Pedidos"].size(), 3u);

    process.write("fault refuse\n");
    QVERIFY(waitForLine(process, QStringLiteral("fault refuse")));
    // The connection itself is refused, so there is a network error to compare and no HTTP status.
    QCOMPARE(client.orders(port, QStringLiteral("2")).error, QNetworkReply::ConnectionRefusedError);
    process.write("fault none\n");
    QVERIFY(waitForLine(process, QStringLiteral("fault none"), 3)); // at start, after http500, now
    QCOMPARE(client.orders(port, QStringLiteral("2")).status, 200);

    // Two bad commands in one write. The complaint about the second is awaited, and by then the
    // command list printed for the first must already be in the collected output.
    process.write("launch rockets\nadd-order 9\n");
    QVERIFY(waitForLine(process, QStringLiteral("unknown LocImpId 9")));
    QVERIFY(_output.contains(QStringLiteral("commands: fault <MODE>, add-order <LocImpId> [PedidoId], "
                                                   "add-sale <LocImpId,LocImpId,...>, add-round <KDSPedidoId>, "
                                                   "add-part <KDSPedidoId> <LocImpId>, set-line <KDSItemId> <Status>, quit")));

    process.write("quit\n");
    QVERIFY(process.waitForFinished(20'000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
}

void TestBackofficeSimProcess::endOfInputKeepsItRunning()
{
    const quint16 port = freePort();
    QVERIFY(port != 0);
    QProcess process;
    process.start(executable, {QStringLiteral("--ports"), QString::number(port), QStringLiteral("--order-rate"),
                               QStringLiteral("0")});
    QVERIFY(process.waitForStarted(20'000));
    QVERIFY(waitForLine(process, QStringLiteral("listening on")));
    // The process sees the end of its standard input here, as if the input had been closed or had
    // run out.
    process.closeWriteChannel();
    simtest::Client client;
    // Still serving after its input has ended: started from a script with no terminal, it keeps running.
    QCOMPARE(client.configuration(port, QStringLiteral("Teste")).json()["CodigoRetorno"], 1);
    QCOMPARE(process.state(), QProcess::Running);
    // Asks the process to end. How it exits is left open; it only has to be gone within 20
    // seconds.
    process.terminate();
    QVERIFY(process.waitForFinished(20'000));
}

KDS_TEST_GUILESS_MAIN(TestBackofficeSimProcess)
} // namespace test_backoffice_sim_process
#include "test_backoffice_sim_process.moc"
