// A display whose clock is hours behind the back office's, so that the two clocks stand in different
// service days. Whatever a cook reads as a time of day or as "today" (the speed strip, the recall
// view) goes by the back office's clock; until the display has learnt it after a start, the strip
// waits instead of showing another day.
#include "acceptance.h"

#include "app/history/history_store.h"
#include "app/history/service_speed.h"
#include "app/language/language_choice.h"
#include "app/modules/home/presenter/recall/finished_orders.h"
#include "app/shared/localstorage/local_storage_hive.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTest>

#include "support/test_main.h"

namespace test_service_day_clock {

using acceptance::App;
using testsupport::SimProcess;

namespace {

const QString kLocal = QStringLiteral("1");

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

// An order of table `id` that left at `left` (the back office's clock), launched ten minutes before.
void leftOrder(history::Batch& batch, std::int64_t id, const QDateTime& left)
{
    history::OrderSeen seen;
    seen.station = kLocal;
    seen.kdsPedidoId = id;
    seen.origem = QStringLiteral("M");
    seen.identificacao = QString::number(id);
    seen.launchedAt = left.addSecs(-600);
    seen.shownAt = seen.launchedAt.addSecs(2);
    seen.lines.append({id * 10, QStringLiteral("1"), QStringLiteral("Feijoada"), QString(), {}, {}});
    batch.seen.append(seen);
    batch.left.append({kLocal, id, left, history::Departure::FinishedByTouch});
}

// The two clocks: the display's service day, and the back office's, which began a day later.
struct Clocks {
    QDateTime displayDay;
    QDateTime serverDay;
    // Seconds the back office runs ahead so that its clock reads `serverDay` + `into` now.
    [[nodiscard]] qint64 offsetFor(qint64 into) const
    {
        return QDateTime::currentDateTime().secsTo(serverDay.addSecs(into));
    }
};

Clocks clocks()
{
    const QDateTime displayDay = history::serviceDayStart(QDateTime::currentDateTime());
    return {displayDay, displayDay.addDays(1)};
}

FinishedOrders* recallOf(App& app)
{
    return app->window() ? app->window()->findChild<FinishedOrders*>() : nullptr;
}

QString clockText(const QDateTime& at)
{
    return QLocale().toString(at, language::clockFormat(false));
}

} // namespace

class TestServiceDayClock final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QQuickStyle::setStyle(QStringLiteral("Material")); }
    void init()
    {
        qunsetenv("KDS_SPEED_STRIP");
        QVERIFY(testsupport::AppFixture::removeStore());
        QVERIFY(removeHistory());
    }

    // Three orders left before the back office's day began (still today by the display's clock),
    // two after it: from the first frame on, the strip never shows the three.
    void theStripWaitsForTheServersClock()
    {
        const Clocks day = clocks();
        {
            HistoryStore store(LocalStorageHive::defaultDirectory(), day.serverDay);
            history::Batch batch;
            for (std::int64_t id = 1; id <= 3; ++id)
                leftOrder(batch, 900 + id, day.serverDay.addSecs(-3600 + 60 * id));
            for (std::int64_t id = 4; id <= 5; ++id)
                leftOrder(batch, 900 + id, day.serverDay.addSecs(60 * id));
            store.write(batch);
            store.flush();
            QVERIFY(store.working());
        }
        SimProcess sim(acceptance::simulatorExecutable());
        SimProcess::Options options;
        options.initialOrders = 2;
        options.clockOffsetSeconds = day.offsetFor(30 * 60);
        QVERIFY2(sim.start(options), qPrintable(sim.output()));
        QVERIFY(acceptance::installBeforehand(sim.port(), kLocal));
        App app;
        QVERIFY(app.show());
        QVERIFY(app->waitForHome());

        // Every text the strip shows, from the first frame until the back office's day is on it.
        QStringList shown;
        const bool settled = QTest::qWaitFor(
            [&] {
                QQuickItem* strip = app->find("speedStrip");
                QQuickItem* text = app->find("speedText");
                if (strip && text && strip->isVisible()) {
                    const QString now = text->property("text").toString();
                    if (shown.isEmpty() || shown.constLast() != now)
                        shown.append(now);
                }
                return !shown.isEmpty() && shown.constLast().startsWith(QStringLiteral("Saíram hoje: 2"));
            },
            30'000);
        QVERIFY2(settled, qPrintable(shown.join(QStringLiteral(" | "))));
        for (const QString& text : shown)
            QVERIFY2(text.startsWith(QStringLiteral("Saíram hoje: 2")), qPrintable(shown.join(QStringLiteral(" | "))));
        app.fixture.reset();
    }

    // The recall view lists what left in the back office's day, at the back office's time, and lets
    // go of it once that day is over, while the display runs on.
    void theRecallKeepsToTheServersDay()
    {
        const Clocks day = clocks();
        {
            HistoryStore store(LocalStorageHive::defaultDirectory(), day.serverDay);
            history::Batch batch;
            leftOrder(batch, 901, day.serverDay.addSecs(-3600)); // the back office's yesterday
            leftOrder(batch, 902, day.serverDay.addSecs(5 * 60));
            store.write(batch);
            store.flush();
            QVERIFY(store.working());
        }
        SimProcess sim(acceptance::simulatorExecutable());
        SimProcess::Options options;
        options.initialOrders = 3;
        const qint64 offset = day.offsetFor(30 * 60);
        options.clockOffsetSeconds = offset;
        QVERIFY2(sim.start(options), qPrintable(sim.output()));
        QVERIFY(acceptance::installBeforehand(sim.port(), kLocal));
        App app;
        QVERIFY(app.show());
        QVERIFY(app->waitForHome());
        QTRY_VERIFY_WITH_TIMEOUT(!acceptance::shownOrders(*app).isEmpty(), 15'000);
        FinishedOrders* recall = recallOf(app);
        QVERIFY(recall);

        // After a restart: only the back office's day, whatever the display's clock says.
        QTRY_COMPARE_WITH_TIMEOUT(recall->count(), 1, 20'000);
        QTest::qWait(4000); // a few more polls: nothing else comes in
        QCOMPARE(recall->count(), 1);
        QCOMPARE(recall->data(recall->index(0), FinishedOrders::IdentificacaoRole).toString(), QStringLiteral("Mesa 902"));
        QCOMPARE(recall->data(recall->index(0), FinishedOrders::FinalizadoEmRole).toString(),
            clockText(day.serverDay.addSecs(5 * 60)));

        // Finished here: the time of day the back office's clock reads.
        const std::int64_t finished = acceptance::serverOrders(sim, kLocal).front();
        QTRY_VERIFY(app->find(qPrintable(QStringLiteral("finalizar_%1").arg(finished))));
        QVERIFY(app->tap(qPrintable(QStringLiteral("finalizar_%1").arg(finished))));
        QTRY_COMPARE_WITH_TIMEOUT(recall->count(), 2, 10'000);
        const QDateTime serverNow = QDateTime::currentDateTime().addSecs(offset);
        const QString at = recall->data(recall->index(0), FinishedOrders::FinalizadoEmRole).toString();
        QVERIFY2(at == clockText(serverNow) || at == clockText(serverNow.addSecs(-60)),
            qPrintable(at + QStringLiteral(" instead of ") + clockText(serverNow)));
        // As the cook reads it in the recall view.
        QVERIFY(app->tap("recallButton"));
        QTRY_VERIFY(app->find("recallEntry_1"));
        const auto drawn = [&](const char* entry) {
            QQuickItem* hora = testsupport::findItem(app->find(entry), QStringLiteral("recallHora"));
            return hora ? hora->property("text").toString() : QString();
        };
        QVERIFY2(drawn("recallEntry_0").contains(at), qPrintable(drawn("recallEntry_0")));
        QCOMPARE(drawn("recallEntry_1"), QStringLiteral("Finalizado às %1 — toque").arg(clockText(day.serverDay.addSecs(5 * 60))));
        QVERIFY(app->tap("recallClose"));
        QTRY_VERIFY(!app->find("recallEntry_0"));

        // The back office's next day begins (its clock is set a day on): the day that ended goes.
        sim.kill();
        SimProcess::Options nextDay = options;
        nextDay.port = sim.port();
        nextDay.clockOffsetSeconds = offset + 24 * 3600;
        QVERIFY2(sim.start(nextDay), qPrintable(sim.output()));
        QTRY_COMPARE_WITH_TIMEOUT(recall->count(), 0, 40'000);
        app.fixture.reset();
    }
};

KDS_TEST_MAIN(TestServiceDayClock)
} // namespace test_service_day_clock
#include "test_service_day_clock.moc"
