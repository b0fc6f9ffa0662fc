// What the speed strip and the speed page make of the order history: percentiles, the day's speed,
// the hour-by-hour report and the slowest products, the page's axes and the strip's text.
#include "app/history/service_speed.h"
#include "app/modules/home/presenter/speed/service_speed_strip.h"
#include "app/modules/home/presenter/speed/speed_page_state.h"

#include <QTest>

#include "support/test_main.h"

namespace test_service_speed {

using namespace history;

namespace {

// Four in the morning is also where serviceDayStart() puts the start of a day, so the minutes
// given to order() count from the first moment of hour 0 in the report.
const QDateTime kDayStart(QDate(2026, 12, 17), QTime(4, 0));

// An order launched at `launched` (minutes after the day's start; negative: no launch time) that
// left `took` minutes later, its lines ready `ready` minutes after the launch.
DepartedOrder order(double launched, double took, const QList<QPair<QString, double>>& ready = {})
{
    DepartedOrder made;
    // A negative launch is clamped to 0 here, so an order without a launch time still has a real
    // time of leaving: order(-1, 0) leaves at 04:00 exactly, inside the day.
    const QDateTime at = kDayStart.addSecs(static_cast<qint64>(std::max(launched, 0.0) * 60));
    if (launched >= 0)
        made.launchedAt = at;
    made.leftAt = at.addSecs(static_cast<qint64>(took * 60));
    for (const auto& [name, minutes] : ready) {
        // The line and its ready time are appended together, so index i in lines and in readyAt is
        // the same line. A negative minute therefore appends an invalid time instead of skipping
        // the entry, which would shift the later ones.
        made.lines.append({0, QStringLiteral("1"), name, QString(), {}, {}});
        made.readyAt.append(minutes < 0 ? QDateTime() : at.addSecs(static_cast<qint64>(minutes * 60)));
    }
    return made;
}

} // namespace

// Qt Test runs each private slot as a test, and one with a partner named with _data once per row
// of that table, so the two names must stay in step. The class is declared in a .cpp file, so the
// .moc include at the end has to stay too.
class TestServiceSpeed final : public QObject {
    Q_OBJECT

private slots:
    // The rows pin the nearest-rank rule: sort, take p percent of the count, round up, and pick
    // that value counting from 1. For p90 of eleven values that is 9.9, so the tenth; for the
    // median of four it is the second, with no averaging of the middle two.
    void percentiles_data()
    {
        QTest::addColumn<QList<int>>("values");
        QTest::addColumn<int>("p");
        QTest::addColumn<int>("expected"); // -1: nothing
        QTest::newRow("none") << QList<int> {} << 50 << -1;
        QTest::newRow("one value is every percentile") << QList<int> {7} << 90 << 7;
        QTest::newRow("median of an even count is the lower middle") << QList<int> {4, 1, 3, 2} << 50 << 2;
        QTest::newRow("median of an odd count") << QList<int> {5, 1, 3} << 50 << 3;
        QTest::newRow("p90 of ten is the ninth") << QList<int> {10, 9, 8, 7, 6, 5, 4, 3, 2, 1} << 90 << 9;
        QTest::newRow("p90 of eleven is the tenth") << QList<int> {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11} << 90 << 10;
        QTest::newRow("p100 is the largest") << QList<int> {3, 9, 1} << 100 << 9;
    }
    void percentiles()
    {
        QFETCH(QList<int>, values);
        QFETCH(int, p);
        QFETCH(int, expected);
        const auto got = percentile(std::vector<std::int64_t>(values.begin(), values.end()), p);
        // An expected -1 demands an empty result, so whether there is a value is compared before
        // the value itself is read.
        QCOMPARE(got.has_value(), expected >= 0);
        if (got)
            QCOMPARE(*got, std::int64_t(expected));
    }

    // The strip's figures: every order counts, times only where the launch is known, a clock that
    // went back counts as no time, and late only with a late time set.
    void speedOfTheDay()
    {
        const auto departure = [](const DepartedOrder& made) { return DepartureTime {made.launchedAt, made.leftAt}; };
        QList<DepartureTime> departures;
        for (const double took : {4.0, 10.0, 12.0, 25.0, 31.0})
            departures.append(departure(order(60, took)));
        departures.append(departure(order(-1, 0))); // the server gave no launch time
        // Swapping the two times makes an order that left five minutes before it was launched.
        DepartureTime backwards = departure(order(60, 5));
        std::swap(backwards.launchedAt, backwards.leftAt);
        departures.append(backwards);

        const ServiceSpeed late20 = serviceSpeed(departures, 20);
        // Five timed orders, the one without a launch time and the one with swapped times make
        // seven.
        QCOMPARE(late20.finished, 7);
        // The swapped order counts as 0, so the times are 0, 4, 10, 12, 25 and 31 minutes. The
        // median is the third of six, 10, and p90 the sixth, 31; only 25 and 31 are over the late
        // time of 20.
        QCOMPARE(late20.medianSeconds, std::optional<std::int64_t>(10 * 60));
        QCOMPARE(late20.p90Seconds, std::optional<std::int64_t>(31 * 60));
        QCOMPARE(late20.late, std::optional<int>(2));
        // No late time, or one of 0, must give no late count at all, which differs from a count of
        // 0: the strip leaves that part of its text out.
        QCOMPARE(serviceSpeed(departures, std::nullopt).late, std::nullopt);
        QCOMPARE(serviceSpeed(departures, 0).late, std::nullopt);
        // Exactly on the late time is not late.
        QCOMPARE(serviceSpeed({departure(order(0, 20))}, 20).late, std::optional<int>(0));
        // With a late time set, an empty day has 0 late orders but no median or p90. The
        // parentheses keep the macro from splitting the braced value at its commas.
        QCOMPARE(serviceSpeed({}, 20), (ServiceSpeed {0, std::nullopt, std::nullopt, 0}));
    }

    // Hour by hour from the day's start by the time orders left; what left outside the day is not
    // in it; products by their median time to ready, the slowest first, ten at most.
    void dayReportByHourAndProduct()
    {
        QList<DepartedOrder> orders {
            order(0, 10, {{"Feijoada", 9}, {"Suco", 2}}),
            order(20, 30, {{"Feijoada", 25}}),        // left at 04:50, hour 0
            order(55, 10, {{"Suco", 4}, {"Pastel", -1}}), // left at 05:05, hour 1; the pastel never seen ready
            order(-1, 0),                             // no launch time: counted, not timed
            order(23 * 60 + 55, 10, {{"Moqueca", 8}}), // left after the day ended
        };
        // Launched at the day's start but left at 03:59, so it falls outside the day: the time of
        // leaving decides, not the launch.
        DepartedOrder before = order(0, 0);
        before.leftAt = kDayStart.addSecs(-60);
        orders.append(before);

        const DayReport report = dayReport(kDayStart, orders);
        QCOMPARE(report.start, kDayStart);
        // Hours in which nothing left are listed too, so the index is the number of hours since
        // the start.
        QCOMPARE(report.hours.size(), 24);
        // Orders that left at 04:10, 04:50 and 04:00. The last has no launch time, so the median
        // is taken from 10 and 30 minutes alone and is the lower, 10.
        QCOMPARE(report.hours[0].orders, 3);
        QCOMPARE(report.hours[0].medianMinutes, std::optional<double>(10));
        QCOMPARE(report.hours[1].orders, 1);
        QCOMPARE(report.hours[1].medianMinutes, std::optional<double>(10));
        QCOMPARE(report.hours[2].orders, 0);
        QCOMPARE(report.hours[2].medianMinutes, std::nullopt);
        // Hour 0 gives three and hour 1 one. The total's median comes from the times themselves,
        // 10, 10 and 30, not from the hours' medians.
        QCOMPARE(report.total.orders, 4);
        QCOMPARE(report.total.medianMinutes, std::optional<double>(10));
        // Feijoada took 9 and 25 minutes and Suco 2 and 4, so their lower medians are 9 and 2.
        // Pastel has no ready time to measure, and Moqueca's order left after the day's end, so
        // neither is listed.
        QCOMPARE(report.slowest.size(), 2);
        QCOMPARE(report.slowest[0].descricao, QString("Feijoada"));
        QCOMPARE(report.slowest[0].lines, 2);
        QCOMPARE(report.slowest[0].medianMinutes, 9.0);
        QCOMPARE(report.slowest[1].descricao, QString("Suco"));
        QCOMPARE(report.slowest[1].medianMinutes, 2.0);

        QList<DepartedOrder> many;
        for (int n = 1; n <= 14; ++n)
            many.append(order(0, 30, {{QStringLiteral("Prato %1").arg(n, 2, 10, QLatin1Char('0')), n}}));
        const DayReport top = dayReport(kDayStart, many);
        // Product n is ready after n minutes, so the slowest ten of the fourteen run from 14 down
        // to 05.
        QCOMPARE(top.slowest.size(), kSlowestProducts);
        QCOMPARE(top.slowest.front().descricao, QString("Prato 14"));
        QCOMPARE(top.slowest.back().descricao, QString("Prato 05"));
    }

    // The day changes at 04:00, and that moment already belongs to the new day. At 01:30 on the
    // 17th the day is still the one that began at 04:00 on the 16th.
    void serviceDay_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QDateTime>("start");
        const QDate day(2026, 12, 17);
        QTest::newRow("afternoon") << QDateTime(day, QTime(15, 0)) << QDateTime(day, QTime(4, 0));
        QTest::newRow("at four") << QDateTime(day, QTime(4, 0)) << QDateTime(day, QTime(4, 0));
        QTest::newRow("after midnight is the night before") << QDateTime(day, QTime(1, 30)) << QDateTime(day.addDays(-1), QTime(4, 0));
    }
    void serviceDay()
    {
        QFETCH(QDateTime, now);
        QFETCH(QDateTime, start);
        QCOMPARE(serviceDayStart(now), start);
    }

    // Ticks count both ends of the axis: 205 gives a top of 250 in steps of 50, which is six ticks
    // from 0. A value already on a round top keeps it, and a value of 0 still gets a top of 1, so
    // the axis has a height.
    void axes_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("top");
        QTest::addColumn<int>("ticks");
        QTest::newRow("nothing") << 0.0 << 1.0 << 2;
        QTest::newRow("one order") << 1.0 << 1.0 << 2;
        QTest::newRow("three orders: whole steps") << 3.0 << 3.0 << 4;
        QTest::newRow("just past a round top") << 205.0 << 250.0 << 6;
        QTest::newRow("on a round top") << 200.0 << 200.0 << 5;
        QTest::newRow("minutes") << 24.1 << 25.0 << 6;
        QTest::newRow("forty-one") << 41.0 << 50.0 << 6;
    }
    void axes()
    {
        QFETCH(double, value);
        QFETCH(double, top);
        QFETCH(int, ticks);
        const SpeedPageState::Axis axis = SpeedPageState::axisFor(value);
        QCOMPARE(axis.top, top);
        QCOMPARE(axis.ticks, ticks);
    }

    void stripText_data()
    {
        QTest::addColumn<ServiceSpeed>("speed");
        QTest::addColumn<int>("lateAfter"); // 0: no late time
        QTest::addColumn<QString>("text");
        QTest::newRow("nothing left yet") << ServiceSpeed {0, std::nullopt, std::nullopt, 0} << 20
                                          << QStringLiteral("Saíram hoje: 0");
        // Seconds are rounded to the nearest minute, half a minute going up: 8:29 reads 8 and
        // 14:30 reads 15.
        QTest::newRow("whole minutes, rounded") << ServiceSpeed {42, 8 * 60 + 29, 14 * 60 + 30, 3} << 20
                                                << QStringLiteral("Saíram hoje: 42   ·   Mediana: 8 min   ·   90%: 15 min   ·   Atrasados (mais de 20 min): 3");
        QTest::newRow("no late time") << ServiceSpeed {2, 60, 120, std::nullopt} << 0
                                      << QStringLiteral("Saíram hoje: 2   ·   Mediana: 1 min   ·   90%: 2 min");
        // Unknown times are shown as a dash, while a late count of 0 is still written out because
        // a late time is set.
        QTest::newRow("left without launch times") << ServiceSpeed {1, std::nullopt, std::nullopt, 0} << 30
                                                   << QStringLiteral("Saíram hoje: 1   ·   Mediana: —   ·   90%: —   ·   Atrasados (mais de 30 min): 0");
    }
    void stripText()
    {
        QFETCH(ServiceSpeed, speed);
        QFETCH(int, lateAfter);
        QFETCH(QString, text);
        // The table's 0 is turned into an empty optional here, since describe() takes the late
        // time as one.
        QCOMPARE(ServiceSpeedStrip::describe(speed, lateAfter > 0 ? std::optional<std::int64_t>(lateAfter) : std::nullopt), text);
    }

    void stripSwitch_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<bool>("wanted");
        // The strip is shown unless the setting turns it off, so an unset value counts as on.
        QTest::newRow("unset") << QString() << true;
        QTest::newRow("on") << QStringLiteral("on") << true;
        // The off words match in capitals too. They are decoded as UTF-8 so that the accented
        // spelling reaches wanted() intact.
        for (const char* off : {"off", "OFF", "0", "nao", "não", "false"})
            QTest::newRow(off) << QString::fromUtf8(off) << false;
    }
    void stripSwitch()
    {
        QFETCH(QString, setting);
        QFETCH(bool, wanted);
        QCOMPARE(ServiceSpeedStrip::wanted(setting), wanted);
    }
};

KDS_TEST_GUILESS_MAIN(TestServiceSpeed)
} // namespace test_service_speed
#include "test_service_speed.moc"
