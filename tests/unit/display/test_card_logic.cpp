/*
 * Checks the rules behind an order card: its heading, the header colour by origin and waiting
 * time, the card's height and the grouping of items into product tiles. Orders are built from JSON
 * through Pedidos::fromJson, so a row can leave a key out as well as give it an odd value. The
 * colour tests give each key a colour of its own, so a wrong key shows as a wrong number. Times
 * are passed in as fixed moments, which keeps the results independent of the clock.
 */
#include "app/shared/components/card_kds_logic.h"
#include "app/shared/functions/config_color.h"

#include <QTest>

#include <nlohmann/json.hpp>

#include "support/test_main.h"

namespace test_card_logic {

namespace {
// Malformed JSON makes parse throw, so a typing error in a row's text shows up as an exception and
// not as an empty order.
Pedidos pedidoFrom(const char* json)
{
    return Pedidos::fromJson(nlohmann::json::parse(json));
}

// Every header colour key set to its own colour, so the chosen key can be read back from the colour.
PainelPedidos painelWithDistinctColours()
{
    PainelPedidos painel;
    painel.tempoAtraso = 30;
    // Longer than the 15 minutes of the item in pedidoAt1015. The late rows at 10:30:01 therefore
    // also show that the item's own preparation time is used before the panel's delay.
    painel.corFundoInformacoesPedidoMesa = "000001";
    painel.corFundoInformacoesPedidoMesaAtencao = "000002";
    painel.corFundoInformacoesPedidoMesaAtraso = "000003";
    painel.corFundoInformacoesPedidoAtId = "000004";
    painel.corFundoInformacoesPedidoAtIdAtencao = "000005";
    painel.corFundoInformacoesPedidoAtIdAtraso = "000006";
    painel.corFundoInformacoesPedidoEntrega = "000007";
    painel.corFundoInformacoesPedidoEntregaAtencao = "000008";
    painel.corFundoInformacoesPedidoEntregaAtraso = "000009";
    painel.corFundoInformacoesPedidoCheckOut = "00000A";
    painel.corFundoInformacoesPedidoCheckOutAtencao = "00000B";
    painel.corFundoInformacoesPedidoCheckOutAtraso = "00000C";
    return painel;
}

// An order of the origin with one item entered at 10:15:00, attention 5 minutes, late 15.
Pedidos pedidoAt1015(const QString& origem)
{
    Pedidos pedido = pedidoFrom(R"({"Origem": "M", "ItensPedido": [{"DataLancto": "20240315",
        "HorarioLancto": "101500", "TempoPreparoAtencao": 5, "TempoPreparo": 15}]})");
    // Replaces the "M" of the JSON, so the same item and times serve for all origins.
    pedido.origem = origem;
    return pedido;
}

// Takes HH:mm:ss on the day that the items were entered, 2024-03-15. A text in another form would
// give an invalid QDateTime.
QDateTime at(const char* time)
{
    return QDateTime::fromString(QStringLiteral("2024-03-15 ") + QLatin1String(time), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}
} // namespace

// The _data slots fill the tables for the slots of the same name. Slots without a table build
// their own order and run once.
class TestCardLogic final : public QObject {
    Q_OBJECT

private slots:
    // The first line is the origin's word and the identification. A sub-identification and a panel
    // ticket each add a line when there is one; an empty text or a ticket of 0 adds none, so no
    // blank lines appear.
    void identificacao_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("expected");
        QTest::newRow("table, one line") << R"({"Origem": "M", "Identificacao": "12", "SubIdentificacao": "", "SenhaPainel": 0})"
                                         << "Mesa 12";
        QTest::newRow("attendance, three lines")
            << R"({"Origem": "A", "Identificacao": "35", "SubIdentificacao": "Joana", "SenhaPainel": 102})"
            << "At.Id 35\nJoana\nPainel:102";
        QTest::newRow("delivery with sub-identification")
            << R"({"Origem": "E", "Identificacao": "7", "SubIdentificacao": "Rua A, 10", "SenhaPainel": 0})"
            << "Entrega 7\nRua A, 10";
        QTest::newRow("check-out with ticket only") << R"({"Origem": "C", "Identificacao": "3", "SubIdentificacao": "", "SenhaPainel": 9})"
                                                   << "Check-out 3\nPainel:9";
        QTest::newRow("other origin") << R"({"Origem": "X", "Identificacao": "1"})" << "Outro 1";
        // Codes are compared with their letter case, so "m" is not a table and gets the same word
        // as an unknown or absent origin.
        QTest::newRow("lower-case code is another origin") << R"({"Origem": "m", "Identificacao": "1"})" << "Outro 1";
        QTest::newRow("no origin") << R"({"Identificacao": "1"})" << "Outro 1";
        // The ticket is shown as the JSON wrote it, 4.0 and not 4. The test for zero goes by value
        // all the same, so 0.0 in the next row adds no line.
        QTest::newRow("ticket written as a real") << R"({"Origem": "M", "Identificacao": "1", "SenhaPainel": 4.0})"
                                                  << "Mesa 1\nPainel:4.0";
        QTest::newRow("ticket 0.0 is no ticket") << R"({"Origem": "M", "Identificacao": "1", "SenhaPainel": 0.0})" << "Mesa 1";
        // The space after the word stays even when no identification follows.
        QTest::newRow("nothing but the origin") << R"({"Origem": "M"})" << "Mesa ";
    }
    void identificacao()
    {
        QFETCH(QString, json);
        QFETCH(QString, expected);
        QCOMPARE(identificacaoText(pedidoFrom(json.toUtf8().constData())), expected);
    }

    void colourKey_data()
    {
        QTest::addColumn<QString>("origem");
        QTest::addColumn<int>("stage");
        QTest::addColumn<QString>("key");
        // After the origin come the keys expected at stages 0, 1 and 2. The order differs between
        // origins: M and C have Atencao before Atraso, while A and E have Atraso at stage 1 and
        // Atencao at stage 2. X has the plain table key at all three.
        const char* rows[][4] = {
            {"M", "CorFundoInformacoesPedidoMesa", "CorFundoInformacoesPedidoMesaAtencao", "CorFundoInformacoesPedidoMesaAtraso"},
            {"A", "CorFundoInformacoesPedidoAtId", "CorFundoInformacoesPedidoAtIdAtraso", "CorFundoInformacoesPedidoAtIdAtencao"},
            {"E", "CorFundoInformacoesPedidoEntrega", "CorFundoInformacoesPedidoEntregaAtraso",
                "CorFundoInformacoesPedidoEntregaAtencao"},
            {"C", "CorFundoInformacoesPedidoCheckOut", "CorFundoInformacoesPedidoCheckOutAtencao",
                "CorFundoInformacoesPedidoCheckOutAtraso"},
            {"X", "CorFundoInformacoesPedidoMesa", "CorFundoInformacoesPedidoMesa", "CorFundoInformacoesPedidoMesa"},
        };
        for (const auto& row : rows) {
            // Column 0 holds the origin, so a stage's key is one column further on: stage 2 reads
            // row[3].
            for (int stage = 0; stage < 3; ++stage)
                QTest::addRow("%s stage %d", row[0], stage) << QString(row[0]) << stage << QString(row[stage + 1]);
        }
    }
    void colourKey()
    {
        QFETCH(QString, origem);
        QFETCH(int, stage);
        QFETCH(QString, key);
        // The cast relies on the enum's values 0, 1 and 2 standing for within time, attention and
        // late, in that order.
        QCOMPARE(QString(corFundoKey(origem, static_cast<WaitingStage>(stage)).name), key);
    }

    // The whole chain: first item's times, stage, key and colour, per origin and moment.
    void headerColour_data()
    {
        QTest::addColumn<QString>("origem");
        QTest::addColumn<QString>("now");
        QTest::addColumn<uint>("expected");
        // The item was entered at 10:15:00 with attention after 5 minutes. 10:20:00 is exactly at
        // the limit and still within time; one second more makes it attention.
        QTest::newRow("M within time") << "M" << "10:20:00" << 0xFF000001u;
        QTest::newRow("M attention") << "M" << "10:20:01" << 0xFF000002u;
        // The 15 minutes also count from 10:15:00, not from the start of attention, so the card is
        // late from 10:30:01 and not only after 10:35.
        QTest::newRow("M late") << "M" << "10:30:01" << 0xFF000003u;
        // 000006 is the colour given to the AtIdAtraso key in painelWithDistinctColours, in line
        // with the key order for A in colourKey_data.
        QTest::newRow("A attention reads AtIdAtraso") << "A" << "10:20:01" << 0xFF000006u;
        QTest::newRow("A late reads AtIdAtencao") << "A" << "10:30:01" << 0xFF000005u;
        QTest::newRow("E attention reads EntregaAtraso") << "E" << "10:20:01" << 0xFF000009u;
        QTest::newRow("E late reads EntregaAtencao") << "E" << "10:30:01" << 0xFF000008u;
        QTest::newRow("C late") << "C" << "10:30:01" << 0xFF00000Cu;
        // An hour and a quarter after entry, the unknown origin still has the colour of a table
        // within time.
        QTest::newRow("X late is still the table colour") << "X" << "11:30:00" << 0xFF000001u;
    }
    void headerColour()
    {
        QFETCH(QString, origem);
        QFETCH(QString, now);
        QFETCH(uint, expected);
        // The expected numbers are the six hex digits of the setting behind an opaque alpha of FF,
        // so "000001" becomes 0xFF000001.
        QCOMPARE(uint(corFundo(pedidoAt1015(origem), painelWithDistinctColours(), at(now.toLatin1().constData()))), expected);
    }

    // Each row takes away one thing that the calculation needs: the item, its date, a full
    // six-digit time or one of the limits. The result must then be the calm stage, not an error or
    // a late card.
    void stageCannotBeWorkedOut_data()
    {
        QTest::addColumn<QString>("json");
        QTest::newRow("no items") << R"({"Origem": "M", "ItensPedido": []})";
        QTest::newRow("no item list") << R"({"Origem": "M"})";
        QTest::newRow("no date") << R"({"Origem": "M", "ItensPedido": [{"HorarioLancto": "101500", "TempoPreparoAtencao": 5, "TempoPreparo": 15}]})";
        QTest::newRow("short time") << R"({"Origem": "M", "ItensPedido": [{"DataLancto": "20240315", "HorarioLancto": "1015", "TempoPreparoAtencao": 5, "TempoPreparo": 15}]})";
        QTest::newRow("no attention") << R"({"Origem": "M", "ItensPedido": [{"DataLancto": "20240315", "HorarioLancto": "101500", "TempoPreparo": 15}]})";
        QTest::newRow("no preparation time") << R"({"Origem": "M", "ItensPedido": [{"DataLancto": "20240315", "HorarioLancto": "101500", "TempoPreparoAtencao": 5}]})";
        QTest::newRow("preparation 0, panel without delay") << R"({"Origem": "M", "ItensPedido": [{"DataLancto": "20240315", "HorarioLancto": "101500", "TempoPreparoAtencao": 5, "TempoPreparo": 0}]})";
    }
    void stageCannotBeWorkedOut()
    {
        QFETCH(QString, json);
        PainelPedidos painel = painelWithDistinctColours();
        // The helper sets a delay of 30. Without this reset the row with preparation 0 would not
        // be a panel without delay.
        painel.tempoAtraso.reset();
        const Pedidos pedido = pedidoFrom(json.toUtf8().constData());
        // Hours after the launch, so any computed stage would be late.
        QCOMPARE(waitingStageOf(pedido, painel, at("18:00:00")), WaitingStage::WithinTime);
        // The colour must follow the same way out: the table's plain colour, 000001.
        QCOMPARE(uint(corFundo(pedido, painel, at("18:00:00"))), 0xFF000001u);
    }

    // 5.9 counts as 5, so 5 minutes and 1 second is already attention; rounded to 6 it would still
    // be within time. Likewise 15.9 counts as 15, which makes 10:30:01 late.
    void realThresholdsAreCutTowardsZero()
    {
        const Pedidos pedido = pedidoFrom(R"({"Origem": "M", "ItensPedido": [{"DataLancto": "20240315",
            "HorarioLancto": "101500", "TempoPreparoAtencao": 5.9, "TempoPreparo": 15.9}]})");
        const PainelPedidos painel = painelWithDistinctColours();
        QCOMPARE(waitingStageOf(pedido, painel, at("10:20:01")), WaitingStage::Attention);
        QCOMPARE(waitingStageOf(pedido, painel, at("10:30:01")), WaitingStage::Late);
    }

    // The fallback covers both a key that is absent and one whose text is no hex colour. The
    // moment has to be late, because the Atraso key is the one changed here and a table reads it
    // only at that stage.
    void missingColourKeyFallsBack()
    {
        PainelPedidos painel = painelWithDistinctColours();
        painel.corFundoInformacoesPedidoMesaAtraso.reset();
        QCOMPARE(uint(corFundo(pedidoAt1015("M"), painel, at("10:30:01"))), uint(kFallbackConfigColor));
        painel.corFundoInformacoesPedidoMesaAtraso = "zz0000";
        QCOMPARE(uint(corFundo(pedidoAt1015("M"), painel, at("10:30:01"))), uint(kFallbackConfigColor));
    }

    // The one card-height rule, used by the grid's cells and by the card alike.
    void height_data()
    {
        QTest::addColumn<double>("window");
        QTest::addColumn<bool>("present");
        QTest::addColumn<qint64>("rows");
        QTest::addColumn<double>("expected");
        // The height is the window divided by the rows, less 1.5 percent of the window: 1000 / 2 -
        // 15 = 485, and 900 / 3 - 13.5 = 286.5.
        QTest::newRow("2 rows in 1000") << 1000.0 << true << qint64(2) << 485.0;
        QTest::newRow("3 rows in 900") << 900.0 << true << qint64(3) << 286.5;
        QTest::newRow("3 rows in 800") << 800.0 << true << qint64(3) << 800.0 / 3 - 12;
        QTest::newRow("1 row in 800") << 800.0 << true << qint64(1) << 788.0;
        // Absent, zero and negative counts all fall back to two rows, which also avoids a division
        // by zero.
        QTest::newRow("absent rows: two") << 1000.0 << false << qint64(0) << 485.0;
        QTest::newRow("zero rows: two") << 1000.0 << true << qint64(0) << 485.0;
        QTest::newRow("negative rows: two") << 1000.0 << true << qint64(-1) << 485.0;
        QTest::newRow("no window yet") << 0.0 << true << qint64(2) << 0.0;
        // 800 / 100 - 12 would be -4, so the result is held at 0.
        QTest::newRow("so many rows nothing is left") << 800.0 << true << qint64(100) << 0.0;
        // 10000 / 65 is about 153.8, which leaves some 3.8 after the 150. The count is used as it
        // is, with no upper limit at 64.
        QTest::newRow("past 64 rows the count still divides") << 10000.0 << true << qint64(65) << 10000.0 / 65 - 150;
    }
    void height()
    {
        QFETCH(double, window);
        QFETCH(bool, present);
        QFETCH(qint64, rows);
        QFETCH(double, expected);
        // An absent count and a count of 0 are different inputs, which is why the table has a
        // present column beside rows.
        const std::optional<std::int64_t> qtdLinhas = present ? std::optional<std::int64_t>(rows) : std::nullopt;
        QCOMPARE(cardHeight(window, qtdLinhas), expected);
    }

    // Each row: the items' NovoProduto and Sequencia, and the tiles as "index:first+further,...".
    void grouping_data()
    {
        QTest::addColumn<QString>("novo");
        QTest::addColumn<QString>("sequencia");
        QTest::addColumn<QString>("expected");
        // Items 1 and 4 start products. Items 2 and 3 join the first and item 5 the second, and
        // the tiles are numbered from 0.
        QTest::newRow("1,0,0,1,0 gives two tiles") << "1,0,0,1,0" << "1,2,3,4,5" << "0:1+2+3,1:4+5";
        QTest::newRow("every item its own product") << "1,1,1" << "1,2,3" << "0:1,1:2,2:3";
        QTest::newRow("items before the first new product are hidden") << "0,1,0" << "1,2,3" << "0:2+3";
        QTest::newRow("no new product, no tiles") << "0,0" << "1,2" << "";
        QTest::newRow("no items") << "" << "" << "";
        QTest::newRow("sequence as reals") << "1,0,1" << "1.0,2.0,3.0" << "0:1+2,1:3";
        // The second product starts at place 2, but no item has sequence 2 or 3, so it gets no
        // tile. Items with sequences 7 and 8 appear nowhere.
        QTest::newRow("group without a matching sequence is left out") << "1,1,0" << "1,7,8" << "0:1";
        QTest::newRow("items without sequence are not placed") << "1,0,1" << "1,-,3" << "0:1,1:3";
        // The flags in list order give places 1 and 2 to the first tile and place 3 to the second,
        // and the sequence says which item fills a place. Sequence 2 belongs to the third item, so
        // the first tile is 1+3 and the second is item 2.
        QTest::newRow("groups go by sequence, not by position") << "1,0,1" << "1,3,2" << "0:1+3,1:2";
        QTest::newRow("absent NovoProduto is not new") << "1,-,1" << "1,2,3" << "0:1+2,1:3";
    }
    void grouping()
    {
        QFETCH(QString, novo);
        QFETCH(QString, sequencia);
        QFETCH(QString, expected);
        // Splitting an empty text gives one empty element, not none, so the row without items
        // needs its own case.
        const QStringList novos = novo.isEmpty() ? QStringList() : novo.split(u',');
        const QStringList sequencias = sequencia.isEmpty() ? QStringList() : sequencia.split(u',');
        // The loop indexes both lists with one counter, so a row with uneven columns must stop
        // here.
        QCOMPARE(novos.size(), sequencias.size());
        nlohmann::json itens = nlohmann::json::array();
        for (int k = 0; k < novos.size(); ++k) {
            nlohmann::json item = {{"KDSItemId", 100 + k + 1}, {"Descricao", "item"}};
            // A "-" leaves the key out of the item altogether, so the row tests an absent value
            // and not a null or a zero.
            if (novos[k] != u"-")
                item["NovoProduto"] = novos[k].toInt();
            // Parsed as JSON so that "1.0" stays a real and "1" an integer; toInt would lose that
            // difference.
            if (sequencias[k] != u"-")
                item["Sequencia"] = nlohmann::json::parse(sequencias[k].toStdString());
            itens.push_back(item);
        }
        const Pedidos pedido = Pedidos::fromJson({{"ItensPedido", itens}});

        QStringList tiles;
        for (const ProdutoDoCard& line : listProdutos(*pedido.itensPedido)) {
            // Items are named by their list position (KDSItemId − 100).
            QString tile = QString::number(line.index) + u':' + QString::number(line.produto.kdsItemId->toInt() - 100);
            // A product with no further items has no list at all, and value_or turns that into an
            // empty one. The loop keeps the temporary vector alive.
            for (const ItensPedido& further : line.produto.itensPedido.value_or(std::vector<ItensPedido>()))
                tile += u'+' + QString::number(further.kdsItemId->toInt() - 100);
            tiles << tile;
        }
        QCOMPARE(tiles.join(u','), expected);
    }

    void productKeepsTheItemsValues()
    {
        const Pedidos pedido = pedidoFrom(R"({"ItensPedido": [
            {"KDSItemId": 7, "Sequencia": 1, "NovoProduto": 1, "Descricao": "Pizza", "Qtd": 0.5, "Status": 1,
             "ModoPreparo2": "Sem cebola", "Cancelado": 0, "DadosAlterados": 1, "TempoLancto": "00:05"}]})");
        const auto lines = listProdutos(*pedido.itensPedido);
        QCOMPARE(lines.size(), std::size_t(1));
        const Produto& produto = lines.front().produto;
        // The product must carry all of the item's values except NovoProduto. Comparing the dumped
        // text is stricter than comparing JSON values, where 1 and 1.0 are equal.
        QCOMPARE(produto.toJson().dump(), [&] {
            auto item = pedido.itensPedido->front().toJson();
            item.erase("NovoProduto");
            return item.dump();
        }());
        // With nothing grouped under it the list is absent, not empty.
        QVERIFY(!produto.itensPedido);
    }
};

KDS_TEST_APPLESS_MAIN(TestCardLogic)
} // namespace test_card_logic
#include "test_card_logic.moc"
