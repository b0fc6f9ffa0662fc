#include "app/modules/home/presenter/board/server_clock.h"

#include <QLocale>
#include <QTest>

#include <chrono>

#include "support/test_main.h"

namespace test_server_clock {

using namespace std::chrono_literals;

namespace {

// Our clock when a reply arrives; the server's Date is this plus the sample's offset, cut to the
// second as the header is. Half way through a second, so each sample reads as its whole offset.
const QDateTime kArrival(QDate(2026, 12, 16), QTime(3, 40, 0, 500), Qt::UTC);

// The C locale keeps day and month names in English whatever the machine's language, as the header
// format demands. The format ends in a literal GMT, so the time has to be converted to UTC before
// it is printed.
QByteArray httpDate(const QDateTime& utc)
{
    return QLocale::c().toString(utc.toUTC(), QStringLiteral("ddd, dd MMM yyyy hh:mm:ss 'GMT'")).toLatin1();
}

// A Date header `offset` seconds from the arrival.
QByteArray dateAt(qint64 offsetSeconds) { return httpDate(kArrival.addSecs(offsetSeconds)); }

} // namespace

class TestServerClock final : public QObject {
    Q_OBJECT

private slots:
    void readsHttpDates_data()
    {
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<QDateTime>("expected"); // invalid: not a date

        const QDateTime nov94(QDate(1994, 11, 6), QTime(8, 49, 37), Qt::UTC);
        QTest::newRow("IMF fixdate") << QByteArray("Sun, 06 Nov 1994 08:49:37 GMT") << nov94;
        QTest::newRow("RFC 850") << QByteArray("Sunday, 06-Nov-94 08:49:37 GMT") << nov94;
        // This format pads a one-digit day with a second blank, so splitting the text at single
        // blanks would yield an empty field.
        QTest::newRow("asctime, one-digit day") << QByteArray("Sun Nov  6 08:49:37 1994") << nov94;
        // With the row for 94 above, a two-digit year has to read as 1994 for 94 but as 2026 for
        // 26, so no fixed century can be added.
        QTest::newRow("RFC 850, this century")
            << QByteArray("Wednesday, 16-Dec-26 03:40:00 GMT") << QDateTime(QDate(2026, 12, 16), QTime(3, 40), Qt::UTC);
        QTest::newRow("surrounding blanks") << QByteArray("  Sun, 06 Nov 1994 08:49:37 GMT ") << nov94;
        QTest::newRow("empty") << QByteArray() << QDateTime();
        // A numeric zone is refused, not converted.
        QTest::newRow("a local zone instead of GMT") << QByteArray("Sun, 06 Nov 1994 08:49:37 -0300") << QDateTime();
        QTest::newRow("month that does not exist") << QByteArray("Sun, 06 Foo 1994 08:49:37 GMT") << QDateTime();
        QTest::newRow("day 31 of November") << QByteArray("Sun, 31 Nov 1994 08:49:37 GMT") << QDateTime();
        QTest::newRow("hour 25") << QByteArray("Sun, 06 Nov 1994 25:49:37 GMT") << QDateTime();
        QTest::newRow("seconds since the epoch") << QByteArray("1797392400") << QDateTime();
        QTest::newRow("ISO date") << QByteArray("2026-12-16T03:40:00Z") << QDateTime();
    }
    void readsHttpDates()
    {
        QFETCH(QByteArray, header);
        QFETCH(QDateTime, expected);
        const std::optional<QDateTime> read = ServerClock::parseHttpDate(header);
        QCOMPARE(read.has_value(), expected.isValid());
        if (read) {
            QCOMPARE(*read, expected);
            // Two QDateTime values compare equal when they are the same instant, whatever their
            // zone, so the comparison above would also pass for a local time.
            QCOMPARE(read->timeSpec(), Qt::UTC);
        }
    }

    // Offsets of the Date headers of successive replies, in seconds (a blank entry is a reply
    // without a Date header, 'x' one with a garbled or implausible one) and the offset in use after
    // each reply.
    void followsTheServerClock_data()
    {
        QTest::addColumn<QList<QByteArray>>("headers");
        QTest::addColumn<QList<qint64>>("offsets"); // seconds

        QTest::newRow("no Date header: our own clock") << QList<QByteArray> {{}, {}, {}, {}} << QList<qint64> {0, 0, 0, 0};
        QTest::newRow("server ten minutes ahead, trusted from the third reply")
            << QList<QByteArray> {dateAt(600), dateAt(600), dateAt(600), dateAt(601)} << QList<qint64> {0, 0, 600, 600};
        QTest::newRow("server ten minutes behind")
            << QList<QByteArray> {dateAt(-600), dateAt(-600), dateAt(-600)} << QList<qint64> {0, 0, -600};
        QTest::newRow("one odd reply among agreeing ones does not move it")
            << QList<QByteArray> {dateAt(600), dateAt(600), dateAt(600), dateAt(-3600), dateAt(600), dateAt(600)}
            << QList<qint64> {0, 0, 600, 600, 600, 600};
        QTest::newRow("an odd first reply is outvoted")
            << QList<QByteArray> {dateAt(86400), dateAt(300), dateAt(300)} << QList<qint64> {0, 0, 300};
        // After the third reply the samples are 120, 121 and 119, and 120 is taken. Later 121
        // becomes the most frequent value, yet the offset has to stay at 120, or the clock would
        // flicker by a second.
        QTest::newRow("the header's one-second grain does not move it")
            << QList<QByteArray> {dateAt(120), dateAt(121), dateAt(119), dateAt(121), dateAt(122), dateAt(121)}
            << QList<qint64> {0, 0, 120, 120, 120, 120};
        // After the fifth reply three samples of 600 stand against two of 0, so 600 holds. After
        // the sixth it is three against three, and 0 is expected, so older samples must not count
        // as much as recent ones.
        QTest::newRow("a lasting change is followed once most recent replies agree")
            << QList<QByteArray> {dateAt(600), dateAt(600), dateAt(600), dateAt(0), dateAt(0), dateAt(0)}
            << QList<qint64> {0, 0, 600, 600, 600, 0};
        QTest::newRow("replies without a Date change nothing")
            << QList<QByteArray> {dateAt(-600), dateAt(-600), dateAt(-600), {}, {}, {}} << QList<qint64> {0, 0, -600, -600, -600, -600};
        // A refused header neither counts towards the three samples nor throws away those
        // gathered: the replies of 600 are the first, third and fifth, and the offset moves at the
        // fifth. The 1970 date is well formed, so it has to be refused for its value.
        QTest::newRow("garbled and implausible dates are ignored")
            << QList<QByteArray> {dateAt(600), "garbage", dateAt(600), "Thu, 01 Jan 1970 00:00:00 GMT", dateAt(600)}
            << QList<qint64> {0, 0, 0, 0, 600};
    }
    void followsTheServerClock()
    {
        QFETCH(QList<QByteArray>, headers);
        QFETCH(QList<qint64>, offsets);
        ServerClock clock;
        for (qsizetype i = 0; i < headers.size(); ++i) {
            const auto before = clock.offset();
            const bool changed = clock.observe(headers[i], kArrival);
            // The cast drops fractions of a second; the check on the return value below compares
            // offsets at full precision.
            QCOMPARE(std::chrono::duration_cast<std::chrono::seconds>(clock.offset()).count(), offsets[i]);
            QCOMPARE(changed, clock.offset() != before);
        }
    }

    // After a start, "now" and "today" are the server's only once enough replies told its clock, or
    // once enough replies in a row did not tell it at all (ours then stands in). 'x': a reply
    // with a garbled Date; blank: one without a Date.
    void learntOnlyOnceTheRepliesTell_data()
    {
        QTest::addColumn<QList<QByteArray>>("headers");
        QTest::addColumn<QList<bool>>("learnt");
        QTest::newRow("three agreeing replies")
            << QList<QByteArray> {dateAt(36000), dateAt(36000), dateAt(36000), dateAt(36000)}
            << QList<bool> {false, false, true, true};
        QTest::newRow("the server's clock agrees with ours")
            << QList<QByteArray> {dateAt(0), dateAt(0), dateAt(0)} << QList<bool> {false, false, true};
        QTest::newRow("a server that sends no Date") << QList<QByteArray> {{}, {}, {}, {}}
                                                     << QList<bool> {false, false, true, true};
        QTest::newRow("garbled dates count as none") << QList<QByteArray> {"x", {}, "Thu, 01 Jan 1970 00:00:00 GMT"}
                                                     << QList<bool> {false, false, true};
        QTest::newRow("a Date among missing ones starts the count again")
            << QList<QByteArray> {{}, {}, dateAt(600), {}, {}, dateAt(600), dateAt(600)}
            << QList<bool> {false, false, false, false, false, false, true};
        QTest::newRow("once learnt, missing Dates keep it")
            << QList<QByteArray> {dateAt(600), dateAt(600), dateAt(600), {}, {}, {}, {}}
            << QList<bool> {false, false, true, true, true, true, true};
    }
    void learntOnlyOnceTheRepliesTell()
    {
        QFETCH(QList<QByteArray>, headers);
        QFETCH(QList<bool>, learnt);
        ServerClock clock;
        QVERIFY(!clock.learnt());
        for (qsizetype i = 0; i < headers.size(); ++i) {
            clock.observe(headers[i], kArrival);
            QVERIFY2(clock.learnt() == learnt[i], qPrintable(QString::number(i)));
        }
    }

    // What a screen that cannot wait three polls goes by: the first reply already tells the
    // server's clock roughly, a reply without a Date says ours stands in; nothing before any reply.
    // Offsets in seconds, "none" for no guess.
    void guessesFromTheFirstReply_data()
    {
        QTest::addColumn<QList<QByteArray>>("headers");
        QTest::addColumn<QStringList>("guesses");
        QTest::newRow("one reply is enough") << QList<QByteArray> {dateAt(36000)} << QStringList {"36000"};
        QTest::newRow("the median of the samples so far, then the learnt offset")
            << QList<QByteArray> {dateAt(600), dateAt(0), dateAt(0), dateAt(0)}
            << QStringList {"600", "300", "0", "0"};
        QTest::newRow("no Date: our clock") << QList<QByteArray> {{}, {}} << QStringList {"0", "0"};
        QTest::newRow("a garbled Date: our clock") << QList<QByteArray> {"x"} << QStringList {"0"};
        QTest::newRow("a Date after a missing one") << QList<QByteArray> {{}, dateAt(-120)} << QStringList {"0", "-120"};
    }
    void guessesFromTheFirstReply()
    {
        QFETCH(QList<QByteArray>, headers);
        QFETCH(QStringList, guesses);
        ServerClock clock;
        QVERIFY(!clock.guess());
        for (qsizetype i = 0; i < headers.size(); ++i) {
            clock.observe(headers[i], kArrival);
            const std::optional<std::chrono::milliseconds> guess = clock.guess();
            const QString seen = guess ? QString::number(guess->count() / 1000) : QStringLiteral("none");
            QCOMPARE(seen, guesses[i]);
        }
    }

    void aDisplayThatRestartsAssumesItsLastOffset()
    {
        // The offset of the last run stands in once a reply came without telling the time.
        ServerClock clock;
        clock.assume(std::chrono::milliseconds(90'000));
        QVERIFY(!clock.guess());
        clock.observe({}, kArrival);
        QCOMPARE(clock.guess(), std::optional<std::chrono::milliseconds>(90'000));
    }

    void nowIsOurClockPlusTheOffset()
    {
        ServerClock clock;
        // A local time on purpose: the result must come back in local time although the samples
        // are in UTC.
        const QDateTime local(QDate(2026, 12, 16), QTime(12, 0, 0));
        QCOMPARE(clock.now(local), local);
        for (int i = 0; i < 3; ++i)
            clock.observe(dateAt(-600), kArrival);
        QCOMPARE(clock.now(local), local.addSecs(-600));
        QCOMPARE(clock.offset(), std::chrono::milliseconds(-600'000));
        QCOMPARE(clock.now(local).timeSpec(), Qt::LocalTime);
    }

    void aDisplayWithoutARealTimeClock()
    {
        // Booted without a battery: our clock reads 1970, the server's is right.
        ServerClock clock;
        // The header says 03:40:00 and is taken as the middle of that second, 03:40:00.500, so at
        // this arrival time the clock must give the server's time plus 500 ms. The offset spans
        // more than fifty years and is still accepted, so a large gap alone must not rule a sample
        // out.
        const QDateTime epoch(QDate(1970, 1, 1), QTime(0, 1, 0, 500), Qt::UTC);
        const QDateTime server(QDate(2026, 12, 16), QTime(3, 40, 0), Qt::UTC);
        for (int i = 0; i < 3; ++i)
            clock.observe(httpDate(server), epoch);
        QCOMPARE(clock.now(epoch), server.addMSecs(500));
    }

    void noticeableOverTwoMinutes_data()
    {
        QTest::addColumn<qint64>("offset");
        QTest::addColumn<bool>("noticeable");
        QTest::newRow("none") << qint64(0) << false;
        // The limit itself does not count and the sign does not matter. Together with the next row
        // this allows a limit from 120 up to just under 123 seconds.
        QTest::newRow("exactly two minutes ahead") << qint64(120) << false;
        QTest::newRow("just over two minutes ahead") << qint64(123) << true;
        QTest::newRow("ten minutes behind") << qint64(-600) << true;
        QTest::newRow("a minute behind") << qint64(-60) << false;
    }
    void noticeableOverTwoMinutes()
    {
        QFETCH(qint64, offset);
        QFETCH(bool, noticeable);
        ServerClock clock;
        for (int i = 0; i < 3; ++i)
            clock.observe(dateAt(offset), kArrival);
        QCOMPARE(clock.noticeable(), noticeable);
    }
};

KDS_TEST_GUILESS_MAIN(TestServerClock)
} // namespace test_server_clock
#include "test_server_clock.moc"
