// A cook takes a bump back: the real display against the simulator run as its own process, worked
// only with taps and keys. The card leaves at once and the bar at the bottom edge offers
// "Desfazer" for a few seconds; taken back, the card is where it was with its selection and the
// back office never hears of it; let go, the finish reaches it once, even across a kill -9.
#include "acceptance.h"

#include "app/modules/home/presenter/keyboard/bump_bar.h"

#include <QGuiApplication>
#include <QProcess>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

using acceptance::App;
using testsupport::SimProcess;

namespace {

const QString kLocal = QStringLiteral("1");
// Set in the environment of a copy of this program that bumps an order and waits to be killed.
constexpr const char* kChild = "KDS_TEST_UNDO_CHILD";

void key(App& app, int key)
{
    QTest::keyClick(app->window(), Qt::Key(key));
}

// The undo bar's text as a cook reads it; empty while it is hidden.
QString barText(App& app)
{
    QQuickItem* bar = app->find("undoBar");
    QQuickItem* text = app->find("undoText");
    return bar && bar->isVisible() && text ? text->property("text").toString() : QString();
}

bool startDisplay(SimProcess& sim, App& app)
{
    if (!app.show() || !app->waitForHome())
        return false;
    if (!QTest::qWaitFor([&] { return !acceptance::serverOrders(sim, kLocal).isEmpty(); }, 5000) ||
        !QTest::qWaitFor([&] { return acceptance::shownOrders(*app) == acceptance::serverOrders(sim, kLocal); }, 15'000))
        return false;
    auto* keys = qobject_cast<BumpBar*>(app->find("bumpBar"));
    if (!keys)
        return false;
    app->window()->requestActivate();
    return QTest::qWaitFor([keys] { return keys->hasActiveFocus(); });
}

// Selects the order's card by its number on screen and bumps it with the finish key.
bool bumpByKey(App& app, std::int64_t kdsPedidoId)
{
    const qsizetype index = acceptance::shownOrders(*app).indexOf(kdsPedidoId);
    if (index < 0 || index > 8)
        return false;
    key(app, Qt::Key_1 + int(index));
    if (!QTest::qWaitFor([&] { return acceptance::selectedOrder(*app) == kdsPedidoId; }))
        return false;
    key(app, Qt::Key_Return);
    return true;
}

bool closedOnServer(SimProcess& sim, std::int64_t kdsPedidoId)
{
    const auto closed = sim.state().value("PedidosFechados", nlohmann::json::array());
    return std::find(closed.begin(), closed.end(), nlohmann::json(kdsPedidoId)) != closed.end();
}

// The copy of this program the kill test starts: bumps the order with a long window, says so once
// the queue is on disk, and waits to be killed.
int bumpThenWaitForTheKill(std::int64_t bumped)
{
    auto say = [](const QString& line) {
        std::fprintf(stdout, "%s\n", qPrintable(line));
        std::fflush(stdout);
    };
    QQuickStyle::setStyle(QStringLiteral("Material"));
    App app;
    auto* keys = app.show() && app->waitForHome() ? qobject_cast<BumpBar*>(app->find("bumpBar")) : nullptr;
    if (!keys)
        return 2;
    app->window()->requestActivate();
    if (!QTest::qWaitFor([keys] { return keys->hasActiveFocus(); }) ||
        !QTest::qWaitFor([&] { return acceptance::shownOrders(*app).contains(bumped); }, 15'000))
        return 3;
    if (!bumpByKey(app, bumped) || !QTest::qWaitFor([&] { return !barText(app).isEmpty(); }))
        return 4;
    QTest::qWait(500); // the store's write of the queue ends
    say(QStringLiteral("child: bumped, window open: %1").arg(barText(app)));
    for (;;)
        QTest::qWait(1000);
}

} // namespace

class TestUndo final : public QObject {
    Q_OBJECT

private:
    QTemporaryDir _config;

private slots:
    void initTestCase()
    {
        QQuickStyle::setStyle(QStringLiteral("Material"));
        QVERIFY(_config.isValid());
        qputenv("XDG_CONFIG_HOME", _config.path().toUtf8()); // the factory key layout
    }
    void init() { QVERIFY(testsupport::AppFixture::removeStore()); }
    void cleanup() { qunsetenv("KDS_UNDO_SECONDS"); }

    // Bumped by a touch on "Finalizar" or by the finish key, taken back by a touch on "Desfazer"
    // or by the undo key: the card is back in its place, the selection on it when a key had put it
    // there, and after the window nothing has reached the back office. Two bumps in a row: the bar
    // names the latest and counts the other, which goes once its own window is over.
    void bumpTakenBack_data()
    {
        QTest::addColumn<bool>("bumpByKey");
        QTest::addColumn<bool>("undoByKey");
        QTest::newRow("touch, Desfazer") << false << false;
        QTest::newRow("finish key, undo key") << true << true;
        QTest::newRow("finish key, Desfazer") << true << false;
    }
    void bumpTakenBack()
    {
        QFETCH(bool, bumpByKey);
        QFETCH(bool, undoByKey);
        qputenv("KDS_UNDO_SECONDS", "5");
        SimProcess sim(acceptance::simulatorExecutable());
        SimProcess::Options options;
        options.initialOrders = 5;
        QVERIFY2(sim.start(options), qPrintable(sim.output()));
        QVERIFY(acceptance::installBeforehand(sim.port(), kLocal));
        App app;
        QVERIFY(startDisplay(sim, app));
        const QList<std::int64_t> before = acceptance::shownOrders(*app);
        QVERIFY(before.size() >= 4);
        const std::int64_t first = before[0];
        const std::int64_t bumped = before[2];

        // A first bump, let go in the end.
        QVERIFY(::bumpByKey(app, first));
        QTRY_COMPARE(acceptance::shownOrders(*app), before.mid(1));
        QTest::qWait(1000); // its card has shrunk away: the number keys count the cards left
        if (bumpByKey) {
            QVERIFY(::bumpByKey(app, bumped));
        } else {
            QTRY_VERIFY(app->find(qPrintable(QStringLiteral("finalizar_%1").arg(bumped))));
            QVERIFY(app->tap(qPrintable(QStringLiteral("finalizar_%1").arg(bumped))));
        }
        QTRY_VERIFY(!acceptance::shownOrders(*app).contains(bumped));
        const QString text = barText(app);
        QVERIFY2(text.contains(QStringLiteral("finalizado")), qPrintable(text));
        QCOMPARE(app->find("undoCount")->property("text").toString(), QStringLiteral("mais 1 aguardando"));
        QVERIFY(app->find("undoCount")->isVisible());
        QVERIFY2(app->find("undoLabel")->property("text").toString().startsWith(QStringLiteral("Desfazer")),
            qPrintable(app->find("undoLabel")->property("text").toString()));

        if (undoByKey)
            key(app, Qt::Key_Delete);
        else
            QVERIFY(app->tap("undoButton"));
        QTRY_COMPARE(acceptance::shownOrders(*app), before.mid(1));
        if (bumpByKey)
            QTRY_COMPARE(acceptance::selectedOrder(*app), bumped);

        // Both windows over, a poll after: only the first bump went, once.
        QTRY_VERIFY_WITH_TIMEOUT(closedOnServer(sim, first), 10'000);
        QTRY_VERIFY_WITH_TIMEOUT(barText(app).isEmpty(), 5000);
        const int polls = acceptance::ordersRequests(sim);
        QTRY_VERIFY_WITH_TIMEOUT(acceptance::ordersRequests(sim) > polls, 10'000);
        QCOMPARE(sim.finishesReceived(first), 1);
        QCOMPARE(sim.finishesReceived(bumped), 0);
        QCOMPARE(acceptance::shownOrders(*app), before.mid(1));
    }

    // The window runs out: the finish goes once and the card stays gone. With 0 seconds there is no
    // bar and the finish goes at once, as before there was an undo.
    void windowRunsOut_data()
    {
        QTest::addColumn<QByteArray>("seconds");
        QTest::newRow("1 s") << QByteArray("1");
        QTest::newRow("0 s") << QByteArray("0");
    }
    void windowRunsOut()
    {
        QFETCH(QByteArray, seconds);
        qputenv("KDS_UNDO_SECONDS", seconds);
        SimProcess sim(acceptance::simulatorExecutable());
        SimProcess::Options options;
        options.initialOrders = 4;
        QVERIFY2(sim.start(options), qPrintable(sim.output()));
        QVERIFY(acceptance::installBeforehand(sim.port(), kLocal));
        App app;
        QVERIFY(startDisplay(sim, app));
        const std::int64_t bumped = acceptance::shownOrders(*app).at(1);

        QVERIFY(bumpByKey(app, bumped));
        if (seconds == "0") {
            QTRY_VERIFY(closedOnServer(sim, bumped));
            QVERIFY(barText(app).isEmpty());
        } else {
            QTRY_VERIFY(!barText(app).isEmpty());
            QCOMPARE(sim.finishesReceived(bumped), 0);
            QTRY_VERIFY_WITH_TIMEOUT(closedOnServer(sim, bumped), 10'000);
            QVERIFY(barText(app).isEmpty());
            key(app, Qt::Key_Delete); // too late: nothing to take back
        }
        const int polls = acceptance::ordersRequests(sim);
        QTRY_VERIFY_WITH_TIMEOUT(acceptance::ordersRequests(sim) > polls + 1, 15'000);
        QCOMPARE(sim.finishesReceived(bumped), 1);
        QVERIFY(!acceptance::shownOrders(*app).contains(bumped));
        QCOMPARE(acceptance::shownOrders(*app), acceptance::serverOrders(sim, kLocal));
    }

    // Killed (SIGKILL) inside the window: nothing has gone; the next start sends the finish once
    // (the cook meant it), with no bar, and the card does not come back.
    void killInsideTheWindow()
    {
        SimProcess sim(acceptance::simulatorExecutable());
        SimProcess::Options options;
        options.initialOrders = 4;
        QVERIFY2(sim.start(options), qPrintable(sim.output()));
        QVERIFY(acceptance::installBeforehand(sim.port(), kLocal));
        const std::int64_t bumped = acceptance::serverOrders(sim, kLocal).at(1);

        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kChild), QString::number(bumped));
        environment.insert(QStringLiteral("KDS_UNDO_SECONDS"), QStringLiteral("60"));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels); // read as it comes: a full pipe would stop it
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForStarted());
        QString said;
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         said += QString::fromUtf8(child.readAllStandardOutput());
                         return said.contains(QStringLiteral("child: bumped")) || child.state() != QProcess::Running;
                     },
                     40'000) &&
                     said.contains(QStringLiteral("child: bumped")),
            qPrintable(said.right(2000)));
        child.kill(); // SIGKILL: no goodbye, nothing flushed on the way out
        QVERIFY(child.waitForFinished());
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        QCOMPARE(sim.finishesReceived(bumped), 0);

        qputenv("KDS_UNDO_SECONDS", "60");
        App app;
        QVERIFY(app.show());
        QVERIFY(app->waitForHome());
        QTRY_VERIFY_WITH_TIMEOUT(closedOnServer(sim, bumped), 20'000);
        QTRY_COMPARE_WITH_TIMEOUT(acceptance::shownOrders(*app), acceptance::serverOrders(sim, kLocal), 15'000);
        const int polls = acceptance::ordersRequests(sim);
        QTRY_VERIFY_WITH_TIMEOUT(acceptance::ordersRequests(sim) > polls + 1, 15'000);
        QCOMPARE(sim.finishesReceived(bumped), 1);
        QVERIFY(!acceptance::shownOrders(*app).contains(bumped));
        QVERIFY(barText(app).isEmpty());
    }
};

int main(int argc, char** argv)
{
    QGuiApplication::setAttribute(Qt::AA_Use96Dpi, true);
    QGuiApplication application(argc, argv);
    if (qEnvironmentVariableIsSet(kChild))
        return bumpThenWaitForTheKill(qEnvironmentVariable(kChild).toLongLong());
    TestUndo test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_undo.moc"
