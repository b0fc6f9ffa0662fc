// How long an order took to reach the display, by the server's clock, and when the display can tell
// at all: only for orders launched while it polled without a gap.
#include "app/modules/home/presenter/board/arrival_watch.h"

#include <QTest>

#include "support/test_main.h"

namespace test_arrival_watch {

namespace {

// The day given to times written without a date. The rows' launch date "20270102" has to name the
// same day, or their lags would be off by whole days.
const QDate kDay(2027, 1, 2);
// run() steps the server's time by five seconds of its own, so the two must be changed together.
constexpr std::chrono::milliseconds kPeriod {5000};

QDateTime at(const QString& text)
{
    // "HH:mm:ss" is exactly eight characters, so a longer text is read as a full date and time.
    if (text.size() > 8)
        return QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return QDateTime(kDay, QTime::fromString(text, QStringLiteral("HH:mm:ss")));
}

// A null text leaves its field out of the line altogether, which is how the rows without a launch
// date or time are made; an empty text would still write the field.
Pedidos order(std::int64_t id, const QString& data, const QString& horario)
{
    nlohmann::json item {{"KDSItemId", id * 10}, {"Descricao", "Feijoada"}};
    if (!data.isNull())
        item["DataLancto"] = data.toStdString();
    if (!horario.isNull())
        item["HorarioLancto"] = horario.toStdString();
    return Pedidos::fromJson({{"KDSPedidoId", id}, {"Origem", "M"}, {"Identificacao", std::to_string(id)},
        {"ItensPedido", nlohmann::json::array({item})}});
}

// Runs the polls: "HH:mm:ss..HH:mm:ss" (or full dates) answers every five seconds; "fail" a poll
// without a list; "jump N" the server's clock moves on N seconds while this computer's runs on.
// The order under test is listed from the first answer at or after `listedFrom`; another order,
// open from the start, is always listed.
std::optional<std::chrono::seconds> run(const QStringList& steps, const QDateTime& listedFrom, const Pedidos& tested)
{
    ArrivalWatch watch;
    const Pedidos open = order(99, QStringLiteral("20270102"), QStringLiteral("080000"));
    // Starts at the clock's zero whatever the server's date is, as only the steps between polls
    // matter.
    ArrivalWatch::Clock::time_point monotonic {};
    std::optional<QDateTime> lastServer;
    qint64 jump = 0;
    for (const QString& step : steps) {
        if (step == QLatin1String("fail")) {
            watch.failed();
            monotonic += kPeriod;
            continue;
        }
        if (step.startsWith(QLatin1String("jump "))) {
            // Held back until the next answer, where it is taken off the time that passed here.
            // From 14:21:00 to 14:26:05 the server moves 305 seconds; less the jump of 300, this
            // computer's clock moves 5, an ordinary poll.
            jump = step.mid(5).toLongLong();
            continue;
        }
        const QStringList range = step.split(QStringLiteral(".."));
        // Both ends of the range are answered, so "14:20:00..14:21:00" makes thirteen polls.
        for (QDateTime server = at(range.first()); server <= at(range.last()); server = server.addSecs(5)) {
            // This computer's clock moves as the server's, but for the server's own jumps.
            if (lastServer)
                monotonic += std::chrono::seconds(lastServer->secsTo(server) - jump);
            // Cleared after one answer, or each later poll would have the jump taken off again.
            jump = 0;
            lastServer = server;
            std::vector<Pedidos> listed {open};
            if (server >= listedFrom)
                listed.push_back(tested);
            (void)watch.answered(listed, server, monotonic, ArrivalWatch::gapAfter(kPeriod));
        }
    }
    // Order 99 is in the very first answer, so it must never get a lag. If it does, -99 seconds is
    // returned as a mark that lag() turns into a failure of its own.
    if (watch.lag(99))
        return std::chrono::seconds(-99);
    return watch.lag(1);
}

} // namespace

class TestArrivalWatch final : public QObject {
    Q_OBJECT

private slots:
    void lag_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("listedFrom");
        QTest::addColumn<QString>("dataLancto");
        QTest::addColumn<QString>("horarioLancto");
        QTest::addColumn<int>("lag"); // seconds; -1: not measured

        // Launched at 14:20:05, five seconds after the first poll, and listed at 14:26:05: 360
        // seconds.
        QTest::newRow("polled from before the launch: six minutes late")
            << QStringList {"14:20:00..14:26:05"} << "14:26:05" << "20270102" << "142005" << 360;
        QTest::newRow("listed at the next poll: in time")
            << QStringList {"14:20:00..14:21:00"} << "14:20:35" << "20270102" << "142032" << 3;
        // Already in the first answer, so no earlier poll had shown it absent and the wait cannot
        // be told.
        QTest::newRow("open at start-up: not measured")
            << QStringList {"14:30:00..14:31:00"} << "14:30:00" << "20270102" << "142005" << -1;
        // The launch at 14:24 fell while polls were still answered, but the outage lies between it
        // and the first listing, so the display may have missed when the order appeared.
        QTest::newRow("first listed right after an outage: not measured")
            << QStringList {"14:20:00..14:25:00", "fail", "fail", "14:26:00..14:27:00"} << "14:26:00" << "20270102"
            << "142400" << -1;
        // An outage only spoils launches before its end: polling resumes at 14:10, the launch is
        // at 14:15 and the listing at 14:16, hence 60.
        QTest::newRow("launched after the outage ended: measured")
            << QStringList {"14:00:00..14:05:00", "fail", "14:10:00..14:20:00"} << "14:16:00" << "20270102" << "141500"
            << 60;
        // No failure is reported here. The gap shows only in this computer's clock, which moves
        // five minutes between two answers expected five seconds apart.
        QTest::newRow("a pause without polls (the settings open): not measured")
            << QStringList {"14:20:00..14:22:00", "14:27:00..14:28:00"} << "14:27:00" << "20270102" << "142300" << -1;
        // The lag follows the server's clock, jump included: 14:20:30 to 14:26:05 is 335 seconds.
        // The jump does not count as a gap, because this computer's clock moved only one period.
        QTest::newRow("the server's clock jumps on while polling runs")
            << QStringList {"14:20:00..14:21:00", "jump 300", "14:26:05..14:26:10"} << "14:26:05" << "20270102"
            << "142030" << 335;
        // From 23:58 to 00:04 is 360 seconds only if the launch date is used along with its time.
        QTest::newRow("over midnight")
            << QStringList {"2027-01-02 23:55:00..2027-01-03 00:05:00"} << "2027-01-03 00:04:00" << "20270102"
            << "235800" << 360;
        QTest::newRow("the server's clock years from this computer's")
            << QStringList {"2031-06-01 09:00:00..2031-06-01 09:10:00"} << "2031-06-01 09:08:00" << "20310601"
            << "090200" << 360;
        QTest::newRow("no launch date") << QStringList {"14:20:00..14:26:05"} << "14:26:05" << QString() << "142005" << -1;
        QTest::newRow("no launch time") << QStringList {"14:20:00..14:26:05"} << "14:26:05" << "20270102" << QString() << -1;
        QTest::newRow("launch texts too short")
            << QStringList {"14:20:00..14:26:05"} << "14:26:05" << "2027012" << "1420" << -1;
        // The text has the right length but names 31 February, so it gives no launch time to
        // measure from.
        QTest::newRow("not a real moment") << QStringList {"14:20:00..14:26:05"} << "14:26:05" << "20270231" << "142005" << -1;
        // The difference would be -20 seconds; it is reported as 0, which still counts as
        // measured.
        QTest::newRow("launch stamped after the reply: came at once")
            << QStringList {"14:20:00..14:21:00"} << "14:20:10" << "20270102" << "142030" << 0;
    }
    void lag()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, listedFrom);
        QFETCH(QString, dataLancto);
        QFETCH(QString, horarioLancto);
        QFETCH(int, lag);
        const auto measured = run(steps, at(listedFrom), order(1, dataLancto, horarioLancto));
        // Checked before the comparison, so that the mark is reported with its own message rather
        // than as a wrong lag.
        QVERIFY2(measured != std::chrono::seconds(-99), "the order open at start-up was measured");
        QCOMPARE(measured ? int(measured->count()) : -1, lag);
    }

    // Measured once, in the answer that first lists the order, and kept while it stays.
    void measuredOnceWhenFirstListed()
    {
        ArrivalWatch watch;
        ArrivalWatch::Clock::time_point monotonic {};
        const Pedidos late = order(1, QStringLiteral("20270102"), QStringLiteral("141400"));
        // An empty first answer starts the unbroken polling; the order has to be launched after it
        // to be measurable.
        QVERIFY(watch.answered({}, at("14:10:00"), monotonic, ArrivalWatch::gapAfter(kPeriod)).empty());
        // 72 polls of five seconds bring both clocks six minutes on, to 14:16:00, so the next
        // answer at 14:16:05 follows without a gap.
        for (int i = 1; i <= 72; ++i)
            (void)watch.answered({}, at("14:10:00").addSecs(5 * i), monotonic += kPeriod, ArrivalWatch::gapAfter(kPeriod));
        // answered() returns just the orders measured in that answer. From 14:14:00 to 14:16:05 is
        // 125 seconds.
        const auto first = watch.answered({late}, at("14:16:05"), monotonic += kPeriod, ArrivalWatch::gapAfter(kPeriod));
        QCOMPARE(first.size(), std::size_t(1));
        QCOMPARE(first[0].kdsPedidoId, 1);
        QCOMPARE(first[0].lag, std::chrono::seconds(125));
        QCOMPARE(first[0].launchedAt, at("14:14:00"));
        // The order is still listed but no longer new, so nothing is returned, while lag() goes on
        // giving the first figure.
        QVERIFY(watch.answered({late}, at("14:16:10"), monotonic += kPeriod, ArrivalWatch::gapAfter(kPeriod)).empty());
        QCOMPARE(watch.lag(1), std::optional(std::chrono::seconds(125)));
        // An outage later does not take back what was measured.
        watch.failed();
        (void)watch.answered({late}, at("14:20:00"), monotonic += std::chrono::minutes(3), ArrivalWatch::gapAfter(kPeriod));
        QCOMPARE(watch.lag(1), std::optional(std::chrono::seconds(125)));
    }

    // Anything that is not a whole number above zero falls back to two minutes, and spaces around
    // the number are ignored.
    void lateArrivalSetting_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<int>("minutes");
        QTest::newRow("unset: two minutes") << QString() << 2;
        QTest::newRow("five") << "5" << 5;
        QTest::newRow("spaces") << " 3 " << 3;
        QTest::newRow("zero is no setting") << "0" << 2;
        QTest::newRow("negative") << "-4" << 2;
        QTest::newRow("not a number") << "dois" << 2;
    }
    void lateArrivalSetting()
    {
        QFETCH(QString, setting);
        QFETCH(int, minutes);
        QCOMPARE(lateArrivalAfter(setting), std::chrono::minutes(minutes));
    }
};

KDS_TEST_GUILESS_MAIN(TestArrivalWatch)
} // namespace test_arrival_watch
#include "test_arrival_watch.moc"
