// Firing by preparation time: each line's start so that an order's lines are ready together, the
// times taken from what was learned or typed, sibling stations' lines of the same sale, what a
// waiting line says, and the beep once when a held line's time comes.
#include "app/modules/home/presenter/fire/fire_plan.h"
#include "app/modules/home/presenter/fire/fire_planner.h"
#include "app/shared/components/line_hold.h"
#include "app/shared/functions/product_key.h"

#include <QTest>

#include "support/test_main.h"

namespace test_fire_plan {

namespace {
const QDateTime kArrival(QDate(2026, 12, 17), QTime(12, 0));

std::optional<std::int64_t> minutes(int m)
{
    return m < 0 ? std::nullopt : std::optional<std::int64_t>(m * 60);
}

// A line of product `product` with `typed` "TempoPreparo" minutes (-1: none).
nlohmann::json line(int itemId, int product, int typed, int status = 0, int cancelado = 0)
{
    nlohmann::json json = {{"KDSItemId", itemId}, {"ProdutoId", product}, {"Descricao", "P" + std::to_string(product)},
        {"Qtd", 1}, {"Status", status}, {"Cancelado", cancelado}, {"DataLancto", "20261217"}, {"HorarioLancto", "120000"}};
    if (typed >= 0)
        json["TempoPreparo"] = typed;
    return json;
}

Pedidos order(int id, int sale, nlohmann::json lines)
{
    return Pedidos::fromJson({{"KDSPedidoId", id}, {"PedidoId", sale}, {"ItensPedido", std::move(lines)}});
}

// Minutes after the arrival each line starts; -1: not marked (starts with the order).
QList<int> startsOf(const Pedidos& pedido)
{
    QList<int> out;
    for (const ItensPedido& item : *pedido.itensPedido)
        out << (item.inicioPreparo.isValid() ? int(kArrival.secsTo(item.inicioPreparo) / 60) : -1);
    return out;
}
} // namespace

class TestFirePlan final : public QObject {
    Q_OBJECT

private slots:
    // Each line starts at the target (the arrival plus the longest time) less its own time.
    void plan_data()
    {
        QTest::addColumn<QList<int>>("own");
        QTest::addColumn<QList<int>>("others");
        QTest::addColumn<int>("target");
        QTest::addColumn<QList<int>>("starts");
        QTest::newRow("one line: starts at once") << QList<int> {12} << QList<int> {} << 12 << QList<int> {0};
        QTest::newRow("a 12- and a 4-minute line") << QList<int> {12, 4} << QList<int> {} << 12 << QList<int> {0, 8};
        QTest::newRow("equal times: all at once") << QList<int> {7, 7, 7} << QList<int> {} << 7 << QList<int> {0, 0, 0};
        QTest::newRow("a line of 0 minutes: at the very end") << QList<int> {10, 0} << QList<int> {} << 10 << QList<int> {0, 10};
        QTest::newRow("unknown time: at once") << QList<int> {10, -1} << QList<int> {} << 10 << QList<int> {0, 0};
        QTest::newRow("a sibling's longer line moves the target") << QList<int> {4} << QList<int> {15} << 15 << QList<int> {11};
        QTest::newRow("a sibling's shorter line does not") << QList<int> {12, 4} << QList<int> {6} << 12 << QList<int> {0, 8};
        QTest::newRow("no line known") << QList<int> {-1} << QList<int> {} << 0 << QList<int> {0};
    }
    void plan()
    {
        QFETCH(QList<int>, own);
        QFETCH(QList<int>, others);
        QFETCH(int, target);
        QFETCH(QList<int>, starts);
        std::vector<std::optional<std::int64_t>> ownTimes, otherTimes;
        for (int m : own)
            ownTimes.push_back(minutes(m));
        for (int m : others)
            otherTimes.push_back(minutes(m));
        const fire::Plan planned = fire::plan(kArrival, ownTimes, otherTimes);
        QCOMPARE(planned.target, kArrival.addSecs(target * 60));
        QList<int> got;
        for (const QDateTime& start : planned.starts)
            got << int(kArrival.secsTo(start) / 60);
        QCOMPARE(got, starts);
    }

    // Orders as the display shows them: typed times, 0 for the configuration's delay, learned ones,
    // cancelled lines, and a sibling station's lines of the same sale while it answers and once it
    // does not (its lines are gone from what the plan is given).
    void applied_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QList<int>>("starts");
        QTest::newRow("typed 12 and 4") << "typed" << QList<int> {-1, 8};
        QTest::newRow("typed 0: the delay of 30") << "zero" << QList<int> {18, -1};
        QTest::newRow("learned 20 for the fish beats its typed 12") << "learned" << QList<int> {-1, 16};
        QTest::newRow("a cancelled line neither holds nor is held") << "cancelled" << QList<int> {-1, 8};
        QTest::newRow("sibling answering: its 25-minute grill holds both") << "sibling" << QList<int> {13, 21};
        QTest::newRow("sibling stopped answering: within its own lines") << "sibling silent" << QList<int> {-1, 8};
        QTest::newRow("sibling's other sale does not count") << "other sale" << QList<int> {-1, 8};
    }
    void applied()
    {
        QFETCH(QString, kind);
        QFETCH(QList<int>, starts);
        std::vector<Pedidos> pedidos;
        if (kind == QLatin1String("zero"))
            pedidos = {order(1, 500, {line(11, 77, 12), line(12, 78, 0)})};
        else if (kind == QLatin1String("cancelled"))
            pedidos = {order(1, 500, {line(11, 77, 12), line(12, 78, 4), line(13, 79, 30, 0, 1)})};
        else
            pedidos = {order(1, 500, {line(11, 77, 12), line(12, 78, 4)})};
        if (kind == QLatin1String("cancelled"))
            starts << -1;
        history::PrepTimeTable table;
        if (kind == QLatin1String("learned")) {
            QList<history::PrepSample> samples;
            for (int i = 0; i < 5; ++i)
                samples.append({QStringLiteral("1"), productKey(pedidos[0].itensPedido->front()), QStringLiteral("P77"), 12, 20 * 60});
            table = history::PrepTimeTable(history::learnPrepTimes(samples));
        }
        FirePlanner::Siblings siblings;
        if (kind == QLatin1String("sibling"))
            siblings = {{QStringLiteral("2"), {order(9, 500, {line(91, 300, 25)})}}};
        if (kind == QLatin1String("other sale"))
            siblings = {{QStringLiteral("2"), {order(9, 501, {line(91, 300, 25)})}}};
        fire::applyPlan(pedidos, QStringLiteral("1"), siblings, table, 30);
        QCOMPARE(startsOf(pedidos[0]), starts);
    }

    // In expo each line's own station times it: the same product learned at two stations.
    void expoLinesTimedByTheirStation()
    {
        QList<history::PrepSample> samples;
        std::vector<Pedidos> pedidos {order(1, 500, {line(11, 77, 12), line(12, 77, 12)})};
        (*pedidos[0].itensPedido)[0].locImpId = QStringLiteral("1");
        (*pedidos[0].itensPedido)[1].locImpId = QStringLiteral("2");
        const QString key = productKey(pedidos[0].itensPedido->front());
        for (int i = 0; i < 5; ++i) {
            samples.append({QStringLiteral("1"), key, QStringLiteral("P77"), 12, 10 * 60});
            samples.append({QStringLiteral("2"), key, QStringLiteral("P77"), 12, 6 * 60});
        }
        fire::applyPlan(pedidos, QString(), {}, history::PrepTimeTable(history::learnPrepTimes(samples)), 30);
        QCOMPARE(startsOf(pedidos[0]), (QList<int> {-1, 4}));
    }

    void hold_data()
    {
        QTest::addColumn<int>("secondsToStart");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("text");
        QTest::newRow("four minutes ahead") << 240 << int(fire::Hold::State::Held) << "começar em 4 min";
        QTest::newRow("3:01 ahead reads 4") << 181 << int(fire::Hold::State::Held) << "começar em 4 min";
        QTest::newRow("a second ahead reads 1") << 1 << int(fire::Hold::State::Held) << "começar em 1 min";
        QTest::newRow("its very moment: now") << 0 << int(fire::Hold::State::Due) << "agora";
        QTest::newRow("long past: still now") << -900 << int(fire::Hold::State::Due) << "agora";
    }
    void hold()
    {
        QFETCH(int, secondsToStart);
        QFETCH(int, state);
        QFETCH(QString, text);
        const fire::Hold hold = fire::holdAt(kArrival.addSecs(secondsToStart), kArrival);
        QCOMPARE(int(hold.state), state);
        QCOMPARE(fire::holdText(hold), text);
        QCOMPARE(fire::holdText(fire::holdAt(QDateTime(), kArrival)), QString());
    }

    // A held line whose time comes is told once: the list after says nothing more; a line tapped
    // while held (in preparation) is not told.
    void firedOnce()
    {
        FirePlanner planner;
        const history::PrepTimeTable table;
        const std::vector<Pedidos> list {order(1, 500, {line(11, 77, 12), line(12, 78, 4), line(13, 79, 6)})};
        std::vector<Pedidos> tapped = list;
        (*tapped[0].itensPedido)[2].status = Number(1);
        (void)planner.plan(list, QStringLiteral("1"), {}, table, 30, kArrival.addSecs(60));
        QCOMPARE(planner.fired(), 0);
        (void)planner.plan(tapped, QStringLiteral("1"), {}, table, 30, kArrival.addSecs(7 * 60));
        QCOMPARE(planner.fired(), 0);
        (void)planner.plan(tapped, QStringLiteral("1"), {}, table, 30, kArrival.addSecs(8 * 60));
        QCOMPARE(planner.fired(), 1);
        (void)planner.plan(tapped, QStringLiteral("1"), {}, table, 30, kArrival.addSecs(8 * 60 + 5));
        QCOMPARE(planner.fired(), 0);
    }
};

KDS_TEST_GUILESS_MAIN(TestFirePlan)
} // namespace test_fire_plan
#include "test_fire_plan.moc"
