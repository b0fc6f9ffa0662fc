// A long evening against a flaky back office: the real display polls every second while the
// simulator cycles through its faults, orders come and go, and a cook taps lines and finishes
// orders. After every fault the display must show exactly what the server holds again; memory and
// open connections are sampled throughout.
//
// KDS_SOAK_MINUTES sets the length (scripts/soak runs 30); without it, one round of the faults (the
// ctest variant). KDS_SOAK_REPORT names a file that receives the report as well as the console; it is
// rewritten at every memory report, so a run cut short still leaves its figures. Resident memory is
// reported every 10 minutes after a warm-up of 10 minutes (a third of the run on shorter runs), and
// the growth is judged from the first of those reports to the last. Each report also gives the lowest
// reading of the 10 minutes before it (sampled at least once a second): a single reading moves with the
// cards on screen at that moment, the floor the display keeps coming back to does not.
#include "../acceptance/acceptance.h"

#include "app/shared/localstorage/local_storage_hive.h"
#include "sim_configurations.h"

#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QQuickStyle>
#include <QRandomGenerator>
#include <QTest>

#include <nlohmann/json.hpp>

#include <malloc.h>

#include "support/test_main.h"

namespace test_fault_soak {

using acceptance::App;
using testsupport::SimProcess;

namespace {

const QString kLocal = QStringLiteral("1");
constexpr int kPeriodMs = 1000;
constexpr int kMaxOrders = 8; // what the kitchen screen shows without scrolling the grid

// The faults in the order they come round; "restart" is the back office going down and up again.
const QStringList kFaults = {QStringLiteral("restart"), QStringLiteral("http500"), QStringLiteral("not-json"),
                             QStringLiteral("wrong-content-type"), QStringLiteral("delay=1500"), QStringLiteral("hang")};

qint64 residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

// What the C library has handed out and not had back, in all its arenas: the part of resident
// memory that the display itself holds, without the free pages the library keeps.
qint64 heapInUseKiB()
{
    const struct mallinfo2 info = mallinfo2();
    return qint64((info.uordblks + info.hblkhd) / 1024);
}

// Connections of this process's namespace that point at the server's port, open or closing.
int connectionsTo(quint16 port)
{
    int count = 0;
    for (const char* table : {"/proc/self/net/tcp", "/proc/self/net/tcp6"}) {
        QFile file(QString::fromLatin1(table));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QList<QByteArray> lines = file.readAll().split('\n');
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QList<QByteArray> fields = lines[i].simplified().split(' ');
            if (fields.size() < 4)
                continue;
            const QByteArray remote = fields[2];
            const quint16 remotePort = quint16(remote.mid(remote.indexOf(':') + 1).toUInt(nullptr, 16));
            // 01 established, 08 close-wait: both hold a socket of ours.
            if (remotePort == port && (fields[3] == "01" || fields[3] == "08"))
                ++count;
        }
    }
    return count;
}

// What the display shows and the server holds agree: the same orders in the same order, and every
// line on screen with the server's status.
bool displayMatchesServer(App& app, SimProcess& sim)
{
    const nlohmann::json pedidos = sim.pedidos(kLocal);
    QList<std::int64_t> ids;
    for (const auto& pedido : pedidos)
        ids.append(pedido.value("KDSPedidoId", std::int64_t(0)));
    if (acceptance::shownOrders(*app) != ids)
        return false;
    for (const auto& pedido : pedidos) {
        for (const auto& item : pedido["ItensPedido"]) {
            const int shown = acceptance::shownStatus(*app, item.value("KDSItemId", std::int64_t(0)));
            if (shown >= 0 && shown != item.value("Status", -1))
                return false;
        }
    }
    return true;
}

} // namespace

class TestFaultSoak final : public QObject {
    Q_OBJECT

private:
    QStringList _report;

    void report(const QString& line)
    {
        say(line);
        _report << line;
    }

    // heaptrack takes its library out of LD_PRELOAD once loaded, so look at what is mapped.
    static bool underHeaptrack()
    {
        QFile maps(QStringLiteral("/proc/self/maps"));
        return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libheaptrack");
    }

    // On the console only: the report itself must not grow with every cycle of a long run.
    static void say(const QString& line) { qInfo().noquote() << "soak:" << line; }

    void writeReport() const
    {
        if (!qEnvironmentVariableIsSet("KDS_SOAK_REPORT"))
            return;
        QFile out(qEnvironmentVariable("KDS_SOAK_REPORT"));
        if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            out.write(_report.join('\n').toUtf8() + '\n');
    }

    // One gesture of the cook on the current orders: a line one step further, or an order finished.
    static void cookActs(App& app, SimProcess& sim, QRandomGenerator& random, int& taps, int& finishes)
    {
        const nlohmann::json pedidos = sim.pedidos(kLocal);
        if (pedidos.empty())
            return;
        const auto& pedido = pedidos[int(random.bounded(int(pedidos.size())))];
        const std::int64_t pedidoId = pedido.value("KDSPedidoId", std::int64_t(0));
        if (random.bounded(5) == 0) {
            if (app->tap(qPrintable(QStringLiteral("finalizar_%1").arg(pedidoId))))
                ++finishes;
            return;
        }
        const auto& itens = pedido["ItensPedido"];
        if (itens.empty())
            return;
        const auto& item = itens[int(random.bounded(int(itens.size())))];
        if (acceptance::tapLine(*app, item.value("KDSItemId", std::int64_t(0))))
            ++taps;
    }

private slots:
    void initTestCase() { QQuickStyle::setStyle(QStringLiteral("Material")); }

    void displayComesBackAfterEveryFault()
    {
        const double minutes = qEnvironmentVariable("KDS_SOAK_MINUTES").toDouble();
        const qint64 durationMs = qint64(minutes * 60'000);
        QVERIFY(testsupport::AppFixture::removeStore());

        SimProcess sim(acceptance::simulatorExecutable());
        QVERIFY2(sim.start({}), qPrintable(sim.output()));
        const quint16 port = sim.port();

        // An installed display polling every second.
        nlohmann::json configuration = nlohmann::json::parse(*sim::configurationText("Teste"));
        configuration["PanelPedidos1"]["TempoEntreAtualizacoes"] = kPeriodMs / 1000;
        {
            LocalStorageHive store;
            QVERIFY(QTest::qWaitFor([&] { return store.isOpen(); }));
            const QList<QPair<QString, QString>> settings = {
                {"ip", "127.0.0.1"}, {"porta", QString::number(port)}, {"descricaoConfiguracao", "Teste"},
                {"locImpId", kLocal}, {"tempoPreparoAtencao", "0"},
                {"conteudoConfiguracao", QString::fromStdString(configuration.dump())}};
            for (const auto& [key, value] : settings)
                store.put(key, value);
            store.flush();
        }
        App app;
        QVERIFY(app.show());
        QVERIFY(app->waitForHome());
        QVERIFY(QTest::qWaitFor([&] { return displayMatchesServer(app, sim); }, 10'000));

        QRandomGenerator random(20261215);
        QElapsedTimer clock;
        clock.start();
        constexpr qint64 kReportEveryMs = 10 * 60'000;
        const qint64 baselineAt = qMin<qint64>(kReportEveryMs, durationMs / 3);
        qint64 baselineKiB = -1;
        qint64 nextReportAt = baselineAt;
        qint64 lastKiB = residentKiB();
        // The lowest reading since the last report, and the first and last such floors reported.
        qint64 windowLowKiB = lastKiB;
        qint64 firstLowKiB = -1;
        qint64 lastLowKiB = -1;
        qint64 firstLowAt = 0;
        // The same floors for the heap in use: if resident memory rises and these do not, the rise
        // is pages the C library keeps, not something the display holds on to.
        qint64 heapLowKiB = heapInUseKiB();
        qint64 firstHeapLowKiB = -1;
        qint64 lastHeapLowKiB = -1;
        QMap<QString, qint64> slowestRecovery;
        int maxConnections = 0;
        int taps = 0;
        int finishes = 0;
        int cycles = 0;
        QStringList slowRecoveries;
        QStringList mismatches;
        auto sample = [&] {
            maxConnections = qMax(maxConnections, connectionsTo(port));
            lastKiB = residentKiB();
            windowLowKiB = qMin(windowLowKiB, lastKiB);
            heapLowKiB = qMin(heapLowKiB, heapInUseKiB());
            const qint64 now = clock.elapsed();
            if (now < nextReportAt)
                return;
            QString line = QStringLiteral("minute %1: resident %2 KiB (%3 KiB since minute %4)")
                               .arg(now / 60'000, 3)
                               .arg(lastKiB)
                               .arg(baselineKiB < 0 ? 0 : lastKiB - baselineKiB, 6)
                               .arg(baselineAt / 60'000);
            // The warm-up's floor is the start-up's, so floors count from the first window after it.
            if (baselineKiB < 0) {
                baselineKiB = lastKiB;
            } else {
                if (firstLowKiB < 0) {
                    firstLowKiB = windowLowKiB;
                    firstHeapLowKiB = heapLowKiB;
                    firstLowAt = now;
                }
                lastLowKiB = windowLowKiB;
                lastHeapLowKiB = heapLowKiB;
                line += QStringLiteral(", lowest in the last 10 min %1 KiB (%2 KiB since minute %3), heap in use at least %4 KiB (%5 KiB)")
                            .arg(windowLowKiB)
                            .arg(windowLowKiB - firstLowKiB, 6)
                            .arg(firstLowAt / 60'000)
                            .arg(heapLowKiB)
                            .arg(heapLowKiB - firstHeapLowKiB, 6);
            }
            report(line);
            windowLowKiB = lastKiB;
            heapLowKiB = heapInUseKiB();
            writeReport();
            while (nextReportAt <= now)
                nextReportAt += kReportEveryMs;
        };
        // Waits up to `limitMs` for the display to agree with the server; the time it took, or -1.
        auto agreeWithin = [&](qint64 limitMs) {
            QElapsedTimer waited;
            waited.start();
            while (waited.elapsed() <= limitMs) {
                if (displayMatchesServer(app, sim))
                    return waited.elapsed();
                sample();
                QTest::qWait(50);
            }
            return qint64(-1);
        };

        report(QStringLiteral("polling every %1 ms for %2 min (at least one round of faults) against port %3")
                   .arg(kPeriodMs).arg(minutes).arg(port));
        while (clock.elapsed() < durationMs || cycles < kFaults.size()) {
            // Calm: orders arrive, the cook works, and every accepted change stays on screen.
            for (int step = 0; step < 6; ++step) {
                if (sim.pedidos(kLocal).size() < kMaxOrders && random.bounded(2) == 0)
                    QVERIFY(sim.addOrder(kLocal));
                cookActs(app, sim, random, taps, finishes);
                QTest::qWait(700);
                sample();
            }
            // Two periods for the last gesture's answer and the next poll.
            if (agreeWithin(3 * kPeriodMs) < 0)
                mismatches << QStringLiteral("after calm %1").arg(cycles);

            // A fault for a few periods, then the time until the screen agrees again.
            const QString fault = kFaults[cycles % kFaults.size()];
            if (fault == QLatin1String("restart")) {
                sim.kill();
                QTest::qWait(3 * kPeriodMs);
                SimProcess::Options same;
                same.port = port;
                QVERIFY2(sim.start(same), qPrintable(sim.output()));
            } else {
                QVERIFY(sim.setFault(fault));
                QTest::qWait(4 * kPeriodMs);
                QVERIFY(sim.setFault(QStringLiteral("none")));
            }
            // A delayed reply still due when the fault ends is allowed its delay on top.
            const qint64 allowed = 2 * kPeriodMs + (fault.startsWith(QLatin1String("delay=")) ? 1500 : 0);
            const qint64 took = agreeWithin(20'000);
            say(QStringLiteral("%1: display agrees with the server %2 ms after the fault ended")
                    .arg(fault, 20)
                    .arg(took < 0 ? QStringLiteral("never (20 s)") : QString::number(took)));
            qint64& slowest = slowestRecovery[fault];
            slowest = (took < 0 || slowest < 0) ? -1 : qMax(slowest, took);
            if (took < 0 || took > allowed)
                slowRecoveries << QStringLiteral("%1 (%2 ms)").arg(fault).arg(took);
            ++cycles;
            sample();
        }

        const qint64 growthKiB = baselineKiB < 0 ? 0 : lastKiB - baselineKiB;
        report(QStringLiteral("cycles %1, line taps %2, finish taps %3").arg(cycles).arg(taps).arg(finishes));
        report(QStringLiteral("resident memory: %1 KiB at %2 s, %3 KiB at the end (growth %4 KiB)")
                   .arg(baselineKiB).arg(baselineAt / 1000).arg(lastKiB).arg(growthKiB));
        if (firstLowKiB >= 0)
            report(QStringLiteral("lowest resident memory in a 10-minute window: %1 KiB first (minutes %2-%3), %4 KiB last "
                                  "(growth %5 KiB)")
                       .arg(firstLowKiB).arg(firstLowAt / 60'000 - 10).arg(firstLowAt / 60'000).arg(lastLowKiB)
                       .arg(lastLowKiB - firstLowKiB));
        if (firstHeapLowKiB >= 0)
            report(QStringLiteral("lowest heap in use in a 10-minute window: %1 KiB first, %2 KiB last (growth %3 KiB)")
                       .arg(firstHeapLowKiB).arg(lastHeapLowKiB).arg(lastHeapLowKiB - firstHeapLowKiB));
        QStringList recoveries;
        for (auto it = slowestRecovery.cbegin(); it != slowestRecovery.cend(); ++it)
            recoveries << QStringLiteral("%1 %2").arg(it.key(), it.value() < 0 ? QStringLiteral("never") : QStringLiteral("%1 ms").arg(it.value()));
        report(QStringLiteral("slowest return to the server's orders after each fault: %1").arg(recoveries.join(", ")));
        report(QStringLiteral("most connections to the server at once: %1").arg(maxConnections));
        report(QStringLiteral("slow recoveries: %1").arg(slowRecoveries.isEmpty() ? QStringLiteral("none") : slowRecoveries.join(", ")));
        report(QStringLiteral("display out of step after calm: %1").arg(mismatches.isEmpty() ? QStringLiteral("never") : mismatches.join(", ")));
        // heaptrack's own records grow inside this process, and heaptrack slows every allocation;
        // joining a running display through gdb stops it for seconds.
        const bool heaptrack = underHeaptrack();
        if (heaptrack)
            report(QStringLiteral("under heaptrack: resident memory includes its own records and the display was slowed "
                                  "or stopped by it, so growth and timings are not judged"));
        writeReport();

        if (!heaptrack) {
            QVERIFY2(slowRecoveries.isEmpty(), qPrintable(slowRecoveries.join(", ")));
            QVERIFY2(mismatches.isEmpty(), qPrintable(mismatches.join(", ")));
        }
        QVERIFY2(maxConnections <= 8, qPrintable(QString::number(maxConnections)));
        // Memory is judged only on runs long enough to have settled, and not under heaptrack.
        if (minutes >= 10 && !heaptrack)
            QVERIFY2(growthKiB < 5 * 1024, qPrintable(QString::number(growthKiB)));
    }
};

KDS_TEST_MAIN(TestFaultSoak)
} // namespace test_fault_soak
#include "test_fault_soak.moc"
