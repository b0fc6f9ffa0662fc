// The simulator's data without the network: seeded generation, variety of the kitchen, the
// scoreboard sums, the benchmark's reply generator, and the parsing of faults and commands.
#include "sim_commands.h"
#include "sim_fault.h"
#include "sim_generator.h"
#include "sim_scoreboard.h"
#include "sim_state.h"
#include "sim_wire.h"

#include "json_qtest.h"

#include <QTest>

#include <set>

#include "support/test_main.h"

namespace test_backoffice_sim_data {

using sim::Json;

namespace {

// Every text key that moves with the clock, dropped so that two replies made moments apart compare.
Json withoutClock(const Json& json)
{
    // Arrays are rebuilt element by element, so objects nested at any depth are filtered too and
    // the order of the elements still counts in a comparison.
    if (json.is_array()) {
        Json copy = Json::array();
        for (const Json& element : json)
            copy.push_back(withoutClock(element));
        return copy;
    }
    // Scalars end the recursion unchanged. A clock value is recognised by its key alone, so a time
    // held directly in an array would stay.
    if (!json.is_object())
        return json;
    Json copy = Json::object();
    // A dropped key takes its whole value with it. The prefix match is case sensitive. A new clock
    // key outside these names has to be added here, or generatedReplyIsSeeded can fail whenever
    // the clock ticks between two replies.
    for (const auto& [key, value] : json.items())
        if (!key.starts_with("Data") && !key.starts_with("Horario") && key != "StrHorarioLancto" &&
            key != "TempoLancto" && key != "UltimaAlteracaoDados")
            copy[key] = withoutClock(value);
    return copy;
}

// Builds an item for the scoreboard rows from just the fields they vary. The description follows
// from the id, so two items with the same id differ only in quantity, status, cancellation or
// note.
sim::Item item(int produtoId, sim::Quantity qtd, int status = sim::statusWaiting, bool cancelado = false,
               std::string nota = {})
{
    sim::Item result;
    result.produtoId = produtoId;
    result.descricao = "Produto " + std::to_string(produtoId);
    result.qtd = qtd;
    result.status = status;
    result.cancelado = cancelado;
    result.modoPreparo[0] = std::move(nota);
    return result;
}

} // namespace

// Holds no members, so each slot builds its own state and none depends on another having run. Qt
// Test calls a slot named with _data first and then runs its namesake once for each row. The class
// is defined in a .cpp file, which is why the moc output is included at the end.
class TestBackofficeSimData final : public QObject {
    Q_OBJECT

private slots:
    void sameSeedSameKitchen();
    void kitchenIsVaried();
    void generatedReplyHasTheAskedSize_data();
    void generatedReplyHasTheAskedSize();
    void generatedReplyIsSeeded();
    void scoreboardSums_data();
    void scoreboardSums();
    void waitingText_data();
    void waitingText();
    void faultModes_data();
    void faultModes();
    void commands_data();
    void commands();
};

void TestBackofficeSimData::sameSeedSameKitchen()
{
    // One instant is shared by all three states and by the snapshots, which leaves the seed as the
    // only difference between them.
    const QDateTime now = QDateTime::currentDateTime();
    sim::SimState first(42);
    sim::SimState second(42);
    sim::SimState other(43);
    // Each state gets the same calls in the same order, so the orders added after populate are
    // covered by the comparison as well.
    for (sim::SimState* state : {&first, &second, &other}) {
        state->populate(5, now);
        (void)state->addOrder("2", now);
        (void)state->addOrderAnywhere(now);
    }
    QCOMPARE(first.snapshot(now).dump(), second.snapshot(now).dump());
    // Guards against a generator that ignores its seed, which would pass the comparison above.
    QVERIFY(first.snapshot(now).dump() != other.snapshot(now).dump());
}

void TestBackofficeSimData::kitchenIsVaried()
{
    const QDateTime now = QDateTime::currentDateTime();
    // The seed is fixed so that the checks for at least one of each kind do not depend on luck. A
    // change in how orders are generated may call for another seed or more orders.
    sim::SimState state(1);
    state.populate(30, now);
    std::set<std::string> origins;
    std::set<double> parts;
    std::set<int> statuses;
    // The counters add up booleans, so each one ends as the number of orders or items that met its
    // condition.
    int cancelled = 0, changed = 0, notes = 0, notesOnlyInSecondField = 0, furtherLines = 0, tickets = 0,
        subIdentified = 0, late = 0, fresh = 0;
    for (const std::string station : {"1", "2", "3"}) {
        // populate(30) has to leave 30 open orders at each of the three stations, not 30 shared
        // among them. The station is the failure message, since the loop has no data rows to name
        // it.
        const auto orders = state.openOrders(station);
        QVERIFY2(orders.size() == 30, station.c_str());
        QVERIFY(!state.scoreboardOf(station).empty());
        for (const sim::Order* order : orders) {
            origins.insert(order->origem);
            tickets += order->senhaPainel != 0;
            subIdentified += !order->subIdentificacao.empty();
            // The first item dates the order, so every open order must have at least one item for
            // front() to be valid.
            const qint64 waited = order->itens.front().lancto.secsTo(now);
            // Late means over 1800 seconds and fresh under 300; an order that has waited 600
            // seconds counts as neither.
            late += waited > 30 * 60;
            fresh += waited < 5 * 60;
            for (const sim::Item& item : order->itens) {
                if (!item.qtd.whole)
                    parts.insert(item.qtd.value);
                statuses.insert(item.status);
                cancelled += item.cancelado;
                changed += item.dadosAlterados;
                notes += !item.modoPreparo[0].empty();
                // Catches items whose first note is empty while the second is filled, a case that
                // code reading just the first field would miss.
                notesOnlyInSecondField += item.modoPreparo[0].empty() && !item.modoPreparo[1].empty();
                furtherLines += !item.novoProduto;
            }
        }
    }
    // The sets are compared for equality, so an origin that never turns up fails, and so does a
    // new one not listed here.
    QCOMPARE(origins, (std::set<std::string>{"A", "C", "E", "M"}));
    // Set equality on doubles is exact: a third has to be generated as 0.333, and 1.0 / 3 would
    // not match.
    QCOMPARE(parts, (std::set<double>{0.25, 0.333, 0.5}));
    QCOMPARE(statuses, (std::set<int>{0, 1, 2}));
    QVERIFY(cancelled > 0);
    QVERIFY(changed > 0);
    QVERIFY(notes > 0);
    QVERIFY(notesOnlyInSecondField > 0);
    QVERIFY(furtherLines > 0);
    QVERIFY(tickets > 0);
    QVERIFY(subIdentified > 0);
    QVERIFY(late > 0);
    QVERIFY(fresh > 0);
}

void TestBackofficeSimData::generatedReplyHasTheAskedSize_data()
{
    QTest::addColumn<int>("orders");
    QTest::addColumn<int>("items");
    // With no orders the loop over them never runs, so the 3 items asked for are not looked at.
    QTest::newRow("none") << 0 << 3;
    QTest::newRow("one of one") << 1 << 1;
    QTest::newRow("a busy kitchen") << 40 << 6;
    QTest::newRow("long orders") << 3 << 25;
}

void TestBackofficeSimData::generatedReplyHasTheAskedSize()
{
    QFETCH(int, orders);
    QFETCH(int, items);
    const Json reply = Json::parse(sim::generateOrdersReplyText(orders, items, 9));
    QCOMPARE(reply["CodigoRetorno"], 1);
    QCOMPARE(reply["Resumo"]["QtdPedidos"], orders);
    QCOMPARE(reply["Pedidos"].size(), static_cast<std::size_t>(orders));
    for (const Json& order : reply["Pedidos"]) {
        // The count stated in the order and the real length of its list are checked apart, since
        // either could be wrong alone.
        QCOMPARE(order["QtdItensPedido"], items);
        QCOMPARE(order["ItensPedido"].size(), static_cast<std::size_t>(items));
        // The first line of an order has to open a new product. Indexing it needs at least one
        // item, so a row with orders must ask for one or more.
        QCOMPARE(order["ItensPedido"][0]["NovoProduto"], 1);
    }
    // The scoreboard must be empty exactly when there are no orders: it fails if lines are missing
    // from a filled reply or present in an empty one.
    QCOMPARE(reply["ProdutosPlacar"].empty(), orders == 0);
}

void TestBackofficeSimData::generatedReplyIsSeeded()
{
    // The generator takes orders, items and seed but no instant, so the replies may carry
    // different times and are compared through withoutClock.
    const Json a = Json::parse(sim::generateOrdersReplyText(8, 4, 5));
    const Json b = Json::parse(sim::generateOrdersReplyText(8, 4, 5));
    const Json c = Json::parse(sim::generateOrdersReplyText(8, 4, 6));
    QCOMPARE(withoutClock(a).dump(), withoutClock(b).dump());
    // The clock is removed here too, otherwise a difference in time alone could satisfy the check
    // without the seed having any effect.
    QVERIFY(withoutClock(a).dump() != withoutClock(c).dump());
}

void TestBackofficeSimData::scoreboardSums_data()
{
    using sim::Quantity;
    QTest::addColumn<std::vector<sim::Item>>("items");
    // The total and the whole flag describe the first scoreboard line; further lines are only
    // counted.
    QTest::addColumn<double>("total");
    QTest::addColumn<bool>("whole");
    QTest::addColumn<int>("lines");
    QTest::newRow("whole units add up") << std::vector{item(1, Quantity::units(2)), item(1, Quantity::units(3))} << 5.0 << true << 1;
    // The flag follows the sum and not the inputs: 0.5 + 0.5 gives 1.0, which is whole although
    // both items are parts.
    QTest::newRow("two halves make one") << std::vector{item(1, Quantity::part(0.5)), item(1, Quantity::part(0.5))} << 1.0 << true << 1;
    // 3 x 0.333 is 0.999 and must not be rounded up to a whole unit. QCOMPARE on doubles tolerates
    // tiny rounding errors, but not a gap of 0.001.
    QTest::newRow("three thirds stay short of one") << std::vector{item(1, Quantity::part(0.333)), item(1, Quantity::part(0.333)), item(1, Quantity::part(0.333))} << 0.999 << false << 1;
    QTest::newRow("ready items leave") << std::vector{item(1, Quantity::units(2)), item(1, Quantity::units(4), sim::statusReady)} << 2.0 << true << 1;
    // Being in preparation does not take an item off the board: 2 + 0.5 gives 2.5, and one part
    // makes the sum a part.
    QTest::newRow("items in preparation stay") << std::vector{item(1, Quantity::units(2), sim::statusPreparing), item(1, Quantity::part(0.5))} << 2.5 << false << 1;
    // The second item is still waiting, so its cancellation alone keeps the 7 units out.
    QTest::newRow("cancelled items leave") << std::vector{item(1, Quantity::units(1)), item(1, Quantity::units(7), sim::statusWaiting, true)} << 1.0 << true << 1;
    // The same product splits by note into 3 plain units and 1 with the note. The expected 3.0
    // also fixes which of the two lines comes first.
    QTest::newRow("other notes make another line") << std::vector{item(1, Quantity::units(3)), item(1, Quantity::units(1), sim::statusWaiting, false, "Sem cebola")} << 3.0 << true << 2;
    // The test returns before reading the total and the flag when no line is expected, so those
    // two values are placeholders.
    QTest::newRow("nothing pending") << std::vector{item(1, Quantity::units(1), sim::statusReady)} << 0.0 << true << 0;
}

void TestBackofficeSimData::scoreboardSums()
{
    QFETCH(std::vector<sim::Item>, items);
    QFETCH(double, total);
    QFETCH(bool, whole);
    QFETCH(int, lines);
    sim::Order order;
    order.itens = items;
    // The board is given a pointer to the local order, which has to stay alive during the call.
    const std::vector<sim::ScoreLine> board = sim::scoreboard({&order});
    QCOMPARE(static_cast<int>(board.size()), lines);
    // front() on an empty board would be undefined, so the checks end here.
    if (lines == 0)
        return;
    QCOMPARE(board.front().qtd.value, total);
    QCOMPARE(board.front().qtd.whole, whole);
    // A whole quantity must be written as a JSON integer, 5 and not 5.0, and a part as a fraction.
    QCOMPARE(sim::quantityJson(board.front().qtd).is_number_integer(), whole);
}

void TestBackofficeSimData::waitingText_data()
{
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("just in") << qint64(0) << "00:00:00";
    // A launch time ahead of the clock gives negative seconds, which are shown as zero and not as
    // a negative time.
    QTest::newRow("a clock running behind") << qint64(-30) << "00:00:00";
    QTest::newRow("minutes") << qint64(12 * 60 + 5) << "00:12:05";
    QTest::newRow("over an hour") << qint64(3600 + 2 * 60 + 3) << "01:02:03";
    // Hours are not wrapped at a day: 93600 seconds read 26:00:00, not 02:00:00.
    QTest::newRow("over a day") << qint64(26 * 3600) << "26:00:00";
}

void TestBackofficeSimData::waitingText()
{
    QFETCH(qint64, seconds);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(sim::waitingText(seconds)), text);
}

void TestBackofficeSimData::faultModes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("delayMs");
    QTest::newRow("none") << "none" << true << int(sim::FaultKind::None) << 0;
    QTest::newRow("delay") << "delay=1500" << true << int(sim::FaultKind::Delay) << 1500;
    // Zero is the lowest delay accepted; the row with -1 marks the other side of that limit.
    QTest::newRow("delay of zero") << "delay=0" << true << int(sim::FaultKind::Delay) << 0;
    QTest::newRow("refuse") << "refuse" << true << int(sim::FaultKind::Refuse) << 0;
    QTest::newRow("http500") << "http500" << true << int(sim::FaultKind::Http500) << 0;
    QTest::newRow("not-json") << "not-json" << true << int(sim::FaultKind::NotJson) << 0;
    QTest::newRow("wrong-content-type") << "wrong-content-type" << true << int(sim::FaultKind::WrongContentType) << 0;
    QTest::newRow("hang") << "hang" << true << int(sim::FaultKind::Hang) << 0;
    QTest::newRow("refuse-changes") << "refuse-changes" << true << int(sim::FaultKind::RefuseChanges) << 0;
    QTest::newRow("drop-changes") << "drop-changes" << true << int(sim::FaultKind::DropChanges) << 0;
    QTest::newRow("slow orders") << "slow-orders=2000" << true << int(sim::FaultKind::SlowOrders) << 2000;
    QTest::newRow("slow orders without a number") << "slow-orders=" << false << 0 << 0;
    QTest::newRow("slow orders, negative") << "slow-orders=-5" << false << 0 << 0;
    QTest::newRow("delay without a number") << "delay=" << false << 0 << 0;
    QTest::newRow("negative delay") << "delay=-1" << false << 0 << 0;
    // The number must take up all the text after the equals sign, so trailing letters reject the
    // mode instead of being ignored.
    QTest::newRow("delay with a unit") << "delay=10ms" << false << 0 << 0;
    QTest::newRow("upper case") << "HANG" << false << 0 << 0;
    QTest::newRow("empty") << "" << false << 0 << 0;
    QTest::newRow("one location") << "http500@2" << true << int(sim::FaultKind::Http500) << 0;
    QTest::newRow("one location, delayed") << "delay=300@12" << true << int(sim::FaultKind::Delay) << 300;
    // http500, delay and hang accept a location after the @, but refuse does not.
    QTest::newRow("refusing one location") << "refuse@2" << false << 0 << 0;
    QTest::newRow("no location after @") << "hang@" << false << 0 << 0;
    QTest::newRow("two @") << "hang@1@2" << false << 0 << 0;
}

void TestBackofficeSimData::faultModes()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(int, kind);
    QFETCH(int, delayMs);
    const auto fault = sim::parseFault(text.toStdString());
    QCOMPARE(fault.has_value(), valid);
    // The kind and delay columns of invalid rows are never read, and there is no fault to
    // dereference.
    if (!valid)
        return;
    QCOMPARE(int(fault->kind), kind);
    QCOMPARE(fault->delayMs, delayMs);
    // Writing the fault back must give the text it was parsed from. This is what checks the
    // location, which has no column: delay=300@12 would come back without @12 if it were lost.
    QCOMPARE(QString::fromStdString(sim::faultText(*fault)), text);
}

void TestBackofficeSimData::commands_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("argument");
    QTest::addColumn<qint64>("number"); // -1: none
    using K = sim::Command::Kind;
    QTest::newRow("blank") << "   " << int(K::Empty) << "" << qint64(-1);
    QTest::newRow("quit") << "quit" << int(K::Quit) << "" << qint64(-1);
    // Spaces around the command and a carriage return left by a CRLF line ending are ignored.
    QTest::newRow("quit with spaces and CR") << "  quit \r" << int(K::Quit) << "" << qint64(-1);
    QTest::newRow("fault") << "fault delay=250" << int(K::SetFault) << "" << qint64(-1);
    QTest::newRow("add-order") << "add-order 2" << int(K::AddOrder) << "2" << qint64(-1);
    QTest::newRow("add-sale") << "add-sale 1,2,3" << int(K::AddSale) << "1,2,3" << qint64(-1);
    // An explicit 0 is a PedidoId of its own and must differ from leaving the id out, which gives
    // no number.
    QTest::newRow("add-order under PedidoId 0") << "add-order 2 0" << int(K::AddOrder) << "2" << qint64(0);
    QTest::newRow("add-order under a PedidoId") << "add-order 2 48201" << int(K::AddOrder) << "2" << qint64(48201);
    QTest::newRow("add-order with a PedidoId not a number") << "add-order 2 x" << int(K::Invalid) << "" << qint64(-1);
    QTest::newRow("add-round") << "add-round 1001" << int(K::AddRound) << "" << qint64(1001);
    QTest::newRow("add-round with a station") << "add-round 1001 2" << int(K::Invalid) << "" << qint64(-1);
    // The id comes first here and the station second, the reverse of add-order, yet the station is
    // still the argument and the id the number.
    QTest::newRow("add-part") << "add-part 1001 3" << int(K::AddPart) << "3" << qint64(1001);
    QTest::newRow("add-part without a station") << "add-part 1001" << int(K::Invalid) << "" << qint64(-1);
    QTest::newRow("add-part with a bad id") << "add-part abc 3" << int(K::Invalid) << "" << qint64(-1);
    QTest::newRow("add-sale without stations") << "add-sale" << int(K::Invalid) << "" << qint64(-1);
    QTest::newRow("fault without a mode") << "fault" << int(K::Invalid) << "" << qint64(-1);
    QTest::newRow("fault with a bad mode") << "fault sometimes" << int(K::Invalid) << "" << qint64(-1);
    QTest::newRow("add-order without a station") << "add-order" << int(K::Invalid) << "" << qint64(-1);
    QTest::newRow("quit with an argument") << "quit now" << int(K::Invalid) << "" << qint64(-1);
    QTest::newRow("unknown") << "launch" << int(K::Invalid) << "" << qint64(-1);
}

void TestBackofficeSimData::commands()
{
    QFETCH(QString, line);
    QFETCH(int, kind);
    QFETCH(QString, argument);
    QFETCH(qint64, number);
    const sim::Command command = sim::parseCommand(line.toStdString());
    QCOMPARE(int(command.kind), kind);
    using K = sim::Command::Kind;
    // Just these kinds have their argument and number compared, so those columns have no effect in
    // the other rows.
    if (command.kind == K::AddOrder || command.kind == K::AddSale || command.kind == K::AddRound || command.kind == K::AddPart) {
        QCOMPARE(QString::fromStdString(command.argument), argument);
        // The -1 of the table becomes an empty optional, while 0 stays a real value.
        QCOMPARE(command.number, number < 0 ? std::nullopt : std::optional<std::int64_t>(number));
    }
    // The expected fault is written out for the single valid row, delay=250 with no location;
    // another valid fault row would need its own expected value.
    if (command.kind == sim::Command::Kind::SetFault)
        QCOMPARE(command.fault, (sim::Fault{sim::FaultKind::Delay, 250, {}}));
    if (command.kind == sim::Command::Kind::Invalid)
        QVERIFY(!command.argument.empty()); // says what is wrong
}

KDS_TEST_GUILESS_MAIN(TestBackofficeSimData)
} // namespace test_backoffice_sim_data
#include "test_backoffice_sim_data.moc"
