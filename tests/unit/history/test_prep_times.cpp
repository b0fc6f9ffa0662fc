// What the display learns of its kitchen's preparation times: the median per product and station,
// too few lines, lines left open far too long, and what a line takes when nothing was learned.
#include "app/history/prep_times.h"
#include "app/modules/home/presenter/speed/speed_page_state.h"

#include <QTest>

#include "support/test_main.h"

namespace test_prep_times {

using namespace history;

namespace {
// `minutes` lines of one product at one station, in that order.
QList<PrepSample> lines(const QString& station, const QString& product, const QList<double>& minutes,
    std::optional<std::int64_t> typed = 10)
{
    QList<PrepSample> made;
    for (const double m : minutes)
        made.append({station, product, product.mid(1).section(QLatin1Char('\n'), 0, 0), typed, std::int64_t(m * 60)});
    return made;
}

const QString kFries = QStringLiteral("=Batata frita\n");
const QString kFish = QStringLiteral("=Peixe grelhado\n");
} // namespace

class TestPrepTimes final : public QObject {
    Q_OBJECT

private slots:
    void median_data()
    {
        QTest::addColumn<QList<double>>("minutes");
        QTest::addColumn<int>("samples");
        QTest::addColumn<qint64>("medianSeconds"); // -1: not learned
        QTest::newRow("odd count: the middle one") << QList<double> {4, 6, 5, 3, 7} << 5 << qint64(300);
        QTest::newRow("even count: between the middle two") << QList<double> {4, 5, 6, 7, 8, 9} << 6 << qint64(390);
        QTest::newRow("four lines are too few") << QList<double> {4, 5, 6, 7} << 4 << qint64(-1);
        QTest::newRow("no lines at all") << QList<double> {} << 0 << qint64(-1);
        // Left over a shift change: 95 minutes against a median of 5 does not count.
        QTest::newRow("an outlier over 3x the median is left out") << QList<double> {5, 5, 4, 6, 5, 95} << 5 << qint64(300);
        QTest::newRow("exactly 3x the median still counts") << QList<double> {5, 5, 5, 5, 5, 15} << 6 << qint64(300);
        // Five lines with one far off: four count, too few to learn from.
        QTest::newRow("outliers out, then too few") << QList<double> {5, 5, 5, 5, 60} << 4 << qint64(-1);
        // A line first seen ready took no time here: it says nothing.
        QTest::newRow("lines first seen ready do not count") << QList<double> {0, 0, 5, 5, 5, 5, 5} << 5 << qint64(300);
    }
    void median()
    {
        QFETCH(QList<double>, minutes);
        QFETCH(int, samples);
        QFETCH(qint64, medianSeconds);
        const QList<LearnedPrep> learned = learnPrepTimes(lines(QStringLiteral("1"), kFries, minutes));
        if (minutes.isEmpty()) {
            QVERIFY(learned.isEmpty());
            return;
        }
        QCOMPARE(learned.size(), 1);
        QCOMPARE(learned[0].samples, samples);
        QCOMPARE(learned[0].medianSeconds,
            medianSeconds < 0 ? std::nullopt : std::optional<std::int64_t>(medianSeconds));
    }

    // Each product at each station is learned on its own; the newest line's texts name it.
    void perProductAndStation()
    {
        QList<PrepSample> samples = lines(QStringLiteral("1"), kFries, {4, 4, 4, 4, 4})
            + lines(QStringLiteral("2"), kFries, {9, 9, 9, 9, 9}) + lines(QStringLiteral("1"), kFish, {12, 12, 12, 12, 12})
            + lines(QStringLiteral("1"), QStringLiteral("=Batata frita\nsem sal"), {2, 2, 2, 2, 2});
        samples.append({QStringLiteral("1"), kFish, QStringLiteral("Peixe grelhado (novo)"), 15, 12 * 60});
        const PrepTimeTable table(learnPrepTimes(samples));
        QCOMPARE(table.lookup(QStringLiteral("1"), kFries, 10, 30)->seconds, 240);
        QCOMPARE(table.lookup(QStringLiteral("2"), kFries, 10, 30)->seconds, 540);
        QCOMPARE(table.lookup(QStringLiteral("1"), kFish, 10, 30)->seconds, 720);
        QCOMPARE(table.lookup(QStringLiteral("1"), QStringLiteral("=Batata frita\nsem sal"), 10, 30)->seconds, 120);
        const auto fish = std::find_if(table.learned().begin(), table.learned().end(),
            [](const LearnedPrep& p) { return p.productKey == kFish; });
        QVERIFY(fish != table.learned().end());
        QCOMPARE(fish->descricao, QStringLiteral("Peixe grelhado (novo)"));
        QCOMPARE(fish->typedMinutes, std::optional<std::int64_t>(15));
        QCOMPARE(fish->samples, 6);
        // Listed by station, then by description.
        QCOMPARE(table.learned().size(), 4);
        QCOMPARE(table.learned()[0].station, QStringLiteral("1"));
        QCOMPARE(table.learned()[0].descricao, QStringLiteral("Batata frita"));
        QCOMPARE(table.learned()[3].station, QStringLiteral("2"));
    }

    // Without enough lines learned, the typed time stands, 0 meaning the configuration's delay.
    void fallback_data()
    {
        QTest::addColumn<int>("learnedLines");
        QTest::addColumn<int>("typed"); // -1: absent
        QTest::addColumn<int>("delay"); // -1: absent
        QTest::addColumn<qint64>("seconds"); // -1: nothing known
        QTest::addColumn<int>("source");
        QTest::newRow("learned wins over typed") << 5 << 10 << 30 << qint64(4 * 60) << int(PrepTime::Source::Learned);
        QTest::newRow("too few: typed minutes") << 4 << 10 << 30 << qint64(10 * 60) << int(PrepTime::Source::Typed);
        QTest::newRow("typed 0: the configuration's delay") << 0 << 0 << 30 << qint64(30 * 60) << int(PrepTime::Source::Delay);
        QTest::newRow("typed 0 and no delay: unknown") << 0 << 0 << -1 << qint64(-1) << 0;
        QTest::newRow("nothing typed: unknown") << 0 << -1 << 30 << qint64(-1) << 0;
        QTest::newRow("learned even with nothing typed") << 6 << -1 << -1 << qint64(4 * 60) << int(PrepTime::Source::Learned);
    }
    void fallback()
    {
        QFETCH(int, learnedLines);
        QFETCH(int, typed);
        QFETCH(int, delay);
        QFETCH(qint64, seconds);
        QFETCH(int, source);
        const PrepTimeTable table(learnPrepTimes(lines(QStringLiteral("1"), kFries, QList<double>(learnedLines, 4.0))));
        const auto typedMinutes = typed < 0 ? std::nullopt : std::optional<std::int64_t>(typed);
        const auto delayMinutes = delay < 0 ? std::nullopt : std::optional<std::int64_t>(delay);
        const std::optional<PrepTime> time = table.lookup(QStringLiteral("1"), kFries, typedMinutes, delayMinutes);
        if (seconds < 0) {
            QVERIFY(!time);
            return;
        }
        QVERIFY(time);
        QCOMPARE(time->seconds, seconds);
        QCOMPARE(int(time->source), source);
    }

    // The speed page's row of a product: the learned minutes or "poucas linhas", its lines and the
    // typed time, 0 read as the configuration's delay; the station only where several are kept.
    void speedPageRow_data()
    {
        QTest::addColumn<qint64>("median"); // -1: not learned
        QTest::addColumn<int>("typed");     // -1: none
        QTest::addColumn<bool>("withStation");
        QTest::addColumn<QString>("aprendido");
        QTest::addColumn<QString>("digitado");
        QTest::newRow("learned, typed") << qint64(720) << 15 << false << "12 min" << "15 min";
        QTest::newRow("rounded to whole minutes") << qint64(270) << 5 << false << "5 min" << "5 min";
        QTest::newRow("under a minute reads 1") << qint64(20) << 1 << false << "1 min" << "1 min";
        QTest::newRow("too few lines, typed 0") << qint64(-1) << 0 << false << "poucas linhas" << "0 (atraso da configuração)";
        QTest::newRow("nothing typed, several stations") << qint64(600) << -1 << true << "10 min" << "—";
    }
    void speedPageRow()
    {
        QFETCH(qint64, median);
        QFETCH(int, typed);
        QFETCH(bool, withStation);
        QFETCH(QString, aprendido);
        QFETCH(QString, digitado);
        LearnedPrep prep;
        prep.station = QStringLiteral("2");
        prep.descricao = QStringLiteral("Peixe grelhado");
        prep.samples = median < 0 ? 3 : 9;
        if (median >= 0)
            prep.medianSeconds = median;
        if (typed >= 0)
            prep.typedMinutes = typed;
        const QVariantMap row = SpeedPageState::prepTimeRow(prep, withStation);
        QCOMPARE(row.value(QStringLiteral("descricao")).toString(), QStringLiteral("Peixe grelhado"));
        QCOMPARE(row.value(QStringLiteral("aprendido")).toString(), aprendido);
        QCOMPARE(row.value(QStringLiteral("linhas")).toInt(), prep.samples);
        QCOMPARE(row.value(QStringLiteral("digitado")).toString(), digitado);
        QCOMPARE(row.contains(QStringLiteral("estacao")), withStation);
    }

    // A product is learned per preparation modes (and per station in expo): rows of the same
    // product must say which is which, in the texts a manager reads beside the figures.
    void speedPageRowsTellApart_data()
    {
        QTest::addColumn<QString>("station");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("withStation");
        QTest::addColumn<QString>("detail");
        QTest::newRow("plain") << "1" << "=Arroz carreteiro\n" << false << "";
        QTest::newRow("with a mode") << "1" << "=Arroz carreteiro\nsem cebola" << false << "sem cebola";
        QTest::newRow("two modes") << "1" << "#31\nsem cebola; bem passado" << false << "sem cebola; bem passado";
        QTest::newRow("another station") << "2" << "=Arroz carreteiro\n" << true << "estação 2";
        QTest::newRow("a mode at a station") << "3" << "=Arroz carreteiro\nsem cebola" << true << "sem cebola · estação 3";
    }
    void speedPageRowsTellApart()
    {
        QFETCH(QString, station);
        QFETCH(QString, key);
        QFETCH(bool, withStation);
        QFETCH(QString, detail);
        LearnedPrep prep;
        prep.station = station;
        prep.productKey = key;
        prep.descricao = QStringLiteral("Arroz carreteiro");
        prep.samples = 9;
        prep.medianSeconds = 840;
        const QVariantMap row = SpeedPageState::prepTimeRow(prep, withStation);
        QCOMPARE(row.value(QStringLiteral("descricao")).toString(), QStringLiteral("Arroz carreteiro"));
        QCOMPARE(row.value(QStringLiteral("detalhe")).toString(), detail);
    }

    // The page's whole list: the station only where several are kept, and two products of one
    // name and the same modes told apart by their codes; every row reads differently.
    void speedPageRows()
    {
        const auto learned = [](const char* station, const char* key, const char* descricao) {
            LearnedPrep prep;
            prep.station = QString::fromUtf8(station);
            prep.productKey = QString::fromUtf8(key);
            prep.descricao = QString::fromUtf8(descricao);
            prep.samples = 9;
            prep.medianSeconds = 600;
            return prep;
        };
        const auto details = [](const QVariantList& rows) {
            QStringList texts;
            for (const QVariant& row : rows)
                texts.append(row.toMap().value(QStringLiteral("descricao")).toString() + QStringLiteral(" / ")
                    + row.toMap().value(QStringLiteral("detalhe")).toString());
            return texts;
        };
        QCOMPARE(details(SpeedPageState::prepTimeRows({learned("1", "=Arroz carreteiro\n", "Arroz carreteiro"),
                     learned("1", "=Arroz carreteiro\nsem cebola", "Arroz carreteiro")})),
            (QStringList {"Arroz carreteiro / ", "Arroz carreteiro / sem cebola"}));
        QCOMPARE(details(SpeedPageState::prepTimeRows({learned("1", "#10\n", "Suco"), learned("1", "#11\n", "Suco"),
                     learned("1", "#12\ngelo", "Suco"), learned("1", "#13\n", "Pastel")})),
            (QStringList {"Suco / código 10", "Suco / código 11", "Suco / gelo", "Pastel / "}));
        QCOMPARE(details(SpeedPageState::prepTimeRows({learned("1", "#10\n", "Suco"), learned("2", "#10\n", "Suco")})),
            (QStringList {"Suco / estação 1", "Suco / estação 2"}));
    }

    // Two weeks of service days: a service day starts at 04:00, so 02:00 still belongs to the
    // day before.
    void window_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QDateTime>("since");
        QTest::newRow("evening") << QDateTime(QDate(2026, 12, 17), QTime(20, 0)) << QDateTime(QDate(2026, 12, 4), QTime(4, 0));
        QTest::newRow("after midnight, same service day") << QDateTime(QDate(2026, 12, 18), QTime(2, 0))
                                                          << QDateTime(QDate(2026, 12, 4), QTime(4, 0));
        QTest::newRow("next service day") << QDateTime(QDate(2026, 12, 18), QTime(4, 0)) << QDateTime(QDate(2026, 12, 5), QTime(4, 0));
    }
    void window()
    {
        QFETCH(QDateTime, now);
        QFETCH(QDateTime, since);
        QCOMPARE(learningSince(now), since);
    }
};

KDS_TEST_GUILESS_MAIN(TestPrepTimes)
} // namespace test_prep_times
#include "test_prep_times.moc"
