/*
 * Checks how server replies about orders turn from JSON text into typed records and back. Text
 * goes through fromJson into optional members, whose Number values remember whether they were
 * written as integer or real; toJson and the status and flag helpers then read those members. Most
 * tests are pairs, a _data function filling a table and a body run once per row. The tests share
 * no state, and the fixture file is read afresh by each test that needs it.
 */
#include "app/modules/home/domain/entities/item_status.h"
#include "app/modules/home/domain/entities/produto.h"
#include "app/modules/home/infra/models/response_alterar_status.h"
#include "app/modules/home/infra/models/response_finalizar_pedido.h"
#include "app/modules/home/infra/models/response_korvel_kds_pedidos.h"
#include "app/shared/json/json_decode_error.h"
#include "support/test_support.h"

#include <QFile>
#include <QTest>

#include <limits>

#include "support/test_main.h"

namespace test_order_records {

namespace {
using Json = nlohmann::json;

// Lets one table mix rows for three reply types, each with its own fromJson.
enum class Reply { Pedidos, AlterarStatus, Finalizar };

// Decodes text as the given reply; false when the decoder rejects it.
bool decodes(Reply reply, const QByteArray& text)
{
    // Parsed outside the try block, so a typing error in a row's JSON escapes as a parser
    // exception and is not mistaken for a refusal by the decoder.
    const Json json = Json::parse(text.toStdString());
    try {
        switch (reply) {
        case Reply::Pedidos:
            (void)ResponseKorvelKdsPedidos::fromJson(json);
            // The decoded record is dropped: what counts here is whether fromJson throws.
            break;
        case Reply::AlterarStatus:
            (void)ResponseAlterarStatus::fromJson(json);
            break;
        case Reply::Finalizar:
            (void)ResponseFinalizarPedido::fromJson(json);
            break;
        }
        return true;
    } catch (const JsonDecodeError&) {
        // Only JsonDecodeError counts as a refusal. Any other exception leaves the function and
        // fails the test.
        return false;
    }
}

ResponseKorvelKdsPedidos pedidos(const char* text)
{
    return ResponseKorvelKdsPedidos::fromJson(Json::parse(text));
}

// Stops the whole program when the file cannot be opened, so a wrong path is reported by name and
// does not show up later as a JSON error.
QByteArray fixture(const QString& name)
{
    QFile file(testsupport::dataPath(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return file.readAll();
}
} // namespace

// Covers three layers: decoding and encoding of whole replies, the Number type they are built on,
// and the rules that read a status or flag out of an item.
class TestOrderRecords final : public QObject {
    Q_OBJECT

private slots:
    // The orders reply takes an integer or a real for its numbers. The status and finish replies
    // are strict: return code and item id must be integers, the summary time must be a real.
    void kindChecks_data()
    {
        QTest::addColumn<Reply>("reply");
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("accepted");

        const auto P = Reply::Pedidos;
        const auto S = Reply::AlterarStatus;
        const auto F = Reply::Finalizar;
        QTest::newRow("orders: integer return code") << P << QByteArray(R"({"CodigoRetorno":1})") << true;
        QTest::newRow("orders: real return code") << P << QByteArray(R"({"CodigoRetorno":1.0})") << true;
        // The same text passes as an orders reply in the row above. A change that shares one
        // number reader between the replies would break either that row or this one.
        QTest::newRow("status: real return code") << S << QByteArray(R"({"CodigoRetorno":1.0})") << false;
        QTest::newRow("finish: real return code") << F << QByteArray(R"({"CodigoRetorno":1.0})") << false;
        QTest::newRow("status: integer return code") << S << QByteArray(R"({"CodigoRetorno":1})") << true;
        QTest::newRow("orders: text return code") << P << QByteArray(R"({"CodigoRetorno":"1"})") << false;
        QTest::newRow("orders: boolean return code") << P << QByteArray(R"({"CodigoRetorno":true})") << false;
        QTest::newRow("orders: number as message") << P << QByteArray(R"({"Mensagem":5})") << false;
        QTest::newRow("orders: integer summary time")
            << P << QByteArray(R"({"Resumo":{"UltimaAlteracaoDados":7}})") << true;
        QTest::newRow("status: integer summary time")
            << S << QByteArray(R"({"Resumo":{"UltimaAlteracaoDados":7}})") << false;
        QTest::newRow("finish: integer summary time")
            << F << QByteArray(R"({"Resumo":{"UltimaAlteracaoDados":7}})") << false;
        QTest::newRow("status: real summary time")
            << S << QByteArray(R"({"Resumo":{"UltimaAlteracaoDados":7.5}})") << true;
        // The JSON parser stores a literal with an exponent as floating point, so 7e0 passes where
        // 7 fails, though the value is the same.
        QTest::newRow("finish: exponent counts as real")
            << F << QByteArray(R"({"Resumo":{"UltimaAlteracaoDados":7e0}})") << true;
        QTest::newRow("status: real item id")
            << S << QByteArray(R"({"InfoItemPedido":{"KDSItemId":12.0,"Status":2}})") << false;
        QTest::newRow("status: integer item id")
            << S << QByteArray(R"({"InfoItemPedido":{"KDSItemId":12,"Status":2}})") << true;
        QTest::newRow("status: summary not an object") << S << QByteArray(R"({"Resumo":[]})") << false;
        QTest::newRow("orders: real item id")
            << P << QByteArray(R"({"Pedidos":[{"ItensPedido":[{"KDSItemId":12.0}]}]})") << true;
        // The first item is good and the second is not: one bad element rejects the whole reply,
        // it is not skipped.
        QTest::newRow("orders: item that is a number")
            << P << QByteArray(R"({"Pedidos":[{"ItensPedido":[{"KDSItemId":1},3]}]})") << false;
        QTest::newRow("orders: item that is a text")
            << P << QByteArray(R"({"Pedidos":[{"ItensPedido":["x"]}]})") << false;
        // Null may stand for a missing member, but not for an element of a list.
        QTest::newRow("orders: item that is null")
            << P << QByteArray(R"({"Pedidos":[{"ItensPedido":[null]}]})") << false;
        QTest::newRow("orders: order list that is an object")
            << P << QByteArray(R"({"Pedidos":{"KDSPedidoId":1}})") << false;
        QTest::newRow("orders: scoreboard list of numbers") << P << QByteArray(R"({"ProdutosPlacar":[1]})") << false;
        QTest::newRow("orders: wrong kind deep in an item")
            << P << QByteArray(R"({"Pedidos":[{"ItensPedido":[{"Descricao":12}]}]})") << false;
        QTest::newRow("orders: wrong kind in a scoreboard line")
            << P << QByteArray(R"({"ProdutosPlacar":[{"Qtd":"2"}]})") << false;
        // This is 2^63, one more than a signed 64-bit integer holds. It must be refused, not
        // wrapped to a negative id; the next row is the largest value that still fits.
        QTest::newRow("orders: integer beyond 64 bits")
            << P << QByteArray(R"({"Pedidos":[{"KDSPedidoId":9223372036854775808}]})") << false;
        QTest::newRow("orders: largest 64-bit integer")
            << P << QByteArray(R"({"Pedidos":[{"KDSPedidoId":9223372036854775807}]})") << true;
        QTest::newRow("orders: reply that is a list") << P << QByteArray("[]") << false;
        QTest::newRow("finish: reply that is a text") << F << QByteArray(R"("ok")") << false;
        // Unknown keys are passed over both at the top and inside an order, whatever kind of value
        // they hold, so added fields do not break decoding.
        QTest::newRow("orders: unknown keys ignored")
            << P << QByteArray(R"({"Outro":[1,"x"],"Pedidos":[{"Extra":{}}]})") << true;
    }

    void kindChecks()
    {
        QFETCH(Reply, reply);
        QFETCH(QByteArray, json);
        QFETCH(bool, accepted);
        QCOMPARE(decodes(reply, json), accepted);
    }

    // A missing list and a null one both decode to an empty optional, while [] decodes to a list
    // of size 0. The -1 in the table keeps these two cases apart.
    void absentNullAndEmptyLists_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("orders"); // -1: list absent

        QTest::newRow("missing") << QByteArray(R"({"CodigoRetorno":1})") << -1;
        QTest::newRow("null") << QByteArray(R"({"Pedidos":null})") << -1;
        QTest::newRow("empty") << QByteArray(R"({"Pedidos":[]})") << 0;
        QTest::newRow("two") << QByteArray(R"({"Pedidos":[{},{}]})") << 2;
        // Keys are matched by exact case. The misspelt key counts as unknown, so the result is an
        // absent list and not an error.
        QTest::newRow("lower-case key is another key") << QByteArray(R"({"pedidos":[{}]})") << -1;
    }

    void absentNullAndEmptyLists()
    {
        QFETCH(QByteArray, json);
        QFETCH(int, orders);
        const auto reply = ResponseKorvelKdsPedidos::fromJson(Json::parse(json.toStdString()));
        // Checked before the size is read: QCOMPARE leaves the function when it fails, so an empty
        // optional is not dereferenced below.
        QCOMPARE(reply.pedidos.has_value(), orders >= 0);
        if (orders >= 0)
            QCOMPARE(int(reply.pedidos->size()), orders);
    }

    void valuesKeepTheirWrittenForm()
    {
        // The two spellings of the return code carry 1.0 and 1, so isReal() below also proves that
        // the value came from the capitalised key.
        const auto reply = pedidos(R"({"CodigoRetorno":1.0,"codigoRetorno":1,"Mensagem":null,
            "Pedidos":[{"KDSPedidoId":12.0,"Origem":"Mesa","ItensPedido":[{"KDSItemId":7,"Qtd":0.5}]}]})");
        QVERIFY(reply.codigoRetorno);
        QVERIFY(reply.codigoRetorno->isReal());
        // Equality goes by value, so the real 1.0 equals the integer 1 even though its written
        // form is kept.
        QCOMPARE(*reply.codigoRetorno, Number(1));
        // Written as null in the text, whereas the summary checked next is missing from it; both
        // read as absent.
        QVERIFY(!reply.mensagem);
        QVERIFY(!reply.resumo);
        const Pedidos& pedido = reply.pedidos->at(0);
        QVERIFY(pedido.kdsPedidoId->isReal());
        QCOMPARE(*pedido.kdsPedidoId, Number(12));
        QCOMPARE(*pedido.origem, QString("Mesa"));
        QVERIFY(!pedido.sequencia);
        const ItensPedido& item = pedido.itensPedido->at(0);
        QVERIFY(item.kdsItemId->isInteger());
        QCOMPARE(item.qtd->toDouble(), 0.5);
        QVERIFY(!item.status);
        // An item without a status counts as waiting, so callers can pass the optional on without
        // testing it.
        QCOMPARE(itemStatusOf(item.status), ItemStatus::Aguardando);
    }

    void lowerCaseReturnCodeIsNotTheReturnCode()
    {
        const auto reply = ResponseAlterarStatus::fromJson(Json::parse(R"({"codigoRetorno":1})"));
        QVERIFY(!reply.codigoRetorno);
    }

    void fullReplySurvivesDecodeAndEncode()
    {
        // Every key of every record, in table order, with integers and reals mixed: encoding the
        // decoded reply must give back the same text.
        const QByteArray text = fixture("orders/pedidos_completo.json");
        // ordered_json keeps the keys in the order of the file. The text decoded on the next line
        // goes through plain json, which sorts its keys, so toJson has to produce the right order
        // by itself.
        const auto original = nlohmann::ordered_json::parse(text.toStdString());
        const auto reply = ResponseKorvelKdsPedidos::fromJson(Json::parse(text.toStdString()));
        // Compares text because JSON values compare numbers by value: 1 and 1.0 would be equal
        // there, and a lost written form or a changed key order could go unnoticed.
        QCOMPARE(QString::fromStdString(reply.toJson().dump()), QString::fromStdString(original.dump()));
        QCOMPARE(reply.pedidos->at(1).itensPedido->at(0).modoPreparo2, QString("Pimenta à parte"));
    }

    void encodingWritesNullsAndLeavesOutAbsentMembers()
    {
        // Absent plain values are written as null, but the absent summary and lists of this reply
        // are left out altogether.
        QCOMPARE(QString::fromStdString(ResponseKorvelKdsPedidos {}.toJson().dump()),
            QString(R"({"CodigoRetorno":null,"Mensagem":null})"));
        Pedidos pedido;
        // Built from a double, so it must come out as 12.0, while the integer -5 is written
        // without a fraction.
        pedido.kdsPedidoId = Number(12.0);
        pedido.sequencia = Number(-5);
        const auto json = pedido.toJson();
        QCOMPARE(QString::fromStdString(json.dump()),
            QString(R"({"PedidoId":null,"KDSPedidoId":12.0,"VendaId":null,"Origem":null,"Identificacao":null,)"
                    R"("SubIdentificacao":null,"SenhaPainel":null,"Local":null,"Sequencia":-5,"QtdItensPedido":null})"));
        // emplace() makes the list present but empty. It is then written as [], unlike the absent
        // list above, whose key is missing.
        pedido.itensPedido.emplace();
        QCOMPARE(QString::fromStdString(pedido.toJson()["ItensPedido"].dump()), QString("[]"));

        // The status reply follows another rule than the orders reply: its absent summary and item
        // info are written as null, not left out.
        QCOMPARE(QString::fromStdString(ResponseAlterarStatus {}.toJson().dump()),
            QString(R"({"CodigoRetorno":null,"Mensagem":null,"Resumo":null,"InfoItemPedido":null})"));
        ResponseFinalizarPedido finalizar;
        finalizar.codigoRetorno = 1;
        finalizar.resumo = ResponseFinalizarPedido::Resumo {7.5};
        QCOMPARE(QString::fromStdString(finalizar.toJson().dump()),
            QString(R"({"CodigoRetorno":1,"Mensagem":null,"Resumo":{"UltimaAlteracaoDados":7.5}})"));
    }

    void productKeepsEveryItemValueButNovoProduto()
    {
        const QByteArray text = fixture("orders/pedidos_completo.json");
        const auto reply = ResponseKorvelKdsPedidos::fromJson(Json::parse(text.toStdString()));
        // The second item of the first order is chosen for its data: the checks below need a real
        // quantity of 0.5 and a set cancel flag. An edit of the fixture must keep both.
        const ItensPedido& item = reply.pedidos->at(0).itensPedido->at(1);
        const Produto produto = Produto::fromItem(item);

        auto expected = item.toJson();
        // NovoProduto is the one key a product does not take over. With it removed, the two texts
        // must match in every other key, value and position.
        expected.erase("NovoProduto");
        QCOMPARE(QString::fromStdString(produto.toJson().dump()), QString::fromStdString(expected.dump()));
        // A product made from a single item has no list of further items; the next test fills that
        // list through fromJson.
        QVERIFY(!produto.itensPedido);
        QVERIFY(produto.qtd->isReal());
        QCOMPARE(produto.qtd->toDouble(), 0.5);
        QVERIFY(isFlagSet(produto.cancelado));
    }

    void productCarriesItsFurtherItems()
    {
        Produto produto = Produto::fromJson(Json::parse(R"({"KDSItemId":1,"ItensPedido":[{"KDSItemId":2}]})"));
        QCOMPARE(produto.itensPedido->size(), 1u);
        QCOMPARE(*produto.itensPedido->at(0).kdsItemId, Number(2));
        // A list that is present must also be written back, or the further items would be lost on
        // encoding.
        QVERIFY(produto.toJson().contains("ItensPedido"));
    }

    void numbersCompareByValue_data()
    {
        QTest::addColumn<Number>("a");
        QTest::addColumn<Number>("b");
        QTest::addColumn<int>("order"); // -1 less, 0 equal, 1 greater

        QTest::newRow("12 and 12.0") << Number(12) << Number(12.0) << 0;
        QTest::newRow("12.0 and 12") << Number(12.0) << Number(12) << 0;
        QTest::newRow("12 and 12.5") << Number(12) << Number(12.5) << -1;
        // The expected order is that of a relative to b: -1.0 is greater than -2, so the row says
        // 1.
        QTest::newRow("-1.0 and -2") << Number(-1.0) << Number(-2) << 1;
        QTest::newRow("0 and -0.0") << Number(0) << Number(-0.0) << 0;
        // 2^53 + 1 has no double of its own: the comparison must not round it.
        QTest::newRow("2^53+1 and 2^53 as real")
            << Number(std::int64_t {9007199254740993}) << Number(9007199254740992.0) << 1;
    }

    void numbersCompareByValue()
    {
        QFETCH(Number, a);
        QFETCH(Number, b);
        QFETCH(int, order);
        // All three operators are checked against the same expected sign, so they cannot
        // contradict each other. For 12 and 12.5 the order is -1: == and > must be false and <
        // true.
        QCOMPARE(a == b, order == 0);
        QCOMPARE(a < b, order < 0);
        QCOMPARE(a > b, order > 0);
    }

    void numberConversions_data()
    {
        QTest::addColumn<Number>("number");
        QTest::addColumn<qint64>("asInt");
        QTest::addColumn<QString>("text");

        QTest::newRow("integer") << Number(102) << qint64(102) << "102";
        // The text keeps the ".0" of a whole real, so 2.0 and 2 stay distinguishable as text
        // although they compare equal.
        QTest::newRow("whole real") << Number(2.0) << qint64(2) << "2.0";
        QTest::newRow("real cut towards zero") << Number(7.9) << qint64(7) << "7.9";
        // Tells cutting from rounding down: floor would give -8 here, and cutting gives -7.
        QTest::newRow("negative real cut towards zero") << Number(-7.9) << qint64(-7) << "-7.9";
        QTest::newRow("half") << Number(0.5) << qint64(0) << "0.5";
        // 1e300 is far outside the range of 64 bits, and a plain C++ cast of it would be
        // undefined. toInt() has to limit the value before converting.
        QTest::newRow("huge real saturates") << Number(1e300) << std::numeric_limits<qint64>::max() << "1e+300";
    }

    void numberConversions()
    {
        QFETCH(Number, number);
        QFETCH(qint64, asInt);
        QFETCH(QString, text);
        QCOMPARE(number.toInt(), asInt);
        QCOMPARE(number.toText(), text);
    }

    // Only values equal to 1 or 2 are taken as those codes. Null and any other number here read as
    // 0, so an unknown code shows the item as waiting.
    void itemStatusCodes_data()
    {
        QTest::addColumn<QByteArray>("status");
        QTest::addColumn<int>("reads");

        QTest::newRow("absent") << QByteArray("null") << 0;
        QTest::newRow("0") << QByteArray("0") << 0;
        QTest::newRow("1") << QByteArray("1") << 1;
        QTest::newRow("2") << QByteArray("2") << 2;
        QTest::newRow("2.0") << QByteArray("2.0") << 2;
        QTest::newRow("3") << QByteArray("3") << 0;
        QTest::newRow("-1") << QByteArray("-1") << 0;
        // Not cut to 1: a real counts as a code only when its value is whole, as 2.0 above.
        QTest::newRow("1.5") << QByteArray("1.5") << 0;
    }

    void itemStatusCodes()
    {
        QFETCH(QByteArray, status);
        QFETCH(int, reads);
        // The bytes are pasted into the JSON unquoted, so null, 2 and 2.0 reach the decoder as
        // different kinds of value.
        const auto item = ItensPedido::fromJson(Json::parse(("{\"Status\":" + status + "}").toStdString()));
        QCOMPARE(int(itemStatusOf(item.status)), reads);
    }

    void itemFlags_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("set");

        QTest::newRow("absent") << QByteArray("null") << false;
        QTest::newRow("1") << QByteArray("1") << true;
        QTest::newRow("1.0") << QByteArray("1.0") << true;
        QTest::newRow("0") << QByteArray("0") << false;
        // A flag is set by the value 1 alone, not by any number other than zero.
        QTest::newRow("2") << QByteArray("2") << false;
    }

    void itemFlags()
    {
        QFETCH(QByteArray, value);
        QFETCH(bool, set);
        // The same value goes into two fields, which shows that both are read by one rule.
        const auto item = ItensPedido::fromJson(
            Json::parse(("{\"Cancelado\":" + value + ",\"DadosAlterados\":" + value + "}").toStdString()));
        QCOMPARE(isFlagSet(item.cancelado), set);
        QCOMPARE(isFlagSet(item.dadosAlterados), set);
    }

    // The preparation step matters only for a waiting item: 0 goes to 1 with the step in use and
    // straight to 2 without it. From 1 a tap leads to 2 and from 2 back to 0 in both cases.
    void tapMovesTheStatus_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<bool>("usarComPreparo");
        QTest::addColumn<int>("to");

        QTest::newRow("waiting, step in use") << 0 << true << 1;
        QTest::newRow("waiting, step not in use") << 0 << false << 2;
        QTest::newRow("in preparation") << 1 << true << 2;
        // An item can still be in preparation when the step is not in use, and a tap must move it
        // on to ready.
        QTest::newRow("in preparation, step not in use") << 1 << false << 2;
        QTest::newRow("ready goes back") << 2 << true << 0;
        QTest::newRow("ready goes back, step not in use") << 2 << false << 0;
    }

    void tapMovesTheStatus()
    {
        QFETCH(int, from);
        QFETCH(bool, usarComPreparo);
        QFETCH(int, to);
        QCOMPARE(int(nextItemStatus(ItemStatus(from), usarComPreparo)), to);
    }
};

KDS_TEST_GUILESS_MAIN(TestOrderRecords)
} // namespace test_order_records
#include "test_order_records.moc"
