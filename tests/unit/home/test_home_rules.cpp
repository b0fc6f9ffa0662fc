/*
 * Checks the functions of home_rules that choose a cell's kind, its entrance delay, the attention
 * time, when to ring, the poll interval, the grid's layout and the outage banners. Qt Test first
 * runs a slot ending in _data to fill a table, then calls the slot of the same name once for each
 * row, where QFETCH reads the columns back by name. In the tables, std::optional inputs travel as
 * a bool column beside a plain value and are put together just before the call. The clock and the
 * previous count are passed in as arguments, so a result depends on its row alone.
 */
#include "app/modules/home/presenter/home_rules.h"

#include <QDateTime>
#include <QTest>

#include "support/test_main.h"

namespace test_home_rules {

using namespace home_rules;

// Qt Test finds the tests through the meta-object, so they have to be private slots. Because
// Q_OBJECT stands in a .cpp file, the .moc include at the end must stay, after the class it refers
// to.
class TestHomeRules final : public QObject {
    Q_OBJECT

private slots:
    // Just two exact values are marks: -5 gives Exit and -6 gives Plain. Everything else, absent
    // included, gives Entry, so -5.5 must not be rounded or matched as a range.
    void cellKind_data()
    {
        QTest::addColumn<bool>("present");
        QTest::addColumn<double>("sequencia");
        QTest::addColumn<CellKind>("kind");
        QTest::newRow("being taken off shrinks") << true << -5.0 << CellKind::Exit;
        QTest::newRow("behind a removal stays plain") << true << -6.0 << CellKind::Plain;
        QTest::newRow("back from a removal enters") << true << 1.0 << CellKind::Entry;
        QTest::newRow("server sequence enters") << true << 17.0 << CellKind::Entry;
        QTest::newRow("zero enters") << true << 0.0 << CellKind::Entry;
        QTest::newRow("other negative enters") << true << -4.0 << CellKind::Entry;
        QTest::newRow("near the mark is not the mark") << true << -5.5 << CellKind::Entry;
        QTest::newRow("absent enters") << false << 0.0 << CellKind::Entry;
    }
    void cellKind()
    {
        QFETCH(bool, present);
        QFETCH(double, sequencia);
        QFETCH(CellKind, kind);
        // The explicit std::optional<double> is needed because a bare double and std::nullopt have
        // no common type in a conditional expression. When present is false, the row's sequencia
        // is ignored.
        QCOMPARE(cellKindFor(present ? std::optional<double>(sequencia) : std::nullopt), kind);
    }

    // The delay is 41 ms for each step right or down from the first cell: (row + column) * 41.
    // With 3 columns, index 8 is row 2, column 2, so 4 * 41 = 164, and cells on the same diagonal
    // start together.
    void entryDelay_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("delay");
        QTest::newRow("first cell at once") << 0 << 3 << 0;
        QTest::newRow("row 0 column 2") << 2 << 3 << 82;
        QTest::newRow("row 1 column 0") << 3 << 3 << 41;
        QTest::newRow("row 1 column 1") << 4 << 3 << 82;
        QTest::newRow("row 2 column 0") << 6 << 3 << 82;
        QTest::newRow("row 2 column 2") << 8 << 3 << 164;
        QTest::newRow("two columns") << 5 << 2 << 123;
        QTest::newRow("one column goes by index") << 5 << 1 << 205;
        // Zero columns cannot be divided by, so the index itself counts the steps: 3 * 41 = 123.
        QTest::newRow("no columns goes by index") << 3 << 0 << 123;
    }
    void entryDelay()
    {
        QFETCH(int, index);
        QFETCH(int, columns);
        QFETCH(int, delay);
        QCOMPARE(entryDelayMs(index, columns), delay);
    }

    // A stored text that reads as a nonzero int wins; otherwise the configured value is taken, and
    // 0 is left when there is none. The qint64 casts matter, since Qt Test checks at run time that
    // each value has exactly the type of its column.
    void attention_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("hasConfigured");
        QTest::addColumn<qint64>("configured");
        QTest::addColumn<int>("minutes");
        QTest::newRow("stored wins") << "7" << true << qint64(5) << 7;
        QTest::newRow("stored without configuration") << "7" << false << qint64(0) << 7;
        QTest::newRow("empty takes configuration") << "" << true << qint64(5) << 5;
        QTest::newRow("not a number takes configuration") << "abc" << true << qint64(5) << 5;
        QTest::newRow("decimal text is not an integer") << "7.5" << true << qint64(5) << 5;
        // Zero counts as not set, unlike a negative number, which is kept as it stands.
        QTest::newRow("zero takes configuration") << "0" << true << qint64(9) << 9;
        QTest::newRow("negative stored is kept") << "-3" << true << qint64(5) << -3;
        QTest::newRow("surrounding blanks are read") << " 12 " << true << qint64(5) << 12;
        // The digits are valid but 99999999999 does not fit a 32-bit int, so the text must be
        // rejected rather than wrapped around.
        QTest::newRow("too large counts as unreadable") << "99999999999" << true << qint64(5) << 5;
        QTest::newRow("nothing anywhere stays 0") << "" << false << qint64(0) << 0;
        QTest::newRow("configured zero stays 0") << "0" << true << qint64(0) << 0;
    }
    void attention()
    {
        QFETCH(QString, stored);
        QFETCH(bool, hasConfigured);
        QFETCH(qint64, configured);
        QFETCH(int, minutes);
        QCOMPARE(attentionTime(stored, hasConfigured ? std::optional<std::int64_t>(configured) : std::nullopt), minutes);
    }

    // The sequence 3, 4, 4, 3, 4 rings on the 2nd and 5th outcome; sound off never rings.
    void ringSequence_data()
    {
        QTest::addColumn<bool>("soundOn");
        QTest::addColumn<QList<int>>("counts");
        QTest::addColumn<QList<bool>>("rings");
        QTest::newRow("sound on") << true << QList<int>{3, 4, 4, 3, 4} << QList<bool>{false, true, false, false, true};
        QTest::newRow("sound off") << false << QList<int>{3, 4, 4, 3, 4} << QList<bool>{false, false, false, false, false};
        QTest::newRow("first outcome never rings") << true << QList<int>{9} << QList<bool>{false};
        QTest::newRow("from empty to one") << true << QList<int>{0, 1} << QList<bool>{false, true};
    }
    void ringSequence()
    {
        QFETCH(bool, soundOn);
        QFETCH(QList<int>, counts);
        QFETCH(QList<bool>, rings);
        // -1 stands for no earlier outcome. It has to be told apart from a real count of 0: a
        // first count of 9 stays silent although 9 > -1, while 0 followed by 1 rings.
        long long previous = -1;
        for (qsizetype i = 0; i < counts.size(); ++i) {
            QCOMPARE(shouldRing(soundOn, previous, counts[i]), rings[i]);
            // Updated after the check and for silent outcomes too, so each count is compared with
            // its direct predecessor. In 3, 4, 4, 3, 4 the drop to 3 is what lets the last 4 ring
            // again.
            previous = counts[i];
        }
    }

    // Seconds go in and milliseconds come out as an int. Absent, zero and negative values fall
    // back to 5000.
    void pollInterval_data()
    {
        QTest::addColumn<bool>("present");
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<int>("ms");
        QTest::newRow("absent is 5 s") << false << qint64(0) << 5000;
        QTest::newRow("15 s") << true << qint64(15) << 15000;
        QTest::newRow("zero would spin: 5 s") << true << qint64(0) << 5000;
        QTest::newRow("negative: 5 s") << true << qint64(-2) << 5000;
        QTest::newRow("huge is capped at a day") << true << qint64(1) << 1000;
        // 10,000,000 s would be 10,000,000,000 ms, more than a 32-bit int holds, so the limit of
        // 86,400,000 ms must be applied before narrowing to int.
        QTest::newRow("beyond a day") << true << qint64(10'000'000) << 86'400'000;
    }
    void pollInterval()
    {
        QFETCH(bool, present);
        QFETCH(qint64, seconds);
        QFETCH(int, ms);
        QCOMPARE(pollIntervalMs(present ? std::optional<std::int64_t>(seconds) : std::nullopt), ms);
    }

    void layoutFallbacks()
    {
        // Four columns, two rows and no margin where the panel says nothing usable.
        QCOMPARE(gridColumns(std::nullopt), 4);
        QCOMPARE(gridColumns(0), 4);
        QCOMPARE(gridColumns(3), 3);
        QCOMPARE(gridMargin(std::nullopt), 0.0);
        QCOMPARE(gridMargin(-4.0), 0.0);
        // NaN compares false with every number, so a test for less than zero alone would let it
        // through to the layout.
        QCOMPARE(gridMargin(std::numeric_limits<double>::quiet_NaN()), 0.0);
        QCOMPARE(gridMargin(12.5), 12.5);
    }

    // What the banner says while polls fail: the failure, since when, how long, the orders' age and
    // the queue, for a blip, a long outage and one past an hour.
    void outageBanner_data()
    {
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<int>("lastedSeconds");
        QTest::addColumn<bool>("ordersKnown");
        QTest::addColumn<int>("queued");
        QTest::addColumn<QString>("text");
        QTest::newRow("one poll, nothing queued")
            << QString() << 5 << true << 0 << "Sem conexão com o servidor desde 14:32:05 (há 0:05) — pedidos de 14:32:00";
        QTest::newRow("ten minutes, one action")
            << QString() << 600 << true << 1
            << "Sem conexão com o servidor desde 14:32:05 (há 10:00) — pedidos de 14:32:00 — 1 ação na fila";
        // 3725 s is 1 h, 2 min and 5 s. The hours appear only from one hour on, and then the
        // minutes are padded to two digits; below that they are not, as in 0:05. The queue's
        // wording also changes from singular to plural after one action.
        QTest::newRow("past an hour, several actions")
            << QString() << 3725 << true << 7
            << "Sem conexão com o servidor desde 14:32:05 (há 1:02:05) — pedidos de 14:32:00 — 7 ações na fila";
        QTest::newRow("the server's refusal, trimmed")
            << " Banco de dados indisponível \n" << 61 << true << 2
            << "Banco de dados indisponível — desde 14:32:05 (há 1:01) — pedidos de 14:32:00 — 2 ações na fila";
        QTest::newRow("a blank refusal reads as no connection")
            << "   " << 0 << true << 0 << "Sem conexão com o servidor desde 14:32:05 (há 0:00) — pedidos de 14:32:00";
        // An invalid QDateTime drops the whole part about the orders, its dash included, just as
        // an empty queue drops its own part.
        QTest::newRow("orders' age unknown") << QString() << 30 << false << 0
                                             << "Sem conexão com o servidor desde 14:32:05 (há 0:30)";
        // A clock stepped back during the outage never shows a negative time.
        QTest::newRow("clock stepped back") << QString() << -40 << true << 0
                                            << "Sem conexão com o servidor desde 14:32:05 (há 0:00) — pedidos de 14:32:00";
    }
    void outageBanner()
    {
        QFETCH(QString, refusal);
        QFETCH(int, lastedSeconds);
        QFETCH(bool, ordersKnown);
        QFETCH(int, queued);
        QFETCH(QString, text);
        const QDateTime since(QDate(2026, 12, 17), QTime(14, 32, 5));
        // Five seconds before the outage began, which is where the 14:32:00 in the expected texts
        // comes from. The default QDateTime is invalid and means that the age is unknown.
        const QDateTime ordersAt = ordersKnown ? since.addSecs(-5) : QDateTime();
        // The home_rules:: prefix is required: inside the class the plain name finds this slot and
        // hides the function. The current time is an argument, so the test does not depend on the
        // real clock.
        QCOMPARE(home_rules::outageBanner(refusal, since, since.addSecs(lastedSeconds), ordersAt, std::size_t(queued)), text);
    }

    // The queue of taps cannot be written to disk: the banner says that taps may be lost, within
    // the outage's text or alone while the server answers.
    void queueNotKept_data()
    {
        QTest::addColumn<bool>("outage");
        QTest::addColumn<int>("queued");
        QTest::addColumn<QString>("text");
        QTest::newRow("during an outage")
            << true << 2
            << "Sem conexão com o servidor desde 14:32:05 (há 0:10) — pedidos de 14:32:00 — 2 ações na fila"
               " — a fila não pôde ser gravada: toques podem se perder";
        QTest::newRow("the server answering, one action")
            << false << 1
            << "A fila de ações não pôde ser gravada (disco cheio?): toques podem se perder; tentando de novo — 1 ação na fila";
        QTest::newRow("the server answering, nothing queued")
            << false << 0 << "A fila de ações não pôde ser gravada (disco cheio?): toques podem se perder; tentando de novo";
    }
    void queueNotKept()
    {
        QFETCH(bool, outage);
        QFETCH(int, queued);
        QFETCH(QString, text);
        const QDateTime since(QDate(2026, 12, 17), QTime(14, 32, 5));
        // The final true tells outageBanner that the queue could not be written, which adds the
        // warning after the queue's part. Without an outage, queueNotKeptBanner puts the warning
        // first and the number of actions last, leaving the number out at zero.
        QCOMPARE(outage ? home_rules::outageBanner({}, since, since.addSecs(10), since.addSecs(-5), std::size_t(queued), true)
                        : home_rules::queueNotKeptBanner(std::size_t(queued)),
            text);
    }
};

// The class is named without its namespace, so this has to stay inside test_home_rules.
KDS_TEST_APPLESS_MAIN(TestHomeRules)
} // namespace test_home_rules
#include "test_home_rules.moc"
