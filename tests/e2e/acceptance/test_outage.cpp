// The back office stops answering in the middle of a shift: the orders stay up under a banner, the
// cooks' taps and bumps wait in a queue that outlives the display, and nothing is lost or doubled
// once the back office answers again. The real display against the simulator run as its own
// process.
#include "acceptance.h"

#include "app/modules/home/presenter/keyboard/bump_bar.h"
#include "app/shared/components/notice_host.h"

#include <QGuiApplication>
#include <QProcess>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>

using acceptance::App;
using testsupport::SimProcess;

namespace {

const QString kLocal = QStringLiteral("1");
// Set in the environment of a copy of this program that works a shift until it is killed.
// Set in the environment of a copy of this program that works a shift until it is killed: the
// order and line to change and the order to bump.
constexpr const char* kChild = "KDS_TEST_OUTAGE_CHILD";

void key(App& app, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(app->window(), Qt::Key(key), modifiers);
}

QString bannerText(App& app)
{
    QQuickItem* banner = app->find("outageBanner");
    QQuickItem* text = app->find("outageText");
    return banner && banner->isVisible() && text ? text->property("text").toString() : QString();
}

// Starts the display on an installed store; waits until its grid shows the server's orders and
// the bump bar has the keys.
bool startDisplay(SimProcess& sim, App& app)
{
    if (!acceptance::installBeforehand(sim.port(), kLocal) || !app.show() || !app->waitForHome())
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

// Starts the simulator with that many orders, and the display on an installed store; waits until
// its grid shows the server's orders and the bump bar has the keys.
bool startShift(SimProcess& sim, App& app, int orders)
{
    SimProcess::Options options;
    options.initialOrders = orders;
    if (!sim.start(options))
        return false;
    return startDisplay(sim, app);
}

struct Line {
    std::int64_t order = -1;
    std::int64_t item = -1;
};

// A line still waiting in a shown order that has another line not ready, so that making it ready
// cannot close the order.
Line waitingLine(SimProcess& sim, App& app, std::int64_t besidesOrder = -1)
{
    for (const std::int64_t id : acceptance::shownOrders(*app)) {
        if (id == besidesOrder)
            continue;
        const auto items = acceptance::itemsOf(sim, kLocal, id);
        for (const auto& [item, status] : items) {
            const bool another = std::any_of(items.begin(), items.end(), [item = item](const auto& other) {
                return other.first != item && other.second != 2;
            });
            if (status == 0 && another)
                return {id, item};
        }
    }
    return {};
}

// Selects the order's card by its number and moves the line selection to the line.
bool goToLine(App& app, const Line& line)
{
    auto* keys = qobject_cast<BumpBar*>(app->find("bumpBar"));
    const qsizetype index = acceptance::shownOrders(*app).indexOf(line.order);
    if (!keys || index < 0 || index > 8)
        return false;
    key(app, Qt::Key_1 + int(index));
    if (!QTest::qWaitFor([&] { return acceptance::selectedOrder(*app) == line.order; }))
        return false;
    for (int presses = 0; presses < 12; ++presses) {
        key(app, Qt::Key_Tab);
        if (keys->lineItemId() == QString::number(line.item))
            return true;
    }
    return false;
}

bool bump(App& app, std::int64_t kdsPedidoId)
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

// The simulator's log lines for line changes and finishes, in the order they arrived.
QStringList actionLog(SimProcess& sim)
{
    (void)sim.state();
    QStringList lines;
    for (const QString& line : sim.output().split(QLatin1Char('\n'))) {
        // A held request turned away once the hang ends was logged when it arrived.
        if (line.contains(QLatin1String("-> 503")))
            continue;
        if (line.contains(QLatin1String("AlterarStatusPreparoItemPedido")) ||
            line.contains(QLatin1String("FinalizarPreparoPedido")))
            lines.append(line.contains(QLatin1String("Finalizar")) ? QStringLiteral("finish") : QStringLiteral("line"));
    }
    return lines;
}

bool closedOnServer(SimProcess& sim, std::int64_t kdsPedidoId)
{
    const auto closed = sim.state().value("PedidosFechados", nlohmann::json::array());
    return std::find(closed.begin(), closed.end(), nlohmann::json(kdsPedidoId)) != closed.end();
}

// The copy of this program that the kill test starts: works the shift until the back office goes
// away, queues a line change and a finish, says so, and waits to be killed.
int queueThenWaitForTheKill(const QStringList& ids)
{
    auto say = [](const char* line) {
        std::fprintf(stdout, "%s\n", line);
        std::fflush(stdout);
    };
    auto failed = [&say](int step) {
        say(qPrintable(QStringLiteral("child: failed at step %1").arg(step)));
        return step;
    };
    if (ids.size() != 3)
        return failed(1);
    const Line line{ids[0].toLongLong(), ids[1].toLongLong()};
    const std::int64_t bumped = ids[2].toLongLong();
    QQuickStyle::setStyle(QStringLiteral("Material"));
    App app;
    if (!app.show() || !app->waitForHome())
        return failed(2);
    auto* keys = qobject_cast<BumpBar*>(app->find("bumpBar"));
    app->window()->requestActivate();
    if (!keys || !QTest::qWaitFor([keys] { return keys->hasActiveFocus(); }))
        return failed(3);
    if (!QTest::qWaitFor([&] { return acceptance::shownOrders(*app).contains(bumped); }, 15'000))
        return failed(4);
    say("child: orders shown");
    if (!QTest::qWaitFor([&] { return !bannerText(app).isEmpty(); }, 20'000))
        return failed(5);
    if (!goToLine(app, line))
        return failed(6);
    key(app, Qt::Key_Plus);
    if (!bump(app, bumped)) {
        QStringList shown;
        for (const std::int64_t id : acceptance::shownOrders(*app))
            shown << QString::number(id);
        say(qPrintable(QStringLiteral("child: %1 not bumped; shown %2, selected %3")
                           .arg(bumped)
                           .arg(shown.join(' '))
                           .arg(acceptance::selectedOrder(*app))));
        return failed(7);
    }
    if (!QTest::qWaitFor([&] { return bannerText(app).contains(QStringLiteral("2 ações na fila")); }))
        return failed(8);
    QTest::qWait(500); // the store's write of the queue ends
    say("child: actions queued");
    for (;;)
        QTest::qWait(1000);
}

} // namespace

class TestOutage final : public QObject {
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
    void init()
    {
        qunsetenv("KDS_OUTAGE");
        QVERIFY(testsupport::AppFixture::removeStore());
    }

    // Polls fail for a while, whatever the failure: the same cards stay, under a banner that ticks;
    // the first answered poll takes the banner away and shows the server's truth.
    void ordersStayUpThroughAnOutage_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("failedPolls");
        QTest::newRow("one poll, connection refused") << "refuse" << 1;
        QTest::newRow("several polls, server error") << "http500" << 3;
        QTest::newRow("several polls, not JSON") << "not-json" << 3;
    }
    void ordersStayUpThroughAnOutage()
    {
        QFETCH(QString, fault);
        QFETCH(int, failedPolls);
        SimProcess sim(acceptance::simulatorExecutable());
        App app;
        QVERIFY2(startShift(sim, app, 4), qPrintable(sim.output()));
        const QList<std::int64_t> before = acceptance::shownOrders(*app);
        QQuickItem* error = app->find("homeError");
        QVERIFY(error);

        QVERIFY(sim.setFault(fault));
        QTRY_VERIFY_WITH_TIMEOUT(!bannerText(app).isEmpty(), 15'000);
        const QString first = bannerText(app);
        QVERIFY2(first.startsWith(QStringLiteral("Sem conexão com o servidor desde ")), qPrintable(first));
        QVERIFY2(first.contains(QStringLiteral(" — pedidos de ")), qPrintable(first));
        QVERIFY(!first.contains(QLatin1String("na fila")));
        // Polls go on failing; the cards stay as they were and the banner counts the time.
        QTest::qWait(3000 * (failedPolls - 1) + 1500);
        QCOMPARE(acceptance::shownOrders(*app), before);
        QVERIFY(!error->isVisible());
        QTRY_VERIFY(bannerText(app) != first && !bannerText(app).isEmpty());

        // An order arrives and one is finished elsewhere while the display cannot see them.
        QVERIFY(sim.setFault(QStringLiteral("none")));
        QVERIFY(acceptance::finishElsewhere(sim.port(), before.front(), kLocal));
        QVERIFY(sim.addOrder(kLocal));
        QTRY_VERIFY_WITH_TIMEOUT(bannerText(app).isEmpty(), 15'000);
        QTRY_COMPARE_WITH_TIMEOUT(acceptance::shownOrders(*app), acceptance::serverOrders(sim, kLocal), 15'000);
        QVERIFY(!acceptance::shownOrders(*app).contains(before.front()));
    }

    // Nothing was shown yet in this run: the logo and the error text, as before any outage mode.
    void nothingShownYetGivesTheErrorView()
    {
        SimProcess sim(acceptance::simulatorExecutable());
        SimProcess::Options options;
        options.initialOrders = 3;
        options.fault = QStringLiteral("http500");
        QVERIFY2(sim.start(options), qPrintable(sim.output()));
        QVERIFY(acceptance::installBeforehand(sim.port(), kLocal));
        App app;
        QVERIFY(app.show());
        QVERIFY(app->waitForHome());
        QQuickItem* error = app->find("homeError");
        QVERIFY(error);
        QTRY_VERIFY_WITH_TIMEOUT(error->isVisible(), 15'000);
        QVERIFY(bannerText(app).isEmpty());
        QVERIFY(acceptance::shownOrders(*app).isEmpty());
    }

    // The kitchen that asked for the plain behaviour: an outage hides the orders behind the error
    // view, and a bump made before it went down is not kept.
    void theSwitchBringsBackTheErrorView()
    {
        qputenv("KDS_OUTAGE", "tela");
        SimProcess sim(acceptance::simulatorExecutable());
        App app;
        QVERIFY2(startShift(sim, app, 3), qPrintable(sim.output()));
        QQuickItem* error = app->find("homeError");
        QVERIFY(error);
        QVERIFY(sim.setFault(QStringLiteral("refuse")));
        QTRY_VERIFY_WITH_TIMEOUT(error->isVisible(), 15'000);
        QVERIFY(bannerText(app).isEmpty());
        QVERIFY(acceptance::shownOrders(*app).isEmpty());
        QVERIFY(sim.setFault(QStringLiteral("none")));
        QTRY_VERIFY_WITH_TIMEOUT(!error->isVisible(), 15'000);
        QTRY_COMPARE_WITH_TIMEOUT(acceptance::shownOrders(*app), acceptance::serverOrders(sim, kLocal), 15'000);
        QCOMPARE(acceptance::actionsSent(sim), 0);
    }

    // Taps and bumps made while the back office is away show at once with the queued mark and go
    // out, once each, in the order the cook made them: a line tapped twice sends its last status,
    // and an order's line goes before its finish.
    void tapsAndBumpsQueueThenGoInOrder()
    {
        SimProcess sim(acceptance::simulatorExecutable());
        App app;
        QVERIFY2(startShift(sim, app, 6), qPrintable(sim.output()));
        const Line first = waitingLine(sim, app);
        const Line second = waitingLine(sim, app, first.order);
        QVERIFY(first.order >= 0 && second.order >= 0);

        QVERIFY(sim.setFault(QStringLiteral("refuse")));
        QTRY_VERIFY_WITH_TIMEOUT(!bannerText(app).isEmpty(), 15'000);
        // A line of the first order, twice: in preparation, then ready.
        QVERIFY(goToLine(app, first));
        key(app, Qt::Key_Plus);
        QTRY_COMPARE(acceptance::shownStatus(*app, first.item), 1);
        key(app, Qt::Key_Plus);
        QTRY_COMPARE(acceptance::shownStatus(*app, first.item), 2);
        QTRY_VERIFY(acceptance::queuedMarkShown(*app, first.item));
        // A line of the second order, then the order bumped.
        QVERIFY(goToLine(app, second));
        key(app, Qt::Key_Plus);
        QTRY_VERIFY(acceptance::queuedMarkShown(*app, second.item));
        QVERIFY(bump(app, second.order));
        QTRY_VERIFY_WITH_TIMEOUT(!acceptance::shownOrders(*app).contains(second.order), 5000);
        QTRY_VERIFY2(bannerText(app).contains(QStringLiteral("3 ações na fila")), qPrintable(bannerText(app)));
        // The recall view lists the bumped order as waiting.
        key(app, Qt::Key_Minus, Qt::KeypadModifier);
        QTRY_VERIFY(app->find("recallEntry_0"));
        QQuickItem* hora = app->find("recallHora");
        QVERIFY(hora);
        QVERIFY2(hora->property("text").toString().endsWith(QStringLiteral(" — na fila")),
                 qPrintable(hora->property("text").toString()));
        key(app, Qt::Key_Escape);
        QTRY_VERIFY(!app->find("recallPanel"));
        QCOMPARE(acceptance::actionsSent(sim), 0);

        // Back: the queue goes out in the order made, and the marks go.
        QVERIFY(sim.setFault(QStringLiteral("none")));
        QTRY_VERIFY_WITH_TIMEOUT(bannerText(app).isEmpty(), 15'000);
        QTRY_VERIFY_WITH_TIMEOUT(closedOnServer(sim, second.order), 15'000);
        QCOMPARE(sim.itemStatus(kLocal, first.item), std::optional<int>(2));
        QTRY_VERIFY(!acceptance::queuedMarkShown(*app, first.item));
        QTest::qWait(3500); // another poll: nothing goes out twice
        QCOMPARE(actionLog(sim), (QStringList{"line", "line", "finish"}));
        QVERIFY(!acceptance::shownOrders(*app).contains(second.order));
        QCOMPARE(acceptance::shownStatus(*app, first.item), 2);
    }

    // A finish that waited in the queue and that the back office refuses once sent: a notice with
    // the order and the server's words, and the order is back as the server has it.
    void refusedQueuedFinishIsReported()
    {
        SimProcess sim(acceptance::simulatorExecutable());
        App app;
        QVERIFY2(startShift(sim, app, 4), qPrintable(sim.output()));
        const std::int64_t bumped = acceptance::shownOrders(*app).front();

        QVERIFY(sim.setFault(QStringLiteral("refuse")));
        QTRY_VERIFY_WITH_TIMEOUT(!bannerText(app).isEmpty(), 15'000);
        QVERIFY(bump(app, bumped));
        QTRY_VERIFY_WITH_TIMEOUT(!acceptance::shownOrders(*app).contains(bumped), 5000);

        NoticeHost* notices = app->notices();
        QVERIFY(notices);
        QVERIFY(sim.setFault(QStringLiteral("refuse-changes")));
        const QString message = QStringLiteral("Pedido bloqueado para alterações no caixa.");
        QTRY_VERIFY_WITH_TIMEOUT(notices->showing() && notices->text().endsWith(message), 15'000);
        QVERIFY2(notices->text().size() > message.size() + 2, qPrintable(notices->text())); // names the order
        QTRY_VERIFY_WITH_TIMEOUT(acceptance::shownOrders(*app).contains(bumped), 15'000);
        QVERIFY(bannerText(app).isEmpty());
        QCOMPARE(actionLog(sim), QStringList{"finish"});
    }

    // A request whose answer never came: the next answered poll decides. Applied by the server →
    // never sent again; not applied → sent once more. The card never comes back meanwhile.
    void lostAnswerIsDecidedByThePoll_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<bool>("finish");
        QTest::addColumn<QStringList>("requests");
        QTest::newRow("finish applied, answer dropped") << "drop-changes" << true << QStringList{"finish"};
        QTest::newRow("line applied, answer dropped") << "drop-changes" << false << QStringList{"line"};
        QTest::newRow("finish never answered") << "hang" << true << QStringList{"finish", "finish"};
    }
    void lostAnswerIsDecidedByThePoll()
    {
        QFETCH(QString, fault);
        QFETCH(bool, finish);
        QFETCH(QStringList, requests);
        SimProcess sim(acceptance::simulatorExecutable());
        App app;
        QVERIFY2(startShift(sim, app, 4), qPrintable(sim.output()));
        const Line line = waitingLine(sim, app);
        QVERIFY(line.order >= 0);

        QVERIFY(sim.setFault(fault));
        if (finish)
            QVERIFY(bump(app, line.order));
        else {
            QVERIFY(goToLine(app, line));
            key(app, Qt::Key_Plus);
        }
        // The request reached the server; its answer is lost (dropped at once, or given up on).
        QTRY_VERIFY2_WITH_TIMEOUT(acceptance::actionsSent(sim) == 1, qPrintable(actionLog(sim).join(' ') + sim.output().right(1500)), 5000);
        if (finish)
            QTRY_VERIFY_WITH_TIMEOUT(!acceptance::shownOrders(*app).contains(line.order), 20'000);
        else
            QTRY_VERIFY_WITH_TIMEOUT(acceptance::queuedMarkShown(*app, line.item), 20'000);
        QVERIFY(sim.setFault(QStringLiteral("none")));

        // Over the next polls the card stays away, and the request goes out only if it has to.
        for (int i = 0; i < 16; ++i) {
            QTest::qWait(500);
            if (finish)
                QVERIFY(!acceptance::shownOrders(*app).contains(line.order));
            else
                QCOMPARE(acceptance::shownStatus(*app, line.item), 1);
        }
        QTRY_COMPARE_WITH_TIMEOUT(actionLog(sim), requests, 10'000);
        if (finish)
            QVERIFY(closedOnServer(sim, line.order));
        else
            QTRY_VERIFY(!acceptance::queuedMarkShown(*app, line.item));
        QCOMPARE(sim.itemStatus(kLocal, line.item), finish ? std::nullopt : std::optional<int>(1));
    }

    // The display is killed with a queue waiting and started again: the queue goes out once.
    void aQueueOutlivesAKill()
    {
        SimProcess sim(acceptance::simulatorExecutable());
        SimProcess::Options options;
        options.initialOrders = 5;
        QVERIFY2(sim.start(options), qPrintable(sim.output()));
        QVERIFY(acceptance::installBeforehand(sim.port(), kLocal));

        // The parent chooses from the server's list what the child will change.
        App chooser;
        QVERIFY(startDisplay(sim, chooser));
        const Line line = waitingLine(sim, chooser);
        QVERIFY(line.order >= 0);
        std::int64_t bumped = -1;
        for (const std::int64_t id : acceptance::shownOrders(*chooser))
            bumped = id == line.order ? bumped : id;
        QVERIFY(bumped >= 0);
        chooser.fixture.reset();

        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kChild), QStringLiteral("%1 %2 %3").arg(line.order).arg(line.item).arg(bumped));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels); // read as it comes: a full pipe would stop it
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForStarted());
        QString said;
        auto waitFor = [&](const QString& word) {
            return QTest::qWaitFor(
                [&] {
                    said += QString::fromUtf8(child.readAllStandardOutput());
                    return said.contains(word) || child.state() != QProcess::Running;
                },
                40'000) &&
                   said.contains(word);
        };
        QVERIFY2(waitFor(QStringLiteral("child: orders shown")), qPrintable(said));
        QVERIFY(sim.setFault(QStringLiteral("refuse")));
        QVERIFY2(waitFor(QStringLiteral("child: actions queued")), qPrintable(said));
        child.kill(); // SIGKILL: no goodbye, nothing flushed on the way out
        QVERIFY(child.waitForFinished());
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);

        QVERIFY(sim.setFault(QStringLiteral("none")));
        QCOMPARE(acceptance::actionsSent(sim), 0);
        QCOMPARE(sim.itemStatus(kLocal, line.item), std::optional<int>(0));
        App app;
        QVERIFY(app.show());
        QVERIFY(app->waitForHome());
        QTRY_VERIFY_WITH_TIMEOUT(closedOnServer(sim, bumped), 20'000);
        QCOMPARE(sim.itemStatus(kLocal, line.item), std::optional<int>(1));
        QTRY_COMPARE_WITH_TIMEOUT(acceptance::shownOrders(*app), acceptance::serverOrders(sim, kLocal), 15'000);
        QTest::qWait(3500); // another poll: nothing twice
        QCOMPARE(actionLog(sim), (QStringList{"line", "finish"}));
        QVERIFY(!acceptance::queuedMarkShown(*app, line.item));
    }
};

int main(int argc, char** argv)
{
    QGuiApplication::setAttribute(Qt::AA_Use96Dpi, true);
    QGuiApplication application(argc, argv);
    if (qEnvironmentVariableIsSet(kChild))
        return queueThenWaitForTheKill(qEnvironmentVariable(kChild).split(QLatin1Char(' ')));
    TestOutage test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_outage.moc"
