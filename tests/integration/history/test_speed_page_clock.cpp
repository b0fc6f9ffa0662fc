// The speed-of-service page on a real history: "today" is the server's service day, and a page
// opened before that clock is known after a start waits for it instead of charting another day.
#include "app/history/history_store.h"
#include "app/modules/home/presenter/speed/speed_page_state.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QLocale>
#include <QTest>

#include "support/test_main.h"

namespace test_speed_page_clock {

class TestSpeedPageClock final : public QObject {
    Q_OBJECT

    const QDateTime serverNow {QDate(2026, 12, 18), QTime(4, 20)};

    // The server's day: two orders that left in it, one the evening before.
    void writeHistory(HistoryStore& store)
    {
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
    }

    static QString longDate(const QDate& date) { return QLocale().toString(date, QLocale::LongFormat); }

private slots:
    void cleanup()
    {
        const QDir folder(QDir::home().filePath(QStringLiteral("Documents")));
        for (const char* name : {"history.sqlite", "history.sqlite-wal", "history.sqlite-shm"})
            QFile::remove(folder.filePath(QString::fromLatin1(name)));
    }

    void waitsForTheServersClock()
    {
        const QString folder = QDir::home().filePath(QStringLiteral("Documents"));
        HistoryStore store(folder, serverNow);
        writeHistory(store);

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
        QCOMPARE(page.dayText(), longDate(QDate(2026, 12, 18)));
        QVERIFY(page.summaryText().startsWith(QStringLiteral("2 ")));
    }

    // After the first poll the clock is only roughly known: the page charts that day at once, the
    // learnt clock not being there yet, and moves to the learnt clock's day when it names another
    // (a first reply a few minutes off, just before the service day turned), keeping the offset.
    void showsTheFirstRepliesDayAtOnce_data()
    {
        QTest::addColumn<QDateTime>("rough");
        QTest::addColumn<QDate>("firstDay");
        QTest::addColumn<QString>("firstSummary");
        QTest::newRow("the same service day") << QDateTime(QDate(2026, 12, 18), QTime(4, 19)) << QDate(2026, 12, 18) << "2 ";
        QTest::newRow("the day before, by minutes") << QDateTime(QDate(2026, 12, 18), QTime(3, 58)) << QDate(2026, 12, 17) << "1 ";
    }
    void showsTheFirstRepliesDayAtOnce()
    {
        QFETCH(QDateTime, rough);
        QFETCH(QDate, firstDay);
        QFETCH(QString, firstSummary);
        const QString folder = QDir::home().filePath(QStringLiteral("Documents"));
        HistoryStore store(folder, serverNow);
        writeHistory(store);

        QDateTime clock; // not learnt yet
        SpeedPageState page;
        QSignalSpy loaded(&page, &SpeedPageState::loaded);
        page.setSource(&store, [&clock] { return clock; }, [&rough] { return rough; });
        QVERIFY(loaded.wait(5000));
        QVERIFY(!page.loading());
        QCOMPARE(page.dayText(), longDate(firstDay));
        QVERIFY2(page.summaryText().startsWith(firstSummary), qPrintable(page.summaryText()));

        clock = serverNow;
        QTRY_COMPARE_WITH_TIMEOUT(page.dayText(), longDate(QDate(2026, 12, 18)), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!page.loading(), 5000);
        QVERIFY2(page.summaryText().startsWith(QStringLiteral("2 ")), qPrintable(page.summaryText()));
        // A day back is the day before the clock's today.
        page.previousDay();
        QCOMPARE(page.dayText(), longDate(QDate(2026, 12, 17)));
        QTRY_VERIFY_WITH_TIMEOUT(!page.loading(), 5000);
        QVERIFY2(page.summaryText().startsWith(QStringLiteral("1 ")), qPrintable(page.summaryText()));
    }
};

KDS_TEST_GUILESS_MAIN(TestSpeedPageClock)
} // namespace test_speed_page_clock
#include "test_speed_page_clock.moc"
