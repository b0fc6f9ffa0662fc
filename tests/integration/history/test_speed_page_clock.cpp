// The speed-of-service page on a real history: "today" is the server's service day, and a page
// opened before that clock is known after a start waits for it instead of charting another day.
#include "app/history/history_store.h"
#include "app/modules/home/presenter/speed/speed_page_state.h"

#include <QDir>
#include <QLocale>
#include <QTest>

#include "support/test_main.h"

namespace test_speed_page_clock {

class TestSpeedPageClock final : public QObject {
    Q_OBJECT

private slots:
    void waitsForTheServersClock()
    {
        const QString folder = QDir::home().filePath(QStringLiteral("Documents"));
        // The server's day: two orders that left in it, one the evening before.
        const QDateTime serverNow(QDate(2026, 12, 18), QTime(4, 20));
        HistoryStore store(folder, serverNow);
        history::Batch batch;
        const QList<QDateTime> left {QDateTime(QDate(2026, 12, 18), QTime(4, 5)),
            QDateTime(QDate(2026, 12, 18), QTime(4, 10)), QDateTime(QDate(2026, 12, 18), QTime(3, 30))};
        for (qsizetype i = 0; i < left.size(); ++i) {
            history::OrderSeen seen;
            seen.station = QStringLiteral("1");
            seen.kdsPedidoId = i + 1;
            seen.launchedAt = left[i].addSecs(-600);
            seen.shownAt = seen.launchedAt;
            batch.seen.append(seen);
            batch.left.append({QStringLiteral("1"), i + 1, left[i], history::Departure::FinishedByTouch});
        }
        store.write(batch);
        store.flush();

        QDateTime clock; // not known yet
        SpeedPageState page;
        page.setSource(&store, [&clock] { return clock; });
        QVERIFY(page.available());
        QTest::qWait(3 * int(SpeedPageState::kClockRetry.count()));
        QVERIFY(page.loading());
        QVERIFY(page.dayText().isEmpty());
        QVERIFY(!page.hasOrders());

        clock = serverNow;
        QTRY_VERIFY_WITH_TIMEOUT(!page.loading(), 5000);
        QCOMPARE(page.dayText(), QLocale().toString(QDate(2026, 12, 18), QLocale::LongFormat));
        QVERIFY(page.summaryText().startsWith(QStringLiteral("2 ")));
    }
};

KDS_TEST_GUILESS_MAIN(TestSpeedPageClock)
} // namespace test_speed_page_clock
#include "test_speed_page_clock.moc"
