/*
 * Checks how long an order has waited, expressed as a stage: 0 within time, 1 attention, 2 late,
 * or nothing when it cannot be worked out. calcularAtraso joins the date and time texts into the
 * moment of entry and compares the time since then with two limits in minutes. The current time is
 * passed in, so the rows can sit one second on either side of a limit without depending on the
 * system clock.
 */
#include "app/shared/components/waiting_stage.h"

#include <QTest>

#include "support/test_main.h"

namespace test_waiting_stage {

class TestWaitingStage final : public QObject {
    Q_OBJECT

private slots:
    void stage_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("horario");
        // The rows stream 5LL rather than 5 because the value's type has to match the qint64
        // column; the typed constant none serves the optional column in the same way.
        QTest::addColumn<qint64>("atencao");
        QTest::addColumn<qint64>("preparo");
        QTest::addColumn<std::optional<qint64>>("tempoAtraso");
        QTest::addColumn<QString>("now");
        QTest::addColumn<int>("expected"); // -1: cannot be worked out

        const QString d = QStringLiteral("20240315");
        const QString t = QStringLiteral("101500");
        const std::optional<qint64> none;
        QTest::newRow("10:19:59 within time") << d << t << 5LL << 15LL << none << "2024-03-15 10:19:59" << 0;
        // Entry at 10:15:00 plus 5 minutes is 10:20:00, and the limit itself still belongs to the
        // earlier stage; one second more moves it on.
        QTest::newRow("10:20:00 still within time (strict)") << d << t << 5LL << 15LL << none << "2024-03-15 10:20:00" << 0;
        QTest::newRow("10:20:01 attention") << d << t << 5LL << 15LL << none << "2024-03-15 10:20:01" << 1;
        QTest::newRow("10:30:00 still attention (strict)") << d << t << 5LL << 15LL << none << "2024-03-15 10:30:00" << 1;
        QTest::newRow("10:30:01 late") << d << t << 5LL << 15LL << none << "2024-03-15 10:30:01" << 2;
        QTest::newRow("next day late") << d << t << 5LL << 15LL << none << "2024-03-16 08:00:00" << 2;
        QTest::newRow("entered in the future") << d << t << 5LL << 15LL << none << "2024-03-15 10:00:00" << 0;

        // A preparation time of 0 means not set, so the late limit comes from tempoAtraso: 10:15
        // plus 30 minutes is 10:45. The attention limit stays at 5 minutes.
        QTest::newRow("preparo 0 uses tempoAtraso: 10:45:00") << d << t << 5LL << 0LL << std::optional<qint64>(30) << "2024-03-15 10:45:00" << 1;
        QTest::newRow("preparo 0 uses tempoAtraso: 10:45:01") << d << t << 5LL << 0LL << std::optional<qint64>(30) << "2024-03-15 10:45:01" << 2;
        QTest::newRow("preparo set ignores tempoAtraso") << d << t << 5LL << 15LL << std::optional<qint64>(60) << "2024-03-15 10:30:01" << 2;

        QTest::newRow("attention above late: 10:19:59") << d << t << 10LL << 5LL << none << "2024-03-15 10:19:59" << 0;
        // Lateness is tested before attention. With limits of 10 and 5 the order is late from
        // 10:20:01, so by 10:26, past the attention limit as well, it must not fall back to stage
        // 1.
        QTest::newRow("attention above late: 10:20:01 late") << d << t << 10LL << 5LL << none << "2024-03-15 10:20:01" << 2;
        QTest::newRow("attention above late: 10:26:00 never attention") << d << t << 10LL << 5LL << none << "2024-03-15 10:26:00" << 2;
        QTest::newRow("equal thresholds skip attention") << d << t << 5LL << 5LL << none << "2024-03-15 10:20:01" << 2;

        // The first 8 characters of the date and the first 6 of the time are read; the rest is
        // ignored, while a shorter text gives no stage.
        QTest::newRow("longer texts use their first characters") << "20240315XX" << "1015009999" << 5LL << 15LL << none << "2024-03-15 10:20:01" << 1;

        // Without a late limit there is no answer at all, even though the attention limit passed
        // long ago.
        QTest::newRow("preparo 0 without tempoAtraso") << d << t << 5LL << 0LL << none << "2024-03-15 12:00:00" << -1;
        QTest::newRow("short date") << "2024031" << t << 5LL << 15LL << none << "2024-03-15 12:00:00" << -1;
        QTest::newRow("short time") << d << "10150" << 5LL << 15LL << none << "2024-03-15 12:00:00" << -1;
        QTest::newRow("empty texts") << "" << "" << 5LL << 15LL << none << "2024-03-15 12:00:00" << -1;
        QTest::newRow("not digits") << "2024AB15" << t << 5LL << 15LL << none << "2024-03-15 12:00:00" << -1;
        // Digits in the right number are not enough: the parts must form a real calendar date and
        // clock time.
        QTest::newRow("month 13") << "20241315" << t << 5LL << 15LL << none << "2024-03-15 12:00:00" << -1;
        QTest::newRow("30 February") << "20240230" << t << 5LL << 15LL << none << "2024-03-15 12:00:00" << -1;
        QTest::newRow("29 February of a leap year") << "20240229" << t << 5LL << 15LL << none << "2024-02-29 10:20:01" << 1;
        QTest::newRow("minute 60") << d << "106000" << 5LL << 15LL << none << "2024-03-15 12:00:00" << -1;
        QTest::newRow("hour 25") << d << "251500" << 5LL << 15LL << none << "2024-03-15 12:00:00" << -1;
        // 2^60 minutes times 60 does not fit in 64 bits, so the limits cannot simply be turned
        // into seconds; a wrapped product could come out negative and report the order as late.
        QTest::newRow("huge thresholds do not overflow") << d << t << (1LL << 60) << (1LL << 61) << none << "2024-03-15 12:00:00" << 0;
    }
    void stage()
    {
        QFETCH(QString, data);
        QFETCH(QString, horario);
        QFETCH(qint64, atencao);
        QFETCH(qint64, preparo);
        QFETCH(std::optional<qint64>, tempoAtraso);
        QFETCH(QString, now);
        QFETCH(int, expected);
        const QDateTime clock = QDateTime::fromString(now, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        // Catches a mistyped row here, before an invalid clock could be mistaken for a wrong
        // stage.
        QVERIFY(clock.isValid());
        const auto stage = calcularAtraso(data, horario, atencao, preparo, tempoAtraso, clock);
        QCOMPARE(stage.has_value(), expected >= 0);
        if (stage)
            QCOMPARE(static_cast<int>(*stage), expected);
    }
};

KDS_TEST_APPLESS_MAIN(TestWaitingStage)
} // namespace test_waiting_stage
#include "test_waiting_stage.moc"
