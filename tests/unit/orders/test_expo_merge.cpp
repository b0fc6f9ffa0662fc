// Expo: how the printing locations' orders become the cards of one screen, which location a tap
// goes to, and the texts an expo card shows.
#include "app/modules/home/presenter/expo/expo_merge.h"
#include "app/modules/home/presenter/home_rules.h"
#include "app/modules/home/presenter/scoreboard/placar_rows.h"
#include "app/shared/components/card_kds_logic.h"

#include <QTest>

#include <nlohmann/json.hpp>

#include "support/test_main.h"

namespace test_expo_merge {

namespace {

// One location's reply from its "Pedidos" array.
std::shared_ptr<const ResponseKorvelKdsPedidos> reply(const char* pedidos, const char* placar = nullptr)
{
    std::string body = std::string("{\"CodigoRetorno\":1,\"Pedidos\":") + pedidos;
    if (placar)
        body += std::string(",\"ProdutosPlacar\":") + placar;
    body += "}";
    return std::make_shared<const ResponseKorvelKdsPedidos>(ResponseKorvelKdsPedidos::fromJson(nlohmann::json::parse(body)));
}

// "10*[Local 1>101@10#1 102@10#2 Local 2>201@20#3]": each card's id (* for an expo card) and its
// lines: the label over a line, the line's item, its own order and its position on the card.
QString describe(const ResponseKorvelKdsPedidos& merged)
{
    QStringList cards;
    for (const Pedidos& p : merged.pedidos.value_or(std::vector<Pedidos>())) {
        QStringList lines;
        for (const ItensPedido& i : p.itensPedido.value_or(std::vector<ItensPedido>())) {
            QString line = i.estacao ? *i.estacao + ">" : QString();
            line += i.kdsItemId->toText() + "@" + (i.kdsPedidoId ? i.kdsPedidoId->toText() : "?") + "#"
                + (i.sequencia ? i.sequencia->toText() : "?");
            lines << line;
        }
        cards << p.kdsPedidoId->toText() + (p.expo ? "*" : "") + "[" + lines.join(' ') + "]";
    }
    return cards.join(' ');
}

const char* kMesa5At1 = R"([{"PedidoId":500,"KDSPedidoId":10,"Identificacao":"Mesa 5","QtdItensPedido":2,"ItensPedido":[
    {"KDSPedidoId":10,"KDSItemId":101,"Sequencia":1,"NovoProduto":1,"Status":0},
    {"KDSPedidoId":10,"KDSItemId":102,"Sequencia":2,"NovoProduto":1,"Status":2}]}])";
const char* kMesa5At2 = R"([{"PedidoId":500,"KDSPedidoId":20,"Identificacao":"Mesa 5","QtdItensPedido":1,"ItensPedido":[
    {"KDSPedidoId":20,"KDSItemId":201,"Sequencia":1,"NovoProduto":1,"Status":1}]}])";
const char* kMesa5At3 = R"([{"PedidoId":500,"KDSPedidoId":30,"Identificacao":"Mesa 5","ItensPedido":[
    {"KDSPedidoId":30,"KDSItemId":301,"Sequencia":1,"NovoProduto":1,"Status":0}]}])";
const char* kAlone = R"([{"PedidoId":600,"KDSPedidoId":15,"Identificacao":"Balcão","ItensPedido":[
    {"KDSPedidoId":15,"KDSItemId":151,"Sequencia":1,"NovoProduto":1,"Status":0}]}])";

} // namespace

class TestExpoMerge : public QObject {
    Q_OBJECT

private slots:
    void stationsAsTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("stations");
        QTest::newRow("one") << "1" << QStringList {"1"};
        QTest::newRow("several") << "1,2,5" << QStringList {"1", "2", "5"};
        QTest::newRow("spaces and blanks") << " 1 , ,2,, " << QStringList {"1", "2"};
        QTest::newRow("repeated") << "2,1,2" << QStringList {"2", "1"};
        QTest::newRow("empty") << "" << QStringList {};
    }
    void stationsAsTyped()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, stations);
        QCOMPARE(expo::parseStations(typed), stations);
    }

    void stationNames()
    {
        const auto names = expo::parseStationNames(R"({"1":"Grill","2":7,"3":"  "})");
        QCOMPARE(expo::stationLabel("1", names), QString("Grill"));
        // Not text, or blank: the location's number.
        QCOMPARE(expo::stationLabel("2", names), QString("Local 2"));
        QCOMPARE(expo::stationLabel("3", names), QString("Local 3"));
        QVERIFY(expo::parseStationNames("[1,2]").empty());
        QVERIFY(expo::parseStationNames("{not json").empty());
    }

    // The cards made from the locations' replies (null: the location never answered).
    void cards_data()
    {
        // "-": a location that never answered.
        QTest::addColumn<QStringList>("replies");
        QTest::addColumn<QString>("cards");
        QTest::newRow("an order at one location shows as sent")
            << QStringList {kMesa5At1, "[]"} << "10[101@10#1 102@10#2]";
        QTest::newRow("shared by two locations: one card, lines under their labels")
            << QStringList {kMesa5At1, kMesa5At2}
            << "10*[Local 1>101@10#1 102@10#2 Local 2>201@20#3]";
        QTest::newRow("shared by three, beside one of its own")
            << QStringList {kMesa5At1, kMesa5At2, kMesa5At3, kAlone}
            << "10*[Local 1>101@10#1 102@10#2 Local 2>201@20#3 Local 3>301@30#4] 15[151@15#1]";
        QTest::newRow("a location that has not answered adds nothing")
            << QStringList {"-", kMesa5At2} << "20[201@20#1]";
        QTest::newRow("one location listing an order twice keeps both")
            << QStringList {R"([{"PedidoId":7,"KDSPedidoId":1,"ItensPedido":[]},{"PedidoId":7,"KDSPedidoId":2,"ItensPedido":[]}])"}
            << "1[] 2[]";
        QTest::newRow("PedidoId 0 is no sale: never merges")
            << QStringList {R"([{"PedidoId":0,"KDSPedidoId":1,"ItensPedido":[]}])", R"([{"PedidoId":0,"KDSPedidoId":2,"ItensPedido":[]}])"}
            << "1[] 2[]";
        QTest::newRow("a second round at one location is a card of its own")
            << QStringList {R"([{"PedidoId":7,"KDSPedidoId":10,"ItensPedido":[{"KDSItemId":101}]}])",
                   R"([{"PedidoId":7,"KDSPedidoId":20,"ItensPedido":[{"KDSItemId":201}]},{"PedidoId":7,"KDSPedidoId":25,"ItensPedido":[{"KDSItemId":251}]}])"}
            << "10*[Local 1>101@10#1 Local 2>201@20#2] 25[251@25#?]";
        QTest::newRow("orders without a PedidoId never merge")
            << QStringList {R"([{"KDSPedidoId":1,"ItensPedido":[]}])", R"([{"KDSPedidoId":2,"ItensPedido":[]}])"}
            << "1[] 2[]";
    }
    void cards()
    {
        QFETCH(QStringList, replies);
        QFETCH(QString, cards);
        std::vector<expo::StationOrders> stations;
        for (int i = 0; i < replies.size(); ++i) {
            const QByteArray text = replies[i].toUtf8();
            stations.push_back({QStringLiteral("Local %1").arg(i + 1), text == "-" ? nullptr : reply(text.constData()), true, {}});
        }
        expo::Merger merger;
        QCOMPARE(describe(merger.merge(stations)), cards);
    }

    void sharedCardHeaderAndRoutes()
    {
        expo::Merger merger;
        const auto merged = merger.merge({{"Local 1", reply(kMesa5At1), true, {}}, {"Grill", reply(kMesa5At2), true, {}}});
        const Pedidos& card = merged.pedidos->front();
        QCOMPARE(card.identificacao.value_or(QString()), QString("Mesa 5"));
        QCOMPARE(card.qtdItensPedido->toInt(), 3);
        // Each location's part starts a product line of its own.
        QVERIFY(card.itensPedido->at(2).novoProduto == Number(1));
        QCOMPARE(prontosText(card), QString("1/3 prontos"));

        // A tap on a line goes to its own location, under its own order.
        const expo::CardPart* part = merger.partOf(10, 201);
        QVERIFY(part);
        QCOMPARE(part->station, std::size_t(1));
        QCOMPARE(part->kdsPedidoId, 20);
        QVERIFY(!merger.partOf(10, 999));
        QVERIFY(!merger.partOf(99, 201));
        const expo::CardRoute* route = merger.route(10);
        QVERIFY(route);
        QCOMPARE(route->parts.size(), std::size_t(2));
        QCOMPARE(route->parts[0].notReady, 1);
        QCOMPARE(route->parts[1].notReady, 1);
        QCOMPARE(route->identificacao, QString("Mesa 5"));
    }

    // The card keeps the id it was first shown with while a part of it is open: the grid, the
    // selection and the keys follow it.
    void cardKeepsItsId()
    {
        expo::Merger merger;
        (void)merger.merge({{"Local 1", reply(kMesa5At1), true, {}}, {"Local 2", reply(kMesa5At2), true, {}},
            {"Local 3", reply(kMesa5At3), true, {}}});
        // Location 1 finished its part.
        const auto after = merger.merge({{"Local 1", reply("[]"), true, {}}, {"Local 2", reply(kMesa5At2), true, {}},
            {"Local 3", reply(kMesa5At3), true, {}}});
        QCOMPARE(describe(after), QString("10*[Local 2>201@20#1 Local 3>301@30#2]"));
        QVERIFY(merger.route(10));
        // Down to its last part it is still the shared card, saying which location is left.
        const auto last = merger.merge({{"Local 1", reply("[]"), true, {}}, {"Local 2", reply("[]"), true, {}},
            {"Local 3", reply(kMesa5At3), true, {}}});
        QCOMPARE(describe(last), QString("10*[Local 3>301@30#1]"));
        // Once done everywhere it is forgotten: the same PedidoId again alone is a plain order.
        (void)merger.merge({{"Local 1", reply("[]"), true, {}}});
        QCOMPARE(describe(merger.merge({{"Local 3", reply(kMesa5At3), true, {}}})), QString("30[301@30#1]"));
    }

    // A card is the sale: shown first by location 2, it keeps location 2's id when location 1 lists
    // it too (with a smaller id); a part stays on the card it joined; a location's next round of
    // the sale, after its first part is done, is a card of its own; an id another card holds
    // already keeps the order apart.
    void cardIsTheSale()
    {
        const char* at1 = R"([{"PedidoId":7,"KDSPedidoId":10,"ItensPedido":[{"KDSItemId":101}]}])";
        const char* at2 = R"([{"PedidoId":7,"KDSPedidoId":20,"ItensPedido":[{"KDSItemId":201}]}])";
        const char* round2at2 = R"([{"PedidoId":7,"KDSPedidoId":25,"ItensPedido":[{"KDSItemId":251}]}])";
        expo::Merger merger;
        QCOMPARE(describe(merger.merge({{"Local 1", reply("[]"), true, {}}, {"Local 2", reply(at2), true, {}}})),
            QString("20[201@20#?]"));
        QCOMPARE(describe(merger.merge({{"Local 1", reply(at1), true, {}}, {"Local 2", reply(at2), true, {}}})),
            QString("20*[Local 1>101@10#1 Local 2>201@20#2]"));
        QCOMPARE(merger.route(20)->parts.size(), std::size_t(2));
        QCOMPARE(merger.route(20)->parts.front().kdsPedidoId, std::int64_t(10));
        QVERIFY(!merger.route(10));
        // Location 2's first part is done; its second round comes.
        QCOMPARE(describe(merger.merge({{"Local 1", reply(at1), true, {}}, {"Local 2", reply(round2at2), true, {}}})),
            QString("20*[Local 1>101@10#1] 25[251@25#?]"));
        // Another location numbering its own orders lists a 20 too: its card takes a free id, and
        // its line still names the order it belongs to.
        const char* other20 = R"([{"PedidoId":9,"KDSPedidoId":20,"ItensPedido":[{"KDSItemId":901}]}])";
        QCOMPARE(describe(merger.merge({{"Local 1", reply(at1), true, {}}, {"Local 2", reply(round2at2), true, {}},
                     {"Local 3", reply(other20), true, {}}})),
            QString("-1[901@20#?] 20*[Local 1>101@10#1] 25[251@25#?]"));
        QCOMPARE(merger.route(-1)->parts.front().station, std::size_t(2));
    }

    void silentLocationIsMarked()
    {
        expo::Merger merger;
        const QDateTime at(QDate(2026, 12, 17), QTime(12, 41));
        const auto merged = merger.merge({{"Local 1", reply(kMesa5At1), true, {}}, {"Local 2", reply(kMesa5At2), false, at},
            {"Local 3", reply(kAlone), false, {}}});
        QCOMPARE(describe(merged),
            QString("10*[Local 1>101@10#1 102@10#2 Local 2 · sem resposta desde 12:41>201@20#3] "
                    "15[Local 3 · sem resposta desde --:-->151@15#1]"));
        const auto& lines = *merged.pedidos->front().itensPedido;
        QVERIFY(!lines[0].estacaoSemResposta);
        QVERIFY(lines[2].estacaoSemResposta);
        QVERIFY(merged.pedidos->back().itensPedido->front().estacaoSemResposta);
    }

    // The display marks while a part shrinks away: the card leaves only with its last part.
    void leavingMarks_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::addColumn<int>("card");
        const int saindo = static_cast<int>(home_rules::kMarcaSaindo);
        const int parada = static_cast<int>(home_rules::kMarcaParada);
        QTest::newRow("one part leaving") << saindo << 4 << 4;
        QTest::newRow("every part leaving") << saindo << saindo << saindo;
        QTest::newRow("one part held") << 3 << parada << parada;
        QTest::newRow("neither") << 3 << 4 << 3;
    }
    void leavingMarks()
    {
        QFETCH(int, first);
        QFETCH(int, second);
        QFETCH(int, card);
        auto a = std::make_shared<ResponseKorvelKdsPedidos>(*reply(kMesa5At1));
        auto b = std::make_shared<ResponseKorvelKdsPedidos>(*reply(kMesa5At2));
        a->pedidos->front().sequencia = Number(first);
        b->pedidos->front().sequencia = Number(second);
        expo::Merger merger;
        const auto merged = merger.merge({{"Local 1", a, true, {}}, {"Local 2", b, true, {}}});
        QCOMPARE(merged.pedidos->front().sequencia->toInt(), card);
    }

    void scoreboardSumsLocations()
    {
        expo::Merger merger;
        const auto merged = merger.merge({
            {"Local 1", reply("[]", R"([{"ProdutoId":1,"Descricao":"X-Burger","Qtd":2},{"ProdutoId":2,"Descricao":"Suco","Qtd":1}])"), true, {}},
            {"Local 2", reply("[]", R"([{"ProdutoId":1,"Descricao":"X-Burger","Qtd":3},{"ProdutoId":3,"Descricao":"Salada","Qtd":0.5}])"), true, {}},
            {"Local 3", reply("[]"), true, {}},
        });
        QVERIFY(merged.produtosPlacar);
        QStringList lines;
        for (const ProdutosPlacar& p : *merged.produtosPlacar)
            lines << *p.descricao + "=" + p.qtd->toText();
        QCOMPARE(lines.join(' '), QString("X-Burger=5 Suco=1 Salada=0.5"));
        // No location sent a scoreboard: none.
        QVERIFY(!merger.merge({{"Local 1", reply("[]"), true, {}}}).produtosPlacar);
    }

    // The scoreboard's lines are a product and its preparation, as one location's scoreboard shows
    // them: the same product prepared otherwise is a line of its own.
    void scoreboardByProductAndPreparation_data()
    {
        QTest::addColumn<QString>("atOne");
        QTest::addColumn<QString>("atTwo");
        QTest::addColumn<QString>("lines");
        QTest::newRow("one product, three preparations")
            << R"([{"ProdutoId":1,"Descricao":"X-Burger","ModoPreparo1":"SEM CEBOLA","Qtd":2}])"
            << R"([{"ProdutoId":1,"Descricao":"X-Burger","Qtd":3},{"ProdutoId":1,"Descricao":"X-Burger","ModoPreparo1":"BEM PASSADO","Qtd":1}])"
            << "X-Burger/SEM CEBOLA=2 X-Burger=3 X-Burger/BEM PASSADO=1";
        QTest::newRow("the same preparation at two locations sums")
            << R"([{"ProdutoId":1,"Descricao":"X-Burger","ModoPreparo1":"SEM CEBOLA","Qtd":2}])"
            << R"([{"ProdutoId":1,"Descricao":"X-Burger","ModoPreparo1":"SEM CEBOLA","Qtd":1}])"
            << "X-Burger/SEM CEBOLA=3";
        QTest::newRow("a further note makes another line")
            << R"([{"ProdutoId":1,"Descricao":"X-Burger","ModoPreparo1":"SEM CEBOLA","ModoPreparo2":"BACON","Qtd":1}])"
            << R"([{"ProdutoId":1,"Descricao":"X-Burger","ModoPreparo1":"SEM CEBOLA","Qtd":1}])"
            << "X-Burger/SEM CEBOLA; BACON=1 X-Burger/SEM CEBOLA=1";
        QTest::newRow("without a product id, by description")
            << R"([{"Descricao":"Pastel","Qtd":1},{"Descricao":"Coxinha","Qtd":2}])"
            << R"([{"Descricao":"Pastel","Qtd":2}])"
            << "Pastel=3 Coxinha=2";
    }
    void scoreboardByProductAndPreparation()
    {
        QFETCH(QString, atOne);
        QFETCH(QString, atTwo);
        QFETCH(QString, lines);
        expo::Merger merger;
        const QByteArray one = atOne.toUtf8();
        const QByteArray two = atTwo.toUtf8();
        const auto merged = merger.merge({{"Local 1", reply("[]", one.constData()), true, {}},
            {"Local 2", reply("[]", two.constData()), true, {}}});
        QVERIFY(merged.produtosPlacar);
        QStringList shown;
        for (const ProdutosPlacar& p : *merged.produtosPlacar) {
            const PlacarLinha linha = placarLinha(p);
            shown << linha.descricao + (linha.observacao ? "/" + *linha.observacao : QString()) + "=" + linha.qtd;
        }
        QCOMPARE(shown.join(' '), lines);
    }

    void cardTexts()
    {
        QCOMPARE(expo::notReadyWarning(1), QString("1 linha ainda em preparo — pressione de novo"));
        QCOMPARE(expo::notReadyWarning(2), QString("2 linhas ainda em preparo — pressione de novo"));
        // Only an expo card counts its lines.
        QCOMPARE(prontosText(reply(kMesa5At1)->pedidos->front()), QString());
    }
};

KDS_TEST_GUILESS_MAIN(TestExpoMerge)
} // namespace test_expo_merge
#include "test_expo_merge.moc"
