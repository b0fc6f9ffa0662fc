// The simulator over real HTTP: the shape of every reply, and how status changes, finishing and
// new orders move its state.
#include "backoffice_sim.h"
#include "sim_test_client.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTest>

#include <cmath>
#include <map>
#include <set>
#include <memory>

#include "support/test_main.h"

namespace test_backoffice_sim {

using simtest::Json;

namespace {

// Integer is stricter than Number: 5 satisfies both, while 5.0 satisfies only Number. Ids, codes
// and 0/1 flags are listed as Integer, quantities and money as Number.
enum class Kind { Integer, Number, Text };

using KeyTable = std::vector<std::pair<std::string, Kind>>;

// The two members that open an orders reply. The nested members that follow them are not in the
// table, because they have no simple kind; the test passes their names as the tail of keysOf.
const KeyTable replyKeys{{"CodigoRetorno", Kind::Integer}, {"Mensagem", Kind::Text}};

// Row order matters here and in the tables below: keysOf turns a table into a list that is
// compared with the keys in the order they arrive, so moving a row breaks the test. ItensPedido is
// an array and is checked apart, as the tail.
const KeyTable orderKeys{
    {"PedidoId", Kind::Integer},       {"KDSPedidoId", Kind::Integer},   {"VendaId", Kind::Integer},
    {"Origem", Kind::Text},            {"Identificacao", Kind::Text},    {"SubIdentificacao", Kind::Text},
    {"SenhaPainel", Kind::Integer},    {"Local", Kind::Integer},         {"Sequencia", Kind::Integer},
    {"QtdItensPedido", Kind::Integer},
};

// Every key must be present in every item, even when it has nothing to say: the preparation dates
// and times of an item not yet started are still strings, just empty ones, and so pass as Text.
const KeyTable itemKeys{
    {"ItemPedidoId", Kind::Integer},    {"ItemVendaId", Kind::Integer},        {"KDSPedidoId", Kind::Integer},
    {"KDSItemId", Kind::Integer},       {"Sequencia", Kind::Integer},          {"ProdutoId", Kind::Integer},
    {"CodigoProduto", Kind::Text},      {"Descricao", Kind::Text},             {"DescrResumida", Kind::Text},
    {"Unidade", Kind::Text},            {"ModoPreparo1", Kind::Text},          {"ModoPreparo2", Kind::Text},
    {"ModoPreparo3", Kind::Text},       {"ModoPreparo4", Kind::Text},          {"ModoPreparo5", Kind::Text},
    {"Qtd", Kind::Number},              {"ValorUnitario", Kind::Number},       {"SubTotal", Kind::Number},
    {"ValorDesconto", Kind::Number},    {"GrupoId", Kind::Integer},            {"AtendenteId", Kind::Integer},
    {"Posicao", Kind::Integer},         {"NomeAtendente", Kind::Text},         {"TempoPreparo", Kind::Integer},
    {"TempoPreparoAtencao", Kind::Integer}, {"DataLancto", Kind::Text},        {"HorarioLancto", Kind::Text},
    {"DataPreparoInicial", Kind::Text}, {"HorarioPreparoInicial", Kind::Text}, {"DataPreparoFinal", Kind::Text},
    {"HorarioPreparoFinal", Kind::Text}, {"StrHorarioLancto", Kind::Text},     {"TempoLancto", Kind::Text},
    {"Status", Kind::Integer},          {"Cancelado", Kind::Integer},          {"DadosAlterados", Kind::Integer},
    {"NovoProduto", Kind::Integer},
};

// A scoreboard line repeats the product and note keys of an item, and adds up the quantity.
// ProdutoId and the five ModoPreparo texts are what scoreKey uses to match a line with its items.
const KeyTable scoreKeys{
    {"ProdutoId", Kind::Integer},   {"CodigoProduto", Kind::Text}, {"Descricao", Kind::Text},
    {"DescrResumida", Kind::Text},  {"Unidade", Kind::Text},       {"ModoPreparo1", Kind::Text},
    {"ModoPreparo2", Kind::Text},   {"ModoPreparo3", Kind::Text},  {"ModoPreparo4", Kind::Text},
    {"ModoPreparo5", Kind::Text},   {"Qtd", Kind::Number},
};

// ordered_json keeps keys in the order they were parsed, so the result shows the order on the
// wire. With the default json type the keys would come out sorted and the order checks would mean
// nothing.
QStringList keysOf(const Json& object)
{
    QStringList keys;
    for (const auto& [key, value] : object.items())
        keys << QString::fromStdString(key);
    return keys;
}

// The expected counterpart of the overload above. The tail names members that come last and are
// checked by other means, such as ItensPedido after the simple keys of an order.
QStringList keysOf(const KeyTable& table, const QStringList& tail = {})
{
    QStringList keys;
    for (const auto& [key, kind] : table)
        keys << QString::fromStdString(key);
    return keys + tail;
}

// is_number_integer is false for a value written with a decimal point, even a whole one such as
// 5.0, so the form of the number on the wire is checked as well as its value.
bool hasKind(const Json& value, Kind kind)
{
    switch (kind) {
    case Kind::Integer:
        return value.is_number_integer();
    case Kind::Number:
        return value.is_number();
    case Kind::Text:
        return value.is_string();
    }
    // Reached only by a value outside the three enumerators, since each case returns.
    return false;
}

// Empty when every key of the table holds its kind; otherwise the first key that does not.
QString kindProblem(const Json& object, const KeyTable& table)
{
    // The contains test has to come first: operator[] on a const object requires the key to exist.
    // The result names the key and shows what it holds, for example "Qtd = "2"" or "Sequencia =
    // missing", so a failed QCOMPARE against an empty string explains itself.
    for (const auto& [key, kind] : table)
        if (!object.contains(key) || !hasKind(object[key], kind))
            return QString::fromStdString(key + " = " + (object.contains(key) ? object[key].dump() : "missing"));
    return {};
}

// Builds one text from the product id and its five notes, so the same product with different notes
// gets different keys. Product 12 whose only note is SEM SAL, in the first place, gives "12|SEM
// SAL||||"; the empty notes keep their bars, so a note in another position gives another key.
// Every ModoPreparo must be a string, or get throws.
std::string scoreKey(const Json& line)
{
    std::string key = std::to_string(line["ProdutoId"].get<int>());
    for (int i = 1; i <= 5; ++i)
        key += "|" + line["ModoPreparo" + std::to_string(i)].get<std::string>();
    return key;
}

// The scoreboard worked out from the orders of a reply: pending, uncancelled items per product and notes.
std::map<std::string, double> expectedScoreboard(const Json& reply)
{
    // A key first seen starts at 0.0, so += works without a check. A product whose items are all
    // ready or cancelled gets no entry at all, rather than an entry of zero.
    std::map<std::string, double> totals;
    for (const Json& order : reply["Pedidos"])
        for (const Json& item : order["ItensPedido"])
            if (item["Status"] != 2 && item["Cancelado"] != 1)
                totals[scoreKey(item)] += item["Qtd"].get<double>();
    // Adding doubles leaves tiny remainders: 0.1 + 0.2 gives 0.30000000000000004, which becomes
    // round(300.00000000000004) / 1000 = 0.3. Maps are compared with exact equality, so without
    // this step such a sum would not match the published figure.
    for (auto& [key, total] : totals)
        total = std::round(total * 1000) / 1000;
    return totals;
}

// Brings the published lines into the same form as expectedScoreboard so the two maps can be
// compared directly. Quantities are not rounded here, so the reply itself must carry them at three
// decimals. Lines that share a key are added together.
std::map<std::string, double> publishedScoreboard(const Json& reply)
{
    std::map<std::string, double> totals;
    for (const Json& line : reply["ProdutosPlacar"])
        totals[scoreKey(line)] += line["Qtd"].get<double>();
    return totals;
}

// The result points into the given reply, so the reply must outlive it. Passing a temporary from
// fetch is fine only when the pointer is tested for null within the same expression, as several
// tests do.
const Json* findOrder(const Json& reply, std::int64_t kdsPedidoId)
{
    for (const Json& order : reply["Pedidos"])
        if (order["KDSPedidoId"] == kdsPedidoId)
            return &order;
    return nullptr;
}

// Looks through all orders of the reply, so the caller needs no order id. Like findOrder it
// returns a pointer into the reply, or null when no listed order has the item.
const Json* findItem(const Json& reply, std::int64_t kdsItemId)
{
    for (const Json& order : reply["Pedidos"])
        for (const Json& item : order["ItensPedido"])
            if (item["KDSItemId"] == kdsItemId)
                return &item;
    return nullptr;
}

} // namespace

// QTest runs init before and cleanup after each test function, and for a data-driven one around
// each row. Every test therefore meets a newly populated simulator and may change it freely,
// without depending on the order of the tests. Most tests take a list with fetch, act through the
// client, then fetch again and compare.
class TestBackofficeSim final : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void ordersReplyHasEveryKeyInOrderAndKind_data();
    void ordersReplyHasEveryKeyInOrderAndKind();
    void ordersFollowTheCardsExpectations();
    void stationAttentionTimeFillsItemsWithoutTheirOwn();
    void statusChangeShowsInTheNextReply();
    void bothPortsServeOneState();
    void lastReadyItemClosesTheOrder();
    void finishedOrderLeavesTheList();
    void scoreboardFollowsPendingItems();
    void refusals_data();
    void refusals();
    void configurations_data();
    void configurations();
    void unknownPaths_data();
    void unknownPaths();
    void addOrderControlRequest();
    void saleSpreadOverStations();
    void stateControlRequest();
    void newOrdersArriveAtTheRate();

private:
    // The second argument is an index into the simulator's ports, 0 or 1 here, and not a port
    // number; the definition calls it portIndex.
    [[nodiscard]] Json fetch(const QString& locImpId, int port = 0);
    // Turns an index into the port number really in use. It needs a simulator, so it can be called
    // only between init and cleanup; at() throws for an index beyond the ports opened.
    [[nodiscard]] quint16 port(int index = 0) const { return _sim->ports().at(static_cast<std::size_t>(index)); }

    // Replaced by init for every test and row; empty while the _data functions run, which is why
    // they cannot look up ids or ports.
    std::unique_ptr<sim::BackofficeSim> _sim;
    // Shared by all tests of the class, unlike the simulator. It keeps no port: each call names
    // one, so it works with whichever simulator is running.
    simtest::Client _client;
};

// Starts the simulator that the test about to run will use. If a check fails here, QTest does not
// run the test function itself.
void TestBackofficeSim::init()
{
    sim::SimOptions options;
    // Port 0 leaves the choice to the system, so test runs side by side do not fight over a fixed
    // number. The tests get the real numbers from ports().
    options.ports = {0, 0};
    // A fixed seed keeps the generated orders from differing between runs, so a failure can be
    // repeated.
    options.seed = 7;
    options.initialOrders = 6;
    // No orders arrive by themselves. Many tests rely on this: they expect the count to change by
    // exactly one after their own action, or pair two replies by position.
    options.orderRate = 0;
    _sim = std::make_unique<sim::BackofficeSim>(options, nullptr);
    QString error;
    QVERIFY2(_sim->start(&error), qPrintable(error));
    // Tests that show both ports share one state use port(1), so a single open port is not enough.
    QCOMPARE(_sim->ports().size(), 2u);
}

// Destroying the simulator here, and not at the next init, ends it before the next one starts.
// QTest calls cleanup after a failed test too.
void TestBackofficeSim::cleanup() { _sim.reset(); }

// Gives a null Json when the request did not finish or was not answered with 200. Callers that
// check is_object get a plain failure from that; the others index the result straight away and
// count on the request having worked. The attention time sent is the client's default of 5
// minutes.
Json TestBackofficeSim::fetch(const QString& locImpId, int portIndex)
{
    const simtest::Reply reply = _client.orders(port(portIndex), locImpId);
    if (!reply.finished || reply.status != 200)
        return Json();
    return reply.json();
}

// Runs the same checks for each of the three stations, since each has its own products and orders.
void TestBackofficeSim::ordersReplyHasEveryKeyInOrderAndKind_data()
{
    QTest::addColumn<QString>("locImpId");
    QTest::newRow("kitchen") << QStringLiteral("1");
    QTest::newRow("pizzeria") << QStringLiteral("2");
    QTest::newRow("bar") << QStringLiteral("3");
}

void TestBackofficeSim::ordersReplyHasEveryKeyInOrderAndKind()
{
    QFETCH(QString, locImpId);
    // Uses the client and not fetch, because the status and content type are checked too.
    const simtest::Reply reply = _client.orders(port(), locImpId);
    QVERIFY(reply.finished);
    QCOMPARE(reply.status, 200);
    QCOMPARE(reply.contentType, QByteArray("application/json"));
    const Json json = reply.json();
    // Must pass before any member is read: operator[] with a key throws on a const value that is
    // not an object.
    QVERIFY(json.is_object());

    // Checks names, order and absence of extra keys in one comparison; kindProblem then looks at
    // the values, which the key lists say nothing about.
    QCOMPARE(keysOf(json), keysOf(replyKeys, {"Resumo", "Pedidos", "ProdutosPlacar"}));
    QCOMPARE(kindProblem(json, replyKeys), QString());
    QCOMPARE(json["CodigoRetorno"], 1);
    QCOMPARE(keysOf(json["Resumo"]), QStringList({"QtdPedidos", "UltimaAlteracaoDados"}));
    // Either number form is accepted here, whereas the replies to status changes and finishing are
    // required to carry a number with a decimal part or point.
    QVERIFY(json["Resumo"]["UltimaAlteracaoDados"].is_number());
    QCOMPARE(json["Resumo"]["QtdPedidos"].get<std::size_t>(), json["Pedidos"].size());
    // With an empty list the loops below would check nothing and the test would still pass.
    QVERIFY(!json["Pedidos"].empty());
    QVERIFY(!json["ProdutosPlacar"].empty());

    for (const Json& order : json["Pedidos"]) {
        QCOMPARE(keysOf(order), keysOf(orderKeys, {"ItensPedido"}));
        QCOMPARE(kindProblem(order, orderKeys), QString());
        QVERIFY(order["ItensPedido"].is_array());
        for (const Json& item : order["ItensPedido"]) {
            QCOMPARE(keysOf(item), keysOf(itemKeys));
            QCOMPARE(kindProblem(item, itemKeys), QString());
        }
    }
    for (const Json& line : json["ProdutosPlacar"]) {
        QCOMPARE(keysOf(line), keysOf(scoreKeys));
        QCOMPARE(kindProblem(line, scoreKeys), QString());
    }
}

// Checks the values behind the keys: order of the list, counts, flags, and how an item's status
// agrees with its times.
void TestBackofficeSim::ordersFollowTheCardsExpectations()
{
    // Taken before the requests, so every entry moment can be compared with it. The check below
    // allows one second on top as a margin.
    const QDateTime now = QDateTime::currentDateTime();
    // Hours take two digits or more, so a long wait stays valid: "00:07:31" and "123:00:05" match,
    // while "0:07:31" and "00:61:00" do not.
    const QRegularExpression waitingText(QStringLiteral("^\\d{2,}:[0-5]\\d:[0-5]\\d$"));
    for (const QString& locImpId : {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}) {
        const Json reply = fetch(locImpId);
        QVERIFY(reply.is_object());
        // Starting from 0 also requires the first id to be positive, and the strict comparison
        // rejects an id listed twice.
        std::int64_t previousId = 0;
        for (const Json& order : reply["Pedidos"]) {
            const auto id = order["KDSPedidoId"].get<std::int64_t>();
            QVERIFY2(id > previousId, "orders come oldest first, by ascending KDSPedidoId");
            previousId = id;
            QVERIFY(QStringList({"M", "A", "E", "C"}).contains(QString::fromStdString(order["Origem"])));
            QVERIFY(!order["Identificacao"].get<std::string>().empty());

            const Json& items = order["ItensPedido"];
            // Cancelled items count too, since the number is compared with the full length of the
            // array.
            QCOMPARE(order["QtdItensPedido"].get<std::size_t>(), items.size());
            QVERIFY(!items.empty());
            QCOMPARE(items[0]["NovoProduto"], 1);
            bool allReady = true;
            for (std::size_t i = 0; i < items.size(); ++i) {
                const Json& item = items[i];
                // Sequencia counts from 1 in the order of the array, so items[0] holds 1.
                QCOMPARE(item["Sequencia"].get<std::size_t>(), i + 1);
                QCOMPARE(item["KDSPedidoId"], order["KDSPedidoId"]);
                QVERIFY(item["Status"] >= 0 && item["Status"] <= 2);
                // Stays true only if every item so far is ready; one item at 0 or 1 settles it for
                // the whole order.
                allReady = allReady && item["Status"] == 2;
                for (const char* flag : {"Cancelado", "DadosAlterados", "NovoProduto"})
                    QVERIFY(item[flag] == 0 || item[flag] == 1);
                // The date and the time travel as two digit-only texts and are joined before
                // parsing. A time of 14:25:30 is "142530" in HorarioLancto and must read
                // "14:25:30" in StrHorarioLancto.
                const QDateTime entered = QDateTime::fromString(
                    QString::fromStdString(item["DataLancto"].get<std::string>() + item["HorarioLancto"].get<std::string>()),
                    QStringLiteral("yyyyMMddHHmmss"));
                QVERIFY2(entered.isValid(), item["DataLancto"].dump().c_str());
                QVERIFY(entered <= now.addSecs(1));
                QCOMPARE(QString::fromStdString(item["StrHorarioLancto"]), entered.toString(QStringLiteral("HH:mm:ss")));
                QVERIFY(waitingText.match(QString::fromStdString(item["TempoLancto"])).hasMatch());
                QVERIFY(item["TempoPreparoAtencao"] > 0);
                // The times follow the status exactly: at 0 both are empty, at 1 only the start is
                // filled, at 2 both are. Comparing two booleans checks both directions, so a start
                // time left on an unstarted item fails as well.
                QCOMPARE(item["Status"] != 0, !item["DataPreparoInicial"].get<std::string>().empty());
                QCOMPARE(item["Status"] == 2, !item["DataPreparoFinal"].get<std::string>().empty());
            }
            // Once its last item is ready an order closes and leaves the list, so a listed order
            // with every item at 2 would contradict lastReadyItemClosesTheOrder.
            QVERIFY2(!allReady, "an open order still has something to prepare");
        }
    }
}

// The attention time sent with the request is used for items whose product has none. Asking twice
// with different values, 3 and 9, tells the two sorts of item apart without knowing the products.
void TestBackofficeSim::stationAttentionTimeFillsItemsWithoutTheirOwn()
{
    const Json withThree = _client.orders(port(), QStringLiteral("1"), 3).json();
    const Json withNine = _client.orders(port(), QStringLiteral("1"), 9).json();
    int followed = 0;
    // Items are paired by position, which works because nothing changes the state between the two
    // requests.
    for (std::size_t o = 0; o < withThree["Pedidos"].size(); ++o) {
        for (std::size_t i = 0; i < withThree["Pedidos"][o]["ItensPedido"].size(); ++i) {
            const Json& a = withThree["Pedidos"][o]["ItensPedido"][i];
            const Json& b = withNine["Pedidos"][o]["ItensPedido"][i];
            // A product's own time gives the same number in both replies, even if it happens to be
            // 3 or 9. Only a value that moved came from the request, and it must then be exactly
            // the value sent.
            if (a["TempoPreparoAtencao"] == b["TempoPreparoAtencao"])
                continue; // the product has its own attention time
            QCOMPARE(a["TempoPreparoAtencao"], 3);
            QCOMPARE(b["TempoPreparoAtencao"], 9);
            ++followed;
        }
    }
    // Without this the test would pass when every item was skipped.
    QVERIFY(followed > 0);
}

void TestBackofficeSim::statusChangeShowsInTheNextReply()
{
    const Json before = fetch(QStringLiteral("2"));
    // An item of an order that keeps another unready item, so that the order stays open.
    std::int64_t itemId = 0;
    // Takes the first item of an order whose second item is not ready. The loop below sets the
    // chosen item to 2 for a while; the second item then keeps the order open, so the item can
    // still be found and changed back.
    for (const Json& order : before["Pedidos"]) {
        const Json& items = order["ItensPedido"];
        if (items.size() >= 2 && items[1]["Status"] != 2) {
            itemId = items[0]["KDSItemId"];
            break;
        }
    }
    // Still 0 if no order fits the search, in which case there is nothing to test.
    QVERIFY(itemId != 0);

    // The order of the steps matters: 1 starts the item, 2 finishes it, and 0 undoes both, which
    // shows that going back clears the times set on the way.
    for (const int status : {1, 2, 0}) {
        const simtest::Reply reply = _client.itemStatus(port(), itemId, status);
        QCOMPARE(reply.status, 200);
        QCOMPARE(reply.contentType, QByteArray("application/json"));
        const Json json = reply.json();
        QCOMPARE(keysOf(json), QStringList({"CodigoRetorno", "Mensagem", "Resumo", "InfoItemPedido"}));
        QVERIFY(json["CodigoRetorno"].is_number_integer());
        QCOMPARE(json["CodigoRetorno"], 1);
        // Must be written as a floating-point number: 45000.5 or 45000.0 passes, 45000 does not.
        // On failure the whole Resumo is printed.
        QVERIFY2(json["Resumo"]["UltimaAlteracaoDados"].is_number_float(), json["Resumo"].dump().c_str());
        // A braced list of pairs that begin with a string becomes a JSON object, so this compares
        // the whole member and an extra key in it would fail.
        QCOMPARE(json["InfoItemPedido"], Json({{"KDSItemId", itemId}, {"Status", status}}));

        // Reads the list again, because the reply above only echoes the change; this shows that it
        // was kept. The item pointer is valid as long as this copy lives.
        const Json after = fetch(QStringLiteral("2"));
        const Json* item = findItem(after, itemId);
        QVERIFY(item);
        QCOMPARE((*item)["Status"], status);
        QCOMPARE((*item)["DataPreparoInicial"].get<std::string>().empty(), status == 0);
        QCOMPARE((*item)["DataPreparoFinal"].get<std::string>().empty(), status != 2);
    }
}

// Reads through the second port and finishes through the first. If each port had its own state,
// the second list would not change.
void TestBackofficeSim::bothPortsServeOneState()
{
    const Json before = fetch(QStringLiteral("3"), 1);
    const std::int64_t orderId = before["Pedidos"][0]["KDSPedidoId"];
    QCOMPARE(_client.finish(port(0), orderId, QStringLiteral("3")).json()["CodigoRetorno"], 1);
    const Json after = fetch(QStringLiteral("3"), 1);
    QVERIFY(!findOrder(after, orderId));
    // Exactly one fewer: the finish removed only that order, and the zero order rate adds none.
    QCOMPARE(after["Pedidos"].size(), before["Pedidos"].size() - 1);
}

// Takes every item of the first order to ready, one by one, and looks at the list after each step.
void TestBackofficeSim::lastReadyItemClosesTheOrder()
{
    const Json before = fetch(QStringLiteral("1"));
    const Json order = before["Pedidos"][0];
    const std::int64_t orderId = order["KDSPedidoId"];
    const Json& items = order["ItensPedido"];
    // Puts all items at 1 first. The starting orders may hold items that are already ready, and
    // with one of those left at 2 the order would close before the loop reached its last item.
    for (const Json& item : items)
        QCOMPARE(_client.itemStatus(port(), item["KDSItemId"], 1).json()["CodigoRetorno"], 1);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Json reply = _client.itemStatus(port(), items[i]["KDSItemId"], 2).json();
        QCOMPARE(reply["CodigoRetorno"], 1);
        // With three items the order must still be listed after the first and second turn ready,
        // and be gone after the third. Each turn fetches the list anew to see it.
        const bool last = i + 1 == items.size();
        QCOMPARE(findOrder(fetch(QStringLiteral("1")), orderId) != nullptr, !last);
    }
    // Late actions on the closed order are refused with a reason.
    const Json late = _client.itemStatus(port(), items[0]["KDSItemId"], 1).json();
    // The refusal is in the body: code 0 with a message that says the order is closed, and not a
    // claim that the item is unknown.
    QCOMPARE(late["CodigoRetorno"], 0);
    QVERIFY(late["Mensagem"].get<std::string>().find("finalizado") != std::string::npos);
    // Finishing a closed order a second time is refused in the same way, so a repeated request
    // does not count as success.
    const Json again = _client.finish(port(), orderId, QStringLiteral("1")).json();
    QCOMPARE(again["CodigoRetorno"], 0);
    QVERIFY(again["Mensagem"].get<std::string>().find("finalizado") != std::string::npos);
}

void TestBackofficeSim::finishedOrderLeavesTheList()
{
    const Json before = fetch(QStringLiteral("2"));
    const std::size_t count = before["Pedidos"].size();
    // An order from the middle, index 2 of 5 for example, shows that removal goes by id and not by
    // place at either end of the list.
    const std::int64_t orderId = before["Pedidos"][count / 2]["KDSPedidoId"];

    const simtest::Reply reply = _client.finish(port(), orderId, QStringLiteral("2"));
    QCOMPARE(reply.status, 200);
    const Json json = reply.json();
    QCOMPARE(keysOf(json), QStringList({"CodigoRetorno", "Mensagem", "Resumo"}));
    QVERIFY(json["CodigoRetorno"].is_number_integer());
    QCOMPARE(json["CodigoRetorno"], 1);
    // Here Resumo carries only the time of the last change. QtdPedidos appears in the orders reply
    // alone, where it is checked below against the shorter list.
    QCOMPARE(keysOf(json["Resumo"]), QStringList({"UltimaAlteracaoDados"}));
    QVERIFY(json["Resumo"]["UltimaAlteracaoDados"].is_number_float());

    const Json after = fetch(QStringLiteral("2"));
    QVERIFY(!findOrder(after, orderId));
    QCOMPARE(after["Pedidos"].size(), count - 1);
    QCOMPARE(after["Resumo"]["QtdPedidos"].get<std::size_t>(), count - 1);
}

void TestBackofficeSim::scoreboardFollowsPendingItems()
{
    const Json before = fetch(QStringLiteral("2"));
    // Holds the scoreboard against the orders of the same reply, so the test needs no fixed
    // numbers and works for any generated orders.
    QCOMPARE(publishedScoreboard(before), expectedScoreboard(before));

    // Mark one pending item ready: its product's line drops by the item's quantity.
    const Json* pending = nullptr;
    // There is no break, so the !pending test is what keeps the first match. Orders with a single
    // item are passed over, because readying that item would close the whole order and mix the two
    // effects tested here.
    for (const Json& order : before["Pedidos"])
        for (const Json& item : order["ItensPedido"])
            if (!pending && item["Status"] != 2 && item["Cancelado"] != 1 && order["ItensPedido"].size() > 1)
                pending = &item;
    QVERIFY(pending);
    const std::string key = scoreKey(*pending);
    // at() cannot miss: the item is pending and uncancelled, so expectedScoreboard counted it, and
    // the comparison above showed the published board has the same keys.
    const double waiting = publishedScoreboard(before).at(key);
    QCOMPARE(_client.itemStatus(port(), (*pending)["KDSItemId"], 2).json()["CodigoRetorno"], 1);
    const Json afterStatus = fetch(QStringLiteral("2"));
    QCOMPARE(publishedScoreboard(afterStatus), expectedScoreboard(afterStatus));
    const auto left = publishedScoreboard(afterStatus);
    // Rounded like the totals: 0.3 - 0.1 gives 0.19999999999999998, which becomes 0.2.
    const double expectedLeft = std::round((waiting - (*pending)["Qtd"].get<double>()) * 1000) / 1000;
    // If no other pending item shares the product and notes, the line disappears instead of
    // showing zero, so a missing key counts as 0.0.
    QCOMPARE(left.contains(key) ? left.at(key) : 0.0, expectedLeft);

    // Finishing an order takes all its items off the scoreboard.
    QCOMPARE(_client.finish(port(), afterStatus["Pedidos"][0]["KDSPedidoId"], QStringLiteral("2")).json()["CodigoRetorno"], 1);
    const Json afterFinish = fetch(QStringLiteral("2"));
    QCOMPARE(publishedScoreboard(afterFinish), expectedScoreboard(afterFinish));
    // The comparison above only shows that the reply agrees with itself. This one shows that
    // finishing the order really moved the board.
    QVERIFY(publishedScoreboard(afterFinish) != publishedScoreboard(afterStatus));

    // Largest quantities first.
    const Json& lines = afterFinish["ProdutosPlacar"];
    // Starts at the second line so that each is compared with the one before it. Equal quantities
    // may come in any order.
    for (std::size_t i = 1; i < lines.size(); ++i)
        QVERIFY(lines[i - 1]["Qtd"].get<double>() >= lines[i]["Qtd"].get<double>());
}

// Each row is a request the simulator must understand as HTTP but refuse as an action. The reason
// is only a part of the expected message, so the rest of the wording may change without touching
// the rows.
void TestBackofficeSim::refusals_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("reason");

    // Letter case is part of the path: the orders request is all lower case and the other three
    // are not. unknownPaths shows that another spelling gives 404.
    const QString orders = simtest::datasnap + "/korvelkdspedidos";
    const QString status = simtest::datasnap + "/KorvelKDSAlterarStatusPreparoItemPedido";
    const QString finish = simtest::datasnap + "/KorvelKDSFinalizarPreparoPedido";
    const QString config = simtest::datasnap + "/KorvelKDSRetornarConfiguracao";

    // An unknown station, an empty one and one of the wrong type get different reasons. The last
    // is answered with the name of the key at fault, as are the other type errors below.
    QTest::newRow("orders of an unknown station") << orders << QByteArray(R"({"LocImpId":"9","TempoPreparoAtencao":5})") << "não encontrado";
    QTest::newRow("orders with no station") << orders << QByteArray(R"({"LocImpId":"","TempoPreparoAtencao":5})") << "não informado";
    QTest::newRow("orders with the station as a number") << orders << QByteArray(R"({"LocImpId":1,"TempoPreparoAtencao":5})") << "LocImpId";
    // 5.0 has the value 5 but parses as a floating-point number, so it does not pass where an
    // integer is required.
    QTest::newRow("orders with a real attention time") << orders << QByteArray(R"({"LocImpId":"1","TempoPreparoAtencao":5.0})") << "TempoPreparoAtencao";
    // Three bodies that are not a JSON object, for different reasons: not JSON at all, JSON of
    // another type, and nothing. All get the same answer.
    QTest::newRow("orders with a form body") << orders << QByteArray("LocImpId=1&TempoPreparoAtencao=5") << "objeto JSON";
    QTest::newRow("orders with an array body") << orders << QByteArray("[]") << "objeto JSON";
    QTest::newRow("orders with an empty body") << orders << QByteArray() << "objeto JSON";
    QTest::newRow("status of an unknown item") << status << QByteArray(R"({"KDSItemId":999999,"Status":1})") << "não encontrado";
    // Valid codes run from 0 to 2, so 3 is the first one beyond the range.
    QTest::newRow("status code out of range") << status << QByteArray(R"({"KDSItemId":5001,"Status":3})") << "Status inválido";
    QTest::newRow("status without a code") << status << QByteArray(R"({"KDSItemId":5001})") << "Status";
    QTest::newRow("status with the item id as text") << status << QByteArray(R"({"KDSItemId":"5001","Status":1})") << "KDSItemId";
    QTest::newRow("finish an unknown order") << finish << QByteArray(R"({"KDSPedidoId":999999,"LocImpId":"1"})") << "não encontrado";
    QTest::newRow("finish order 0") << finish << QByteArray(R"({"KDSPedidoId":0,"LocImpId":"1"})") << "não encontrado";
    // Order ids exist only once a simulator has started, and this function runs before init. The
    // marker stands unquoted where a number belongs, and refusals() puts in the id of an order at
    // station 2, which station 1 may not finish.
    QTest::newRow("finish at another station") << finish << QByteArray(R"({"KDSPedidoId":%ORDER_OF_2%,"LocImpId":"1"})") << "não pertence";
    QTest::newRow("finish with no station") << finish << QByteArray(R"({"KDSPedidoId":1001,"LocImpId":""})") << "não informado";
    QTest::newRow("unknown configuration") << config << QByteArray(R"({"DescricaoConfiguracao":"Inexistente"})") << "não encontrada";
    QTest::newRow("configuration without a name") << config << QByteArray(R"({"DescricaoConfiguracao":""})") << "não informada";
    QTest::newRow("configuration name missing") << config << QByteArray("{}") << "DescricaoConfiguracao";
}

void TestBackofficeSim::refusals()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, body);
    QFETCH(QString, reason);
    const Json pizzeria = fetch(QStringLiteral("2"));
    // Fills in the marker with the id as plain digits. Only one row has it; for the others replace
    // changes nothing. QFETCH made body a local copy, so the row itself is not altered.
    body.replace("%ORDER_OF_2%", QByteArray::number(pizzeria["Pedidos"][0]["KDSPedidoId"].get<qint64>()));
    // What the back office holds; the count of finish requests received goes up with every one.
    const auto held = [this] {
        // The clock keys must go, since waiting times may move between the two snapshots and make
        // an unchanged state look different.
        Json state = simtest::withoutClock(_sim->snapshot());
        state.erase("FinalizacoesRecebidas");
        return state;
    };
    // Taken after the fetch above and just before the request, so any difference later comes from
    // the refused request.
    const Json stateBefore = held();

    const simtest::Reply reply = _client.post(port(), path, body);
    // A refusal is still HTTP 200; clients have to read CodigoRetorno to notice it. Statuses such
    // as 404 and 405 are kept for paths and methods, as unknownPaths shows.
    QCOMPARE(reply.status, 200);
    QCOMPARE(reply.contentType, QByteArray("application/json"));
    const Json json = reply.json();
    QVERIFY(json["CodigoRetorno"].is_number_integer());
    QCOMPARE(json["CodigoRetorno"], 0);
    QVERIFY(json["Mensagem"].is_string());
    const QString message = QString::fromStdString(json["Mensagem"]);
    QVERIFY2(message.contains(reason), qPrintable(message));
    // A refused request must not carry the data of a successful one, which a client might
    // otherwise take for an answer.
    QVERIFY2(!json.contains("Pedidos") && !json.contains("InfoItemPedido") && !json.contains("ConteudoConfiguracao"),
             json.dump().c_str());
    // Nothing may be half done: a refused change leaves orders, items and scoreboards as they
    // were.
    QCOMPARE(held(), stateBefore);
}

namespace {

// The display configuration document, key by key: integer, number or text (colours: RRGGBB).
enum class ConfigKind { Integer, Number, Text, Colour };

// Built by a function run once at start, because 24 of the 41 keys follow a pattern. Unlike the
// reply tables, its order has no meaning: configProblem looks keys up by name.
const std::vector<std::pair<std::string, ConfigKind>> panelKeys = [] {
    std::vector<std::pair<std::string, ConfigKind>> keys{
        {"TempoEntreAtualizacoes", ConfigKind::Integer}, {"TempoAtraso", ConfigKind::Integer},
        {"QtdColunasPanelPedidos", ConfigKind::Integer}, {"QtdLinhasPanelPedidos", ConfigKind::Integer},
        {"EspacamentoEntreLinhasItensPedido", ConfigKind::Number}, {"MargemEsquerdaPedido", ConfigKind::Number},
        {"MargemDireitaPedido", ConfigKind::Number},   {"MargemSuperiorPedido", ConfigKind::Number},
        {"MargemInferiorPedido", ConfigKind::Number},  {"TamFonteProdutoDescricao", ConfigKind::Number},
        {"TamFonteObservacao", ConfigKind::Number},    {"TamFonteQtdProduto", ConfigKind::Number},
        {"TamFonteCabecalhoCard", ConfigKind::Number}, {"UsarComPreparo", ConfigKind::Text},
        {"UsarSomNovoPedido", ConfigKind::Text},       {"ExibirQtdUmProdutoNovo", ConfigKind::Text},
        {"TempoPreparoAtencao", ConfigKind::Number},
    };
    // Four kinds of order, three stages and two layers give 4 x 3 x 2 = 24 colour keys. They run
    // from CorFundoInformacoesPedidoMesa, where the empty stage adds nothing, to
    // CorFonteInformacoesPedidoCheckOutAtraso.
    for (const char* kind : {"Mesa", "AtId", "Entrega", "CheckOut"})
        for (const char* stage : {"", "Atencao", "Atraso"})
            for (const char* layer : {"CorFundo", "CorFonte"})
                keys.emplace_back(std::string(layer) + "InformacoesPedido" + kind + stage, ConfigKind::Colour);
    return keys;
}();

// The scoreboard part of the document has its own short table; it is checked with the same
// function as the two order panels.
const std::vector<std::pair<std::string, ConfigKind>> placarKeys{
    {"CorCabecalho", ConfigKind::Colour}, {"CorFundo", ConfigKind::Colour},
    {"UsarPlacar", ConfigKind::Text},     {"TamFonteDescricao", ConfigKind::Number},
    {"TamFonteQtd", ConfigKind::Number},  {"TamFonteObservacao", ConfigKind::Number},
};

// Empty when every present key has its kind (and, when `complete`, every key is present and set).
QString configProblem(const Json& member, const std::vector<std::pair<std::string, ConfigKind>>& table, bool complete)
{
    // The anchors demand exactly six hexadecimal digits: "1A2B3C" passes, "#1A2B3C" and "FFF" do
    // not. Being static, the expression is built only once.
    static const QRegularExpression colour(QStringLiteral("^[0-9A-Fa-f]{6}$"));
    for (const auto& [key, kind] : table) {
        // A null counts as a missing key. In a configuration that leaves values to the defaults
        // both are fine and the key is skipped; in a complete one either is reported.
        if (!member.contains(key) || member[key].is_null()) {
            if (complete)
                return QString::fromStdString(key + " missing");
            continue;
        }
        const Json& value = member[key];
        // The last branch is Colour: the string test must come before get, which would throw on a
        // number.
        const bool ok = kind == ConfigKind::Integer ? value.is_number_integer()
                        : kind == ConfigKind::Number ? value.is_number()
                        : kind == ConfigKind::Text   ? value.is_string()
                                                     : value.is_string() &&
                                                         colour.match(QString::fromStdString(value.get<std::string>())).hasMatch();
        if (!ok)
            return QString::fromStdString(key + " = " + value.dump());
    }
    return {};
}

} // namespace

// The columns give what each named configuration must hold: whether every key is set, the number
// of card columns, and whether the scoreboard is on.
void TestBackofficeSim::configurations_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("complete");
    QTest::addColumn<int>("columns");
    QTest::addColumn<bool>("scoreboard");
    QTest::newRow("Teste has every key") << QStringLiteral("Teste") << true << 4 << true;
    QTest::newRow("names ignore letter case") << QStringLiteral("TESTE") << true << 4 << true;
    QTest::newRow("Cozinha: three columns, no scoreboard") << QStringLiteral("Cozinha") << true << 3 << false;
    // The only incomplete row. Its document may lack keys, but those it has must still be of the
    // right kind, and the column count and UsarPlacar are read directly, so they must be there.
    QTest::newRow("Bar leaves sizes to the defaults") << QStringLiteral("Bar") << false << 5 << true;
    QTest::newRow("Movimento: five columns and the scoreboard") << QStringLiteral("Movimento") << true << 5 << true;
}

void TestBackofficeSim::configurations()
{
    QFETCH(QString, name);
    QFETCH(bool, complete);
    QFETCH(int, columns);
    QFETCH(bool, scoreboard);

    // Asks through the second port, so configurations are shown to be served there as well.
    const simtest::Reply reply = _client.configuration(port(1), name);
    QCOMPARE(reply.status, 200);
    QCOMPARE(reply.contentType, QByteArray("application/json"));
    const Json json = reply.json();
    QCOMPARE(keysOf(json), QStringList({"CodigoRetorno", "Mensagem", "ConteudoConfiguracao"}));
    QVERIFY(json["CodigoRetorno"].is_number_integer());
    QCOMPARE(json["CodigoRetorno"], 1);
    QVERIFY2(json["ConteudoConfiguracao"].is_string(), "the configuration travels as JSON text");

    // The document is a string inside the reply and needs a second parse. With exceptions turned
    // off, bad text gives a discarded value, which then fails the is_object check instead of
    // throwing out of the test.
    const Json document = Json::parse(json["ConteudoConfiguracao"].get<std::string>(), nullptr, false);
    QVERIFY(document.is_object());
    // Both panels and the scoreboard must be objects before their keys are read below. The message
    // is the member's name, to tell which one failed.
    for (const char* member : {"PanelPedidos1", "PanelPedidos2", "Placar"})
        QVERIFY2(document.contains(member) && document[member].is_object(), member);
    QCOMPARE(configProblem(document["PanelPedidos1"], panelKeys, complete), QString());
    QCOMPARE(configProblem(document["PanelPedidos2"], panelKeys, complete), QString());
    QCOMPARE(configProblem(document["Placar"], placarKeys, complete), QString());
    QCOMPARE(document["PanelPedidos1"]["QtdColunasPanelPedidos"], columns);
    // Only the text "S" means that the scoreboard is on; any other value counts as off.
    QCOMPARE(document["Placar"]["UsarPlacar"] == "S", scoreboard);
}

// Separates two answers: 404 for a path that is not known, 405 for a known path called with the
// wrong method.
void TestBackofficeSim::unknownPaths_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");
    QTest::newRow("unknown request") << QByteArray("POST") << simtest::datasnap + "/KorvelKDSNada" << 404;
    QTest::newRow("orders outside the prefix") << QByteArray("POST") << QStringLiteral("/korvelkdspedidos") << 404;
    QTest::newRow("orders in other letter case") << QByteArray("POST") << simtest::datasnap + "/KorvelKdsPedidos" << 404;
    QTest::newRow("root") << QByteArray("GET") << QStringLiteral("/") << 404;
    QTest::newRow("orders by GET") << QByteArray("GET") << simtest::datasnap + "/korvelkdspedidos" << 405;
    QTest::newRow("unknown control request") << QByteArray("POST") << QStringLiteral("/_sim/explode") << 404;
}

void TestBackofficeSim::unknownPaths()
{
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    QFETCH(int, status);
    // The body is one the orders request would accept, so the status can only come from the path
    // or the method.
    const simtest::Reply reply = _client.send(method, port(), path, R"({"LocImpId":"1","TempoPreparoAtencao":5})");
    QVERIFY(reply.finished);
    QCOMPARE(reply.status, status);
}

// Control requests under /_sim steer the simulator itself. Unlike the back-office requests, they
// report errors through the HTTP status.
void TestBackofficeSim::addOrderControlRequest()
{
    const Json before = fetch(QStringLiteral("3"));
    const simtest::Reply added = _client.post(port(), QStringLiteral("/_sim/add-order"), Json{{"LocImpId", "3"}});
    QCOMPARE(added.status, 200);
    const std::int64_t id = added.json()["KDSPedidoId"];

    const Json after = fetch(QStringLiteral("3"));
    QCOMPARE(after["Pedidos"].size(), before["Pedidos"].size() + 1);
    // The newest order has the highest id and the list is ascending, so it must be the last one.
    QCOMPARE(after["Pedidos"].back()["KDSPedidoId"], id);
    QVERIFY(id > before["Pedidos"].back()["KDSPedidoId"].get<std::int64_t>());
    for (const Json& item : after["Pedidos"].back()["ItensPedido"]) {
        QCOMPARE(item["Status"], 0);
        // Under a minute of waiting shows that the order was entered just now, while the seconds
        // are left open for a slow run.
        QVERIFY(item["TempoLancto"].get<std::string>().starts_with("00:00:"));
    }

    // The status tells the errors apart: 404 for a well-formed request that names an unknown
    // station, 400 for a station sent as a number, 405 for the wrong method.
    QCOMPARE(_client.post(port(), QStringLiteral("/_sim/add-order"), Json{{"LocImpId", "9"}}).status, 404);
    QCOMPARE(_client.post(port(), QStringLiteral("/_sim/add-order"), Json{{"LocImpId", 3}}).status, 400);
    QCOMPARE(_client.send("GET", port(), QStringLiteral("/_sim/add-order")).status, 405);
    // Orders can be added in-process too, as the standard-input command does.
    QVERIFY(_sim->addOrder("1").has_value());
    // In-process there is no status: an order that could not be added comes back as an empty
    // optional.
    QVERIFY(!_sim->addOrder("").has_value());
}

// A sale whose dishes go to several stations: each station lists its own part, with the sale's
// PedidoId and identification and its own KDSPedidoId and dishes; each part is finished on its own.
void TestBackofficeSim::saleSpreadOverStations()
{
    // The ids in the reply follow the order of the stations sent: ids[0] is the part at station 1
    // and ids[1] the part at station 3. The checks below depend on it.
    const simtest::Reply added = _client.post(port(), QStringLiteral("/_sim/add-sale"), Json{{"LocImpIds", {"1", "3"}}});
    QCOMPARE(added.status, 200);
    const Json ids = added.json()["KDSPedidoIds"];
    QCOMPARE(ids.size(), 2u);
    const Json kitchen = fetch(QStringLiteral("1"));
    const Json bar = fetch(QStringLiteral("3"));
    // Points into kitchen, as second does into bar. Both lists are kept in named variables because
    // second is still read much further down, after newer lists have been fetched.
    const Json* first = findOrder(kitchen, ids[0].get<std::int64_t>());
    const Json* second = findOrder(bar, ids[1].get<std::int64_t>());
    QVERIFY(first && second);
    QVERIFY(ids[0] != ids[1]);
    QCOMPARE((*first)["PedidoId"], (*second)["PedidoId"]);
    QCOMPARE((*first)["Identificacao"], (*second)["Identificacao"]);
    QCOMPARE((*first)["Origem"], (*second)["Origem"]);
    // Station 2 was not named for the sale, so it must not list the part.
    QVERIFY(!findOrder(fetch(QStringLiteral("2")), ids[0].get<std::int64_t>()));
    // Each part has its station's own dishes: no item of one is in the other.
    for (const Json& item : (*first)["ItensPedido"])
        QVERIFY(!findItem(bar, item["KDSItemId"].get<std::int64_t>()));

    // finished only says that a reply came back; the two lookups that follow show the effect, with
    // one part gone and the other still open.
    QVERIFY(_client.finish(port(), ids[0], QStringLiteral("1")).finished);
    QVERIFY(!findOrder(fetch(QStringLiteral("1")), ids[0].get<std::int64_t>()));
    QVERIFY(findOrder(fetch(QStringLiteral("3")), ids[1].get<std::int64_t>()));

    // A sale with one unknown station is refused with 404, and so is one that names the same
    // station twice. An empty list or stations sent as numbers are malformed and give 400.
    QCOMPARE(_client.post(port(), QStringLiteral("/_sim/add-sale"), Json{{"LocImpIds", {"1", "9"}}}).status, 404);
    QCOMPARE(_client.post(port(), QStringLiteral("/_sim/add-sale"), Json{{"LocImpIds", {"2", "2"}}}).status, 404);
    QCOMPARE(_client.post(port(), QStringLiteral("/_sim/add-sale"), Json{{"LocImpIds", Json::array()}}).status, 400);
    QCOMPARE(_client.post(port(), QStringLiteral("/_sim/add-sale"), Json{{"LocImpIds", {1, 2}}}).status, 400);

    // The sale reaches another station, and its station lists it again (a second round): the
    // sale's PedidoId and identification, ids of their own.
    const simtest::Reply part = _client.post(port(), QStringLiteral("/_sim/add-part"), Json{{"KDSPedidoId", ids[1]}, {"LocImpId", "2"}});
    QCOMPARE(part.status, 200);
    // A round names only an existing part; the new order goes to that part's station, which is why
    // it is looked up at station 3.
    const simtest::Reply round = _client.post(port(), QStringLiteral("/_sim/add-round"), Json{{"KDSPedidoId", ids[1]}});
    QCOMPARE(round.status, 200);
    // Holds the list of station 2, where add-part sent the sale.
    const Json kitchen2 = fetch(QStringLiteral("2"));
    const Json* atTwo = findOrder(kitchen2, part.json()["KDSPedidoId"].get<std::int64_t>());
    const Json bar2 = fetch(QStringLiteral("3"));
    const Json* again = findOrder(bar2, round.json()["KDSPedidoId"].get<std::int64_t>());
    QVERIFY(atTwo && again);
    QCOMPARE((*atTwo)["PedidoId"], (*second)["PedidoId"]);
    QCOMPARE((*again)["PedidoId"], (*second)["PedidoId"]);
    QCOMPARE((*again)["Identificacao"], (*second)["Identificacao"]);
    QVERIFY(findOrder(bar2, ids[1].get<std::int64_t>())); // the first round is still listed
    QCOMPARE(_client.post(port(), QStringLiteral("/_sim/add-round"), Json{{"KDSPedidoId", ids[0]}}).status, 404); // finished
    // An unknown station gives 404, while a missing station or an id sent as text gives 400, as
    // with the other control requests.
    QCOMPARE(_client.post(port(), QStringLiteral("/_sim/add-part"), Json{{"KDSPedidoId", ids[1]}, {"LocImpId", "9"}}).status, 404);
    QCOMPARE(_client.post(port(), QStringLiteral("/_sim/add-part"), Json{{"KDSPedidoId", ids[1]}}).status, 400);
    QCOMPARE(_client.post(port(), QStringLiteral("/_sim/add-round"), Json{{"KDSPedidoId", "1001"}}).status, 400);

    // An order of no sale: PedidoId 0 on the wire.
    const simtest::Reply none = _client.post(port(), QStringLiteral("/_sim/add-order"), Json{{"LocImpId", "2"}, {"PedidoId", 0}});
    QCOMPARE(none.status, 200);
    const Json withOrphan = fetch(QStringLiteral("2"));
    // Found by its own KDSPedidoId, which it has like any other order even though it belongs to no
    // sale.
    const Json* orphan = findOrder(withOrphan, none.json()["KDSPedidoId"].get<std::int64_t>());
    QVERIFY(orphan);
    QCOMPARE((*orphan)["PedidoId"], Json(0));
    // PedidoId must be a number when it is given; the text "0" is not taken as zero.
    QCOMPARE(_client.post(port(), QStringLiteral("/_sim/add-order"), Json{{"LocImpId", "2"}, {"PedidoId", "0"}}).status, 400);

    // At start: every such sale has one part at each station, under one PedidoId.
    sim::SimState state(3);
    // Works on the state directly, without a server, so only the four sales added here are in it.
    const QDateTime now = QDateTime::currentDateTime();
    state.populateSales(4, now);
    // Groups the open orders by sale. Four keys show that each sale has its own PedidoId, and a
    // set of three stations for each shows that none was left out; a set counts a station once
    // however many orders it has there.
    std::map<std::int64_t, std::set<std::string>> stationsOf;
    for (const char* station : {"1", "2", "3"})
        for (const sim::Order* order : state.openOrders(station))
            stationsOf[order->pedidoId].insert(order->locImpId);
    QCOMPARE(stationsOf.size(), 4u);
    for (const auto& [pedidoId, stations] : stationsOf)
        QCOMPARE(stations.size(), 3u);
}

void TestBackofficeSim::stateControlRequest()
{
    // Finishes one order first, so that the list of closed orders has exactly one entry to check
    // below.
    QVERIFY(_client.finish(port(), fetch(QStringLiteral("1"))["Pedidos"][0]["KDSPedidoId"], QStringLiteral("1")).finished);
    const simtest::Reply reply = _client.send("GET", port(1), QStringLiteral("/_sim/state"));
    QCOMPARE(reply.status, 200);
    const Json state = reply.json();
    QCOMPARE(state["Fault"], "none");
    // Lists of plain values become JSON arrays, so the order counts as well: ports as they were
    // opened, configurations in the sequence given.
    QCOMPARE(state["Portas"], Json({port(0), port(1)}));
    QCOMPARE(state["Configuracoes"], Json({"Teste", "Cozinha", "Bar", "Movimento", "Defeituosa"}));
    QCOMPARE(state["PedidosFechados"].size(), 1u);
    QCOMPARE(state["Locais"].size(), 3u);
    for (const Json& local : state["Locais"]) {
        // This inner reply is the station's orders list and hides the HTTP reply of the same name
        // outside the loop.
        const Json reply = fetch(QString::fromStdString(local["LocImpId"]));
        // The state was read once, before these fetches, so waiting times may have moved on and
        // are left out. The scoreboard has no clock keys and is compared whole.
        QCOMPARE(simtest::withoutClock(local["Pedidos"]), simtest::withoutClock(reply["Pedidos"]));
        QCOMPARE(local["ProdutosPlacar"], reply["ProdutosPlacar"]);
    }
    QCOMPARE(_client.send("POST", port(), QStringLiteral("/_sim/state"), "{}").status, 405);
}

void TestBackofficeSim::newOrdersArriveAtTheRate()
{
    // A second simulator, because the one from init never receives orders by itself. It lives in
    // this function and ends with it.
    sim::SimOptions options;
    options.ports = {0};
    options.initialOrders = 0;
    options.orderRate = 600; // one every 100 ms
    sim::BackofficeSim busy(options, nullptr);
    // The error text is not wanted here, so no place for it is given.
    QVERIFY(busy.start(nullptr));
    const auto openOrders = [&busy] {
        std::size_t count = 0;
        // Reads the state in-process and adds up the orders of every station, since a new one may
        // go to any of them.
        const Json state = busy.snapshot();
        for (const Json& local : state["Locais"])
            count += local["Pedidos"].size();
        return count;
    };
    QCOMPARE(openOrders(), 0u);
    // QTRY runs the event loop between tries, which lets the simulator work while the test waits.
    // Three orders at 100 ms take about 300 ms; the 20 s limit is only there for a slow machine.
    // The test is "at least three" because more may arrive between two tries.
    QTRY_VERIFY_WITH_TIMEOUT(openOrders() >= 3, 20'000);
}

KDS_TEST_GUILESS_MAIN(TestBackofficeSim)
} // namespace test_backoffice_sim
#include "test_backoffice_sim.moc"
