// What a kitchen reads from its order history on an installed display against the simulator run as
// its own process: the speed strip over the grid, the speed-of-service page with its charts, and the
// recall view after a restart.
#include "acceptance.h"

#include "app/history/history_store.h"
#include "app/history/service_speed.h"
#include "app/modules/home/presenter/speed/speed_page_state.h"
#include "app/modules/home/presenter/board/history_feed.h"
#include "app/modules/home/presenter/keyboard/bump_bar.h"
#include "framework/modular.h"
#include "app/shared/localstorage/local_storage_hive.h"

#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using acceptance::App;
using testsupport::SimProcess;

namespace {

const QString kLocal = QStringLiteral("1");

QRectF sceneRect(const QQuickItem* item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

bool removeHistory()
{
    const QDir documents(LocalStorageHive::defaultDirectory());
    for (const char* name : {"history.sqlite", "history.sqlite-wal", "history.sqlite-shm"}) {
        const QString path = documents.filePath(QString::fromLatin1(name));
        if (QFile::exists(path) && !QFile::remove(path))
            return false;
    }
    return true;
}

// An order that left at `left`, launched `minutes` before, with one line per product, each seen
// ready `minutes` after the launch.
void leftOrder(history::Batch& batch, std::int64_t id, const QDateTime& left, int minutes, const QStringList& products)
{
    history::OrderSeen seen;
    seen.station = kLocal;
    seen.kdsPedidoId = id;
    seen.identificacao = QStringLiteral("Mesa %1").arg(id);
    seen.launchedAt = left.addSecs(-60LL * minutes);
    seen.shownAt = seen.launchedAt.addSecs(2);
    for (qsizetype i = 0; i < products.size(); ++i) {
        seen.lines.append({id * 10 + i, QStringLiteral("1"), products[i], QString(), {}, {}});
        batch.changes.append({kLocal, id, id * 10 + i, 2, seen.launchedAt.addSecs(60LL * minutes - 30), true});
    }
    batch.seen.append(seen);
    batch.left.append({kLocal, id, left, history::Departure::FinishedByTouch});
}

// The slowest products' names and median minutes, as the page lists them.
QStringList productsOf(const SpeedPageState& state)
{
    QStringList names;
    for (const QVariant& product : state.products())
        names.append(product.toMap().value(QStringLiteral("descricao")).toString());
    return names;
}

QStringList minutesOf(const SpeedPageState& state)
{
    QStringList minutes;
    for (const QVariant& product : state.products())
        minutes.append(product.toMap().value(QStringLiteral("minutos")).toString());
    return minutes;
}

int sumOf(const QVariantList& values)
{
    int sum = 0;
    for (const QVariant& value : values)
        sum += value.toInt();
    return sum;
}

} // namespace

class TestSpeedOfService final : public QObject {
    Q_OBJECT

private:
    QTemporaryDir _config;

    static bool startShift(SimProcess& sim, App& app, int orders)
    {
        SimProcess::Options options;
        options.initialOrders = orders;
        return sim.start(options) && acceptance::installBeforehand(sim.port(), kLocal) && app.show() && app->waitForHome()
            && QTest::qWaitFor([&] { return !acceptance::shownOrders(*app).isEmpty(); }, 15'000);
    }

private slots:
    void initTestCase()
    {
        QQuickStyle::setStyle(QStringLiteral("Material"));
        QVERIFY(_config.isValid());
        qputenv("XDG_CONFIG_HOME", _config.path().toUtf8()); // the factory key layout
    }
    void init()
    {
        qunsetenv("KDS_SPEED_STRIP");
        QVERIFY(testsupport::AppFixture::removeStore());
        QVERIFY(removeHistory());
    }

    // Orders finished here and elsewhere count on the strip; the strip sits over the grid, and
    // every card starts below it.
    void theStripCountsWhatLeftToday()
    {
        SimProcess sim(acceptance::simulatorExecutable());
        App app;
        QVERIFY2(startShift(sim, app, 4), qPrintable(sim.output()));
        auto* strip = app->find("speedStrip");
        QVERIFY(strip);
        QTRY_VERIFY_WITH_TIMEOUT(strip->isVisible(), 10'000);
        QTRY_COMPARE_WITH_TIMEOUT(app->find("speedText")->property("text").toString(), QStringLiteral("Saíram hoje: 0"), 10'000);

        const std::int64_t first = acceptance::serverOrders(sim, kLocal).front();
        QTRY_VERIFY(app->find(qPrintable(QStringLiteral("finalizar_%1").arg(first))));
        QVERIFY(app->tap(qPrintable(QStringLiteral("finalizar_%1").arg(first))));
        QTRY_VERIFY_WITH_TIMEOUT(!acceptance::shownOrders(*app).contains(first), 10'000);
        const std::int64_t second = acceptance::serverOrders(sim, kLocal).front();
        QVERIFY(acceptance::finishElsewhere(sim.port(), second, kLocal));
        QTRY_VERIFY_WITH_TIMEOUT(!acceptance::shownOrders(*app).contains(second), 10'000);

        // Two left; the simulator's orders were launched minutes ago, so the times are whole minutes,
        // and the "Cozinha" configuration has a late time.
        const QRegularExpression figures(QStringLiteral(
            R"(^Saíram hoje: 2   ·   Mediana: \d+ min   ·   90%: \d+ min   ·   Atrasados \(mais de \d+ min\): [0-2]$)"));
        QTRY_VERIFY_WITH_TIMEOUT(figures.match(app->find("speedText")->property("text").toString()).hasMatch(), 10'000);

        const QRectF stripRect = sceneRect(strip);
        QVERIFY(stripRect.height() > 10);
        for (int row = 0; row < 2; ++row) {
            auto* cell = app->find(qPrintable(QStringLiteral("pedidoCell_%1").arg(row)));
            QVERIFY(cell);
            QVERIFY2(sceneRect(cell).top() >= stripRect.bottom(), qPrintable(QString::number(row)));
        }
    }

    // KDS_SPEED_STRIP=off: no strip, and the grid has its whole height again.
    void theSwitchHidesTheStrip()
    {
        qputenv("KDS_SPEED_STRIP", "off");
        SimProcess sim(acceptance::simulatorExecutable());
        App app;
        QVERIFY2(startShift(sim, app, 2), qPrintable(sim.output()));
        QTest::qWait(3500); // a poll has been written
        auto* strip = app->find("speedStrip");
        QVERIFY(strip);
        QVERIFY(!strip->isVisible());
        auto* cell = app->find("pedidoCell_0");
        QVERIFY(cell);
        QVERIFY(sceneRect(cell).top() < 20);
    }

    // The page shows the history written before the display started: today beside the same weekday
    // a week before, the slowest products on top; the keys step through the days and close it.
    void thePageChartsTheHistory()
    {
        // A page whose layout chases itself redraws without end on a kitchen screen.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("Binding loop")));
        const QDateTime now = QDateTime::currentDateTime();
        const QDateTime today = history::serviceDayStart(now);
        const qint64 span = std::max<qint64>(today.secsTo(now), 60);
        {
            HistoryStore store(LocalStorageHive::defaultDirectory(), now);
            history::Batch batch;
            leftOrder(batch, 1, today.addSecs(span / 4), 12, {QStringLiteral("Feijoada <b>completa</b>"), QStringLiteral("Suco")});
            leftOrder(batch, 2, today.addSecs(span / 2), 30, {QStringLiteral("Feijoada <b>completa</b>")});
            leftOrder(batch, 3, today.addSecs(span * 3 / 4), 8, {QStringLiteral("Suco")});
            leftOrder(batch, 4, today.addDays(-7).addSecs(3600), 20, {QStringLiteral("Moqueca")});
            leftOrder(batch, 5, today.addDays(-7).addSecs(7200), 25, {QStringLiteral("Moqueca")});
            leftOrder(batch, 6, today.addDays(-1).addSecs(3600), 15, {QStringLiteral("Pastel")});
            store.write(batch);
            store.flush();
            QVERIFY(store.working());
        }
        SimProcess sim(acceptance::simulatorExecutable());
        App app;
        QVERIFY2(startShift(sim, app, 2), qPrintable(sim.output()));
        app->window()->requestActivate();

        QVERIFY(app->tap("speedButton"));
        QTRY_VERIFY(app->find("speedView"));
        auto* state = app->find("speedView")->findChild<SpeedPageState*>();
        QVERIFY(state);
        // Which day is today comes with the back office's clock, a few polls after the start.
        QTRY_VERIFY_WITH_TIMEOUT(!state->loading(), 20'000);
        QCOMPARE(sumOf(state->ordersDay()), 3);
        QCOMPARE(sumOf(state->ordersCompare()), 2);
        // Slowest on top, the server's name as it came (drawn as plain text).
        QCOMPARE(productsOf(*state), (QStringList {QStringLiteral("Feijoada <b>completa</b>"), QStringLiteral("Suco")}));
        // Nearest-rank medians: Suco of 11.5 and 7.5 min, the Feijoada of 11.5 and 29.5 min.
        QCOMPARE(minutesOf(*state), (QStringList {QStringLiteral("11.5"), QStringLiteral("7.5")}));
        QVERIFY(state->summaryText().startsWith(QStringLiteral("3 pedidos, mediana 12 min")));
        const QRectF window(QPointF(0, 0), QSizeF(app->window()->size()));
        for (const char* chart : {"ordersChart", "medianChart", "productsChart"}) {
            QQuickItem* item = app->find(chart);
            QVERIFY2(item && item->isVisible(), chart);
            QVERIFY2(item->width() > 300 && item->height() > 200, chart);
            QVERIFY2(window.contains(sceneRect(item)), chart);
        }

        // Left goes to yesterday (its order a week before is none), right comes back.
        QTest::keyClick(app->window(), Qt::Key_Left);
        QTRY_COMPARE(state->dayOffset(), -1);
        QTRY_VERIFY_WITH_TIMEOUT(!state->loading(), 5000);
        QCOMPARE(sumOf(state->ordersDay()), 1);
        QCOMPARE(productsOf(*state), QStringList {QStringLiteral("Pastel")});
        QVERIFY(state->canGoForward());
        QTest::keyClick(app->window(), Qt::Key_Right);
        QTRY_COMPARE(state->dayOffset(), 0);
        QVERIFY(!state->canGoForward());

        // Escape closes it; the key map's key (0) opens and closes it again.
        QTest::keyClick(app->window(), Qt::Key_Escape);
        QTRY_VERIFY(!app->find("speedView"));
        QTest::keyClick(app->window(), Qt::Key_0);
        QTRY_VERIFY(app->find("speedView"));
        QTest::keyClick(app->window(), Qt::Key_0);
        QTRY_VERIFY(!app->find("speedView"));
    }

    // A cook presses the key right after a start and reads: the page charts the day from the first
    // poll on, without waiting the polls it takes to learn the back office's clock.
    void thePageShowsRightAfterTheFirstPoll()
    {
        const QDateTime now = QDateTime::currentDateTime();
        const QDateTime today = history::serviceDayStart(now);
        {
            HistoryStore store(LocalStorageHive::defaultDirectory(), now);
            history::Batch batch;
            leftOrder(batch, 1, today.addSecs(std::max<qint64>(today.secsTo(now) / 2, 30)), 12, {QStringLiteral("Feijoada")});
            store.write(batch);
            store.flush();
            QVERIFY(store.working());
        }
        SimProcess sim(acceptance::simulatorExecutable());
        App app;
        QVERIFY2(startShift(sim, app, 2), qPrintable(sim.output()));
        auto* feed = Modular::current()->find<HistoryFeed>();
        QVERIFY(feed);
        QVERIFY2(!feed->now(), "the clock was learnt before the page could open");
        app->window()->requestActivate();

        QTest::keyClick(app->window(), Qt::Key_0);
        QTRY_VERIFY(app->find("speedView"));
        auto* state = app->find("speedView")->findChild<SpeedPageState*>();
        QVERIFY(state);
        bool clockKnownWhenShown = false;
        connect(state, &SpeedPageState::loaded, this, [&] { clockKnownWhenShown = feed->now().has_value(); });
        QTRY_VERIFY_WITH_TIMEOUT(!state->loading(), 20'000);
        QVERIFY2(!clockKnownWhenShown, "the page waited for the back office's clock");
        QCOMPARE(sumOf(state->ordersDay()), 1);
        QVERIFY(!state->dayText().isEmpty());
        QCOMPARE(app->find("speedTitle")->property("text").toString(),
            QStringLiteral("Velocidade de atendimento — %1").arg(state->dayText()));
    }

    // An order finished by touch before a restart is in the recall view after it, with how it left.
    void recallAfterARestart()
    {
        SimProcess sim(acceptance::simulatorExecutable());
        std::int64_t finished = -1;
        {
            App app;
            QVERIFY2(startShift(sim, app, 3), qPrintable(sim.output()));
            finished = acceptance::serverOrders(sim, kLocal).front();
            QTRY_VERIFY(app->find(qPrintable(QStringLiteral("finalizar_%1").arg(finished))));
            QVERIFY(app->tap(qPrintable(QStringLiteral("finalizar_%1").arg(finished))));
            QTRY_VERIFY_WITH_TIMEOUT(!acceptance::shownOrders(*app).contains(finished), 10'000);
            // The poll that saw it gone has been written.
            const int polls = acceptance::ordersRequests(sim);
            QTRY_VERIFY_WITH_TIMEOUT(acceptance::ordersRequests(sim) > polls, 10'000);
            QTest::qWait(300);
        }
        App app;
        QVERIFY(app.show());
        QVERIFY(app->waitForHome());
        QVERIFY(app->tap("recallButton"));
        // The history is read once the back office's clock says which service day it is.
        QTRY_VERIFY_WITH_TIMEOUT(app->find("recallEntry_0"), 20'000);
        QCOMPARE(app->find("recallEntry_0")->property("como").toString(), QStringLiteral("toque"));
        QVERIFY(!app->find("recallEntry_1"));
    }
};

QTEST_MAIN(TestSpeedOfService)
#include "test_speed_of_service.moc"
