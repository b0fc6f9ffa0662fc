/*
 * Builds orders from JSON, shows them in a CardKds and reads the resulting items back to check how
 * product lines look and how they answer taps. Each test makes its own Fixture, and most set a
 * panel configuration through appBloc and get their line from showLine, which waits until the list
 * has laid it out. Tests that expect a request connect first, queue a canned reply before the tap,
 * then compare the recorded request and the line's busy state. A silent reply keeps a change open
 * until answerSilent ends it, so the state in between can be checked.
 */
#include "display_fixture.h"

#include "app/modules/home/domain/entities/produto.h"
#include "app/modules/home/domain/entities/pedidos.h"
#include "support/test_support.h"

#include <QFont>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlIncubator>
#include <QQuickItem>
#include <QTest>

#include <memory>

#include "support/test_main.h"

namespace test_produto_tile {

using displaytest::Fixture;
using testsupport::CannedReply;

namespace {
// Parsing throws on malformed text, so a slip in a test's JSON ends that test instead of passing
// as an empty panel.
PainelPedidos painel(const char* json)
{
    return PainelPedidos::fromJson(nlohmann::json::parse(json));
}

// A card whose list is 450 wide (the card's 6 px margin on each side) and tall enough for the lines.
const QString kCard = QStringLiteral("CardKds { width: 462; height: 780 }");

// An order whose product line at position `index` is `produto` (the lines before it are plain ones),
// its further lines ("ItensPedido") following it as the back office sends them.
Pedidos orderWith(nlohmann::json produto, int index, int pedidoId)
{
    nlohmann::json items = nlohmann::json::array();
    int sequencia = 1;
    // Ids from 900 up stay apart from the ids the tests look up, so a search by item id cannot hit
    // one of these lines.
    for (int i = 0; i < index; ++i)
        items.push_back({{"KDSItemId", 900 + i}, {"Sequencia", sequencia++}, {"NovoProduto", 1}, {"Qtd", 1}, {"Descricao", "Antes"}});
    // The order's list is flat: nested lines are taken out of the product here and appended after
    // it as rows of their own. `produto` is a copy, so erasing the key leaves the caller's JSON as
    // it was.
    nlohmann::json further = produto.contains("ItensPedido") ? produto["ItensPedido"] : nlohmann::json::array();
    produto.erase("ItensPedido");
    produto["Sequencia"] = sequencia++;
    produto["NovoProduto"] = 1;
    items.push_back(produto);
    for (nlohmann::json item : further) {
        item["Sequencia"] = sequencia++;
        // With the nesting gone, NovoProduto 0 and the place right after the product are what tie
        // a further line to it.
        item["NovoProduto"] = 0;
        items.push_back(item);
    }
    // The count covers the whole flat list: index 1 and a product with two further lines give 4.
    return Pedidos::fromJson({{"KDSPedidoId", pedidoId}, {"Origem", "M"}, {"Identificacao", "1"},
        {"QtdItensPedido", int(items.size())}, {"ItensPedido", items}});
}

// The card line of `produto` (found by its item id) in a card of an order holding it at `index`.
QQuickItem* showLine(Fixture& fixture, const QByteArray& produto, int index, int pedidoId)
{
    // Returns null when the card cannot be made or the line does not get a height in time, so
    // callers verify the result before using it.
    const nlohmann::json json = nlohmann::json::parse(produto.toStdString());
    QQuickItem* card = fixture.harness.create(kCard, {{"pedido", QVariant::fromValue(orderWith(json, index, pedidoId))}});
    if (!card)
        return nullptr;
    // A product without an id gives an empty suffix, and the search is then for the bare name
    // "produtoTile_". lineWithoutItemIdSendsNothing finds its line that way.
    const QString id = json.contains("KDSItemId") ? QString::number(json["KDSItemId"].get<int>()) : QString();
    QQuickItem* line = nullptr;
    // The list makes and lays out its rows after the card exists, so both the item and its height
    // are polled. A line found with height 0 would give meaningless positions and nothing to tap.
    const bool shown = QTest::qWaitFor([&] { return (line = fixture.harness.find("produtoTile_" + id)) && line->height() > 0; });
    // On a timeout `line` may still point to an item without height, so the outcome of the wait
    // decides and not the pointer.
    return shown ? line : nullptr;
}

QQuickItem* part(QQuickItem* tile, const char* name) { return testsupport::findItem(tile, QString::fromLatin1(name)); }
// The item's own origin is mapped into `frame`, so the result does not depend on how many items
// lie between the two.
qreal xIn(QQuickItem* item, QQuickItem* frame) { return item->mapToItem(frame, QPointF(0, 0)).x(); }
qreal yIn(QQuickItem* item, QQuickItem* frame) { return item->mapToItem(frame, QPointF(0, 0)).y(); }
// These getters read QML properties by name. A name the item lacks gives an invalid QVariant,
// which turns into a default colour, font or empty string rather than an error.
QColor colorOf(QQuickItem* item) { return item->property("color").value<QColor>(); }
QFont fontOf(QQuickItem* item) { return item->property("font").value<QFont>(); }
QString textOf(QQuickItem* item) { return item->property("text").toString(); }
} // namespace

// The product lines of a card as a cook sees them: each line (a product line or one of its further
// lines) is a row of the card's list, found by its item id, with its quantity, description and notes.
class TestProdutoTile final : public QObject {
    Q_OBJECT

private slots:
    void mainLine_data()
    {
        // Row values are matched to the columns by position. A bare literal enters a row as a
        // QString, so the JSON has to be wrapped in QByteArray to fit its column.
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("qtd");
        QTest::addColumn<QString>("descricao");
        QTest::addColumn<QColor>("color");
        QTest::addColumn<bool>("underline");
        QTest::addColumn<bool>("strikeOut");
        QTest::addColumn<QString>("notas"); // "-": no notes row
        QTest::addColumn<QColor>("background");

        // The value is ARGB: black with alpha 0xDD. fromRgba keeps that alpha, while the QColor
        // constructor taking a QRgb would drop it and make the colour opaque.
        const QColor plain = QColor::fromRgba(0xDD000000);
        const QColor white(Qt::white);
        const QColor grey(0xEE, 0xEE, 0xEE);
        // Status 1 underlines the description, and a quantity of 0.5 is written as 1/2. The
        // background follows the line's position: indexes 0 and 2 are white, 1 and 3 grey.
        QTest::newRow("half pizza in preparation")
            << QByteArray(R"({"KDSItemId": 1, "Qtd": 0.5, "Descricao": "Pizza", "Status": 1})") << 0 << "1/2x - " << "Pizza"
            << plain << true << false << "-" << white;
        // Status 2 strikes the text through in place of the underline, and the notes follow the
        // description in this.
        QTest::newRow("ready, with notes struck through too")
            << QByteArray(R"({"KDSItemId": 1, "Qtd": 2, "Descricao": "Suco", "Status": 2, "ModoPreparo1": "Sem gelo"})") << 1
            << "2x - " << "Suco" << plain << false << true << "Sem gelo" << grey;
        // Both flags are set here, and the cancelled one decides the colour and the prefix.
        QTest::newRow("cancelled and changed: red, Cancelado")
            << QByteArray(R"({"KDSItemId": 1, "Qtd": 1, "Descricao": "Coxinha", "Cancelado": 1, "DadosAlterados": 1})") << 2
            << "1x - " << "Cancelado: Coxinha" << QColor(0xF4, 0x43, 0x36) << false << false << "-" << white;
        QTest::newRow("changed: blue, Alterado")
            << QByteArray(R"({"KDSItemId": 1, "Qtd": 1, "Descricao": "Coxinha", "DadosAlterados": 1})") << 3 << "1x - "
            << "Alterado: Coxinha" << QColor(0x21, 0x96, 0xF3) << false << false << "-" << grey;
        // An empty first note still takes its place in the joined text, so "" and "Sem cebola"
        // become a line break followed by "Sem cebola".
        QTest::newRow("notes start with a line break")
            << QByteArray(R"({"KDSItemId": 1, "Qtd": 1, "Descricao": "Burguer", "ModoPreparo1": "", "ModoPreparo2": "Sem cebola"})")
            << 0 << "1x - " << "Burguer" << plain << false << false << "\nSem cebola" << white;
        // Joined as in the case before, these notes would be line breaks alone, which would take
        // up room without showing a word.
        QTest::newRow("five empty notes give no notes row")
            << QByteArray(R"({"KDSItemId": 1, "Qtd": 1, "Descricao": "Burguer", "ModoPreparo1": "", "ModoPreparo2": "",
                "ModoPreparo3": "", "ModoPreparo4": "", "ModoPreparo5": ""})")
            << 0 << "1x - " << "Burguer" << plain << false << false << "-" << white;
        QTest::newRow("server text is drawn as it is")
            << QByteArray(R"({"KDSItemId": 1, "Qtd": 1, "Descricao": "<b>Bold</b> & co"})") << 0 << "1x - " << "<b>Bold</b> & co"
            << plain << false << false << "-" << white;
    }
    void mainLine()
    {
        QFETCH(QByteArray, json);
        QFETCH(int, index);
        QFETCH(QString, qtd);
        QFETCH(QString, descricao);
        QFETCH(QColor, color);
        QFETCH(bool, underline);
        QFETCH(bool, strikeOut);
        QFETCH(QString, notas);
        QFETCH(QColor, background);

        Fixture fixture;
        // The four values differ from each other and from the fallbacks, so a field that is
        // ignored or mixed up with another changes a measured number below.
        Fixture::appBloc().changePainelPedidos1(painel(R"({"EspacamentoEntreLinhasItensPedido": 5, "TamFonteQtdProduto": 17,
            "TamFonteProdutoDescricao": 21, "TamFonteObservacao": 13})"));
        QQuickItem* tile = showLine(fixture, json, index, 9);
        QVERIFY(tile);

        QQuickItem* qtdText = part(tile, "produtoQtd");
        QQuickItem* descricaoText = part(tile, "produtoDescricao");
        QCOMPARE(textOf(qtdText), qtd);
        QCOMPARE(textOf(descricaoText), descricao);
        QCOMPARE(colorOf(qtdText), color);
        QCOMPARE(colorOf(descricaoText), color);
        for (QQuickItem* text : {qtdText, descricaoText}) {
            QCOMPARE(fontOf(text).weight(), QFont::Bold);
            QCOMPARE(text->property("textFormat").toInt(), int(Qt::PlainText));
        }
        QCOMPARE(fontOf(qtdText).pixelSize(), 17);
        QCOMPARE(fontOf(descricaoText).pixelSize(), 21);
        QCOMPARE(fontOf(descricaoText).underline(), underline);
        QCOMPARE(fontOf(descricaoText).strikeOut(), strikeOut);
        // Quantity in one ninth of the width, after the inset; a quantity too wide for it ("1/2x - ")
        // widens its column instead of wrapping, and the description moves along.
        const qreal ninth = 440.0 / 9;
        // The list is 450 wide and the inset takes 5 on each side, which leaves 440 and makes a
        // ninth about 48.9.
        const qreal column = qtdText->width();
        QCOMPARE(qtdText->property("lineCount").toInt(), 1);
        QVERIFY(qtdText->property("contentWidth").toReal() <= column);
        // The 8 px are room the column needs beyond the text. A quantity 30 wide keeps the column
        // at 48.9, while one 45 wide must already have widened it, although 45 is less than a
        // ninth.
        if (qtdText->property("implicitWidth").toReal() < ninth - 8)
            QCOMPARE(column, ninth);
        else
            QVERIFY(column > ninth);
        // Under the 2 px band that parts it from the line before, when there is one.
        const qreal gap = index > 0 ? 2 : 0;
        // The configured spacing of 5 is the inset on the left and at the top. At index 0 the
        // description starts at y 5, and at index 1 the band moves it to 7.
        QCOMPARE(descricaoText->mapToItem(tile, QPointF(0, 0)), QPointF(5 + column, 5 + gap));

        // Made only for a line that has notes.
        const QQuickItem* shownNotes = testsupport::linePart(tile, "produtoNotas");
        // A notes item that was not made and one that is hidden both count as no notes. The null
        // check has to come first.
        QCOMPARE(shownNotes && shownNotes->isVisible(), notas != u"-");
        if (notas != u"-") {
            QQuickItem* notasText = testsupport::linePart(tile, "produtoNotas");
            QCOMPARE(textOf(notasText), notas);
            QCOMPARE(fontOf(notasText).pixelSize(), 13);
            // Notes keep the regular weight beside the bold description but share its underline
            // and strike-through, which come from the item's status.
            QCOMPARE(fontOf(notasText).weight(), QFont::Normal);
            QCOMPARE(fontOf(notasText).underline(), underline);
            QCOMPARE(fontOf(notasText).strikeOut(), strikeOut);
            // Notes start at the description's column, so they move along when a wide quantity
            // widens its own.
            QCOMPARE(notasText->mapToItem(tile, QPointF(0, 0)).x(), 5 + column);
            // Right under the description, inside the line.
            const qreal notasTop = notasText->mapToItem(tile, QPointF(0, 0)).y();
            // The half pixel allows for rounding in the layout, here and in the check of the
            // bottom edge.
            QVERIFY(notasTop >= 5 + gap + descricaoText->height() - 0.5);
            QVERIFY(notasTop + notasText->height() <= tile->height() + 0.5);
        }
        QCOMPARE(testsupport::lineBackground(tile), background);
        QCOMPARE(tile->objectName(), QString("produtoTile_1"));
    }

    void furtherLinesAreTilesOfTheirOwn_data()
    {
        QTest::addColumn<QByteArray>("exibir"); // ExibirQtdUmProdutoNovo, empty for absent
        QTest::addColumn<bool>("qtdOneVisible");
        // The empty value leaves the key out of the configuration, so an absent setting and "N"
        // are both expected to hide the quantity.
        QTest::newRow("quantity 1 hidden") << QByteArray() << false;
        QTest::newRow("quantity 1 hidden unless S") << QByteArray("N") << false;
        QTest::newRow("quantity 1 shown with S") << QByteArray("S") << true;
    }
    void furtherLinesAreTilesOfTheirOwn()
    {
        QFETCH(QByteArray, exibir);
        QFETCH(bool, qtdOneVisible);
        Fixture fixture;
        nlohmann::json config = {{"EspacamentoEntreLinhasItensPedido", 5}};
        if (!exibir.isEmpty())
            config["ExibirQtdUmProdutoNovo"] = exibir.toStdString();
        Fixture::appBloc().changePainelPedidos1(PainelPedidos::fromJson(config));
        // At index 1 the product is the order's second line, which makes it grey. Its further
        // lines follow with Sequencia 3 and 4.
        QQuickItem* tile = showLine(fixture, R"({"KDSItemId": 10, "Qtd": 1, "Descricao": "Pizza meio a meio",
            "ItensPedido": [{"KDSItemId": 11, "Qtd": 1, "Descricao": "Calabresa"},
                            {"KDSItemId": 12, "Qtd": 0.5, "Descricao": "Mussarela", "Status": 2}]})", 1, 9);
        QVERIFY(tile);

        QQuickItem* first = nullptr;
        QQuickItem* second = nullptr;
        // The pointers are set inside the polled condition. The second search runs once the first
        // line is found, so both are set when the wait succeeds.
        QTRY_VERIFY((first = fixture.harness.find("produtoTile_11")) && (second = fixture.harness.find("produtoTile_12")));
        // Both below the product's own line, in order; their texts inside the product's inset, the
        // descriptions aligned with the product's.
        QVERIFY(yIn(first, tile) > yIn(part(tile, "produtoDescricao"), tile));
        QVERIFY(yIn(second, tile) > yIn(first, tile));
        QCOMPARE(xIn(part(first, "produtoQtd"), tile), 5.0);
        QCOMPARE(xIn(part(first, "produtoDescricao"), tile), xIn(part(tile, "produtoDescricao"), tile));
        QCOMPARE(first->width(), tile->width());

        const QColor grey(0xEE, 0xEE, 0xEE);
        // Further lines keep their product's shade. If they alternated as product lines do, one of
        // these two would be white.
        QCOMPARE(testsupport::lineBackground(first), grey);
        QCOMPARE(testsupport::lineBackground(second), grey);
        // No inset of their own above them, regular weight.
        const QPointF mainText = part(tile, "produtoDescricao")->mapToItem(tile, QPointF(0, 0));
        // The expected x was measured in the product's tile but is used in the further line's own
        // frame. That works because both tiles start at the same left edge.
        QCOMPARE(part(first, "produtoDescricao")->mapToItem(first, QPointF(0, 0)), QPointF(mainText.x(), 0));
        QCOMPARE(fontOf(part(first, "produtoDescricao")).weight(), QFont::Normal);
        QCOMPARE(fontOf(part(second, "produtoQtd")).weight(), QFont::Normal);

        // A hidden quantity is drawn fully transparent, with its text still "1x - ". The item
        // stays in place, and the descriptions stay aligned whether it shows or not.
        QCOMPARE(colorOf(part(first, "produtoQtd")).alpha(), qtdOneVisible ? 0xDD : 0);
        QCOMPARE(textOf(part(first, "produtoQtd")), QString("1x - "));
        // The rule concerns a quantity of exactly 1, so the half portion shows in all three rows.
        QCOMPARE(colorOf(part(second, "produtoQtd")).alpha(), 0xDD);
        QCOMPARE(textOf(part(second, "produtoQtd")), QString("1/2x - "));
        QVERIFY(fontOf(part(second, "produtoDescricao")).strikeOut());
        // The main line always shows its quantity, 1 included.
        QCOMPARE(colorOf(part(tile, "produtoQtd")).alpha(), 0xDD);
    }

    // A tap sends the line's item, the status the rule picks and the order, one change at a time.
    void tapSendsTheNextStatus_data()
    {
        // The text is parsed as JSON before it goes into the item, so "0" becomes the number 0 and
        // not a string.
        QTest::addColumn<QByteArray>("status"); // item's Status JSON, empty for absent
        QTest::addColumn<QByteArray>("usarComPreparo");
        QTest::addColumn<int>("sent");
        // With the in-preparation step the status goes from 0 to 1, then 2. Without it, 0 goes
        // straight to 2. From 2 a tap leads back to 0.
        QTest::newRow("waiting with the in-preparation step") << QByteArray("0") << QByteArray("S") << 1;
        QTest::newRow("waiting straight to ready") << QByteArray("0") << QByteArray("N") << 2;
        QTest::newRow("no status counts as waiting") << QByteArray() << QByteArray("S") << 1;
        QTest::newRow("in preparation to ready") << QByteArray("1") << QByteArray("S") << 2;
        QTest::newRow("ready back to waiting") << QByteArray("2") << QByteArray("N") << 0;
    }
    void tapSendsTheNextStatus()
    {
        QFETCH(QByteArray, status);
        QFETCH(QByteArray, usarComPreparo);
        QFETCH(int, sent);
        Fixture fixture;
        QVERIFY(fixture.connect());
        Fixture::appBloc().changePainelPedidos1(PainelPedidos::fromJson({{"UsarComPreparo", usarComPreparo.toStdString()}}));
        nlohmann::json json = {{"KDSItemId", 21}, {"Qtd", 1}, {"Descricao", "Pastel"}};
        if (!status.isEmpty())
            json["Status"] = nlohmann::json::parse(status.toStdString());
        QQuickItem* tile = showLine(fixture, QByteArray::fromStdString(json.dump()), 0, 77);
        QVERIFY(tile);
        // Queued before the tap so that it is there when the request comes in. Without an answer
        // the change stays open, which gives the second tap below a running change to meet.
        fixture.server.enqueue(CannedReply::silence());

        fixture.harness.tap(tile);
        // Checked with no wait: the line must be busy as soon as the tap has been handled, or a
        // quick second tap could send another request.
        QVERIFY(testsupport::lineBusy(tile));
        QTRY_COMPARE(fixture.server.requests().size(), 1);
        QCOMPARE(fixture.server.requests().first().target, QByteArray("/datasnap/rest/TServerMethods/KorvelKDSAlterarStatusPreparoItemPedido"));
        QCOMPARE(fixture.server.requests().at(0).body, displaytest::statusBody(21, sent));

        // A second tap while the change runs does nothing.
        fixture.harness.tap(tile);
        fixture.server.answerSilent(CannedReply::json(displaytest::acceptedStatus(21, sent)));
        QTRY_VERIFY(!testsupport::lineBusy(tile));
        // Counted after the change has ended, so a request sent by the second tap in the meantime
        // would make this 2.
        QCOMPARE(fixture.server.requests().size(), 1);
    }

    void refusedChangeLeavesTheLineAndFreesTheTile()
    {
        Fixture fixture;
        QVERIFY(fixture.connect());
        QQuickItem* tile = showLine(fixture, R"({"KDSItemId": 21, "Qtd": 1, "Descricao": "Pastel", "Status": 1})", 0, 77);
        QVERIFY(tile);
        fixture.server.enqueue(CannedReply::json(displaytest::refused()));
        fixture.harness.tap(tile);
        // Waiting for the request first ties the idle state checked next to the refusal, and not
        // to the time before the change began.
        QTRY_COMPARE(fixture.server.requests().size(), 1);
        QTRY_VERIFY(!testsupport::lineBusy(tile));
        // Underline belongs to status 1. Had the refused change been kept, the line would be at
        // status 2, struck through and no longer underlined.
        QVERIFY(fontOf(part(tile, "produtoDescricao")).underline());

        // Usable again.
        fixture.server.enqueue(CannedReply::json(displaytest::acceptedStatus(21, 2)));
        fixture.harness.tap(tile);
        QTRY_COMPARE(fixture.server.requests().size(), 2);
        QTRY_VERIFY(!testsupport::lineBusy(tile));
    }

    void tapOnAFurtherLineActsOnThatLineOnly()
    {
        Fixture fixture;
        QVERIFY(fixture.connect());
        Fixture::appBloc().changePainelPedidos1(painel(R"({"UsarComPreparo": "N"})"));
        QQuickItem* tile = showLine(fixture, R"({"KDSItemId": 30, "Qtd": 1, "Descricao": "Pizza", "Status": 0,
            "ItensPedido": [{"KDSItemId": 31, "Qtd": 0.5, "Descricao": "Calabresa", "Status": 2}]})", 0, 5);
        QVERIFY(tile);
        QQuickItem* further = nullptr;
        // The card may place the further line later than the product's own, so it needs a wait for
        // its height before it can be tapped.
        QTRY_VERIFY((further = fixture.harness.find("produtoTile_31")) && further->height() > 0);
        fixture.server.enqueue(CannedReply::silence());

        fixture.harness.tap(further);
        QTRY_COMPARE(fixture.server.requests().size(), 1);
        // The further line is at status 2, so its tap sends 0. The product's line is at 0 and,
        // without the in-preparation step, sends 2 below.
        QCOMPARE(fixture.server.requests().at(0).body, displaytest::statusBody(31, 0));
        QVERIFY(testsupport::lineBusy(further));
        QVERIFY(!testsupport::lineBusy(tile));

        // The main line has its own busy state and may change at the same time.
        fixture.server.enqueue(CannedReply::json(displaytest::acceptedStatus(30, 2)));
        // Aimed at the description, which lies in the product's own row, so the tap does not land
        // on the further line beneath.
        fixture.harness.tap(part(tile, "produtoDescricao"));
        QTRY_COMPARE(fixture.server.requests().size(), 2);
        QCOMPARE(fixture.server.requests().at(1).body, displaytest::statusBody(30, 2));
        QTRY_VERIFY(!testsupport::lineBusy(tile));
        // The reply to the product's change must not release the further line, whose request is
        // still held by the silent reply.
        QVERIFY(testsupport::lineBusy(further));
        fixture.server.answerSilent(CannedReply::json(displaytest::acceptedStatus(31, 0)));
        QTRY_VERIFY(!testsupport::lineBusy(further));
    }

    void aLineWaitingForTheServerPulses()
    {
        Fixture fixture;
        QVERIFY(fixture.connect());
        Fixture::appBloc().changePainelPedidos1(painel(R"({"UsarComPreparo": "N", "EspacamentoEntreLinhasItensPedido": 5})"));
        QQuickItem* tile = showLine(fixture, R"({"KDSItemId": 30, "Qtd": 1, "Descricao": "Pizza", "Status": 0,
            "ModoPreparo1": "Sem borda",
            "ItensPedido": [{"KDSItemId": 31, "Qtd": 0.5, "Descricao": "Calabresa", "Status": 0}]})", 0, 5);
        QVERIFY(tile);
        QQuickItem* further = nullptr;
        QTRY_VERIFY((further = fixture.harness.find("produtoTile_31")) && further->height() > 0);
        // Marks are made only while a line wears one.
        auto shown = [](QQuickItem* line) {
            // Null stands both for a mark that was not made and for one that is hidden, so the
            // result serves as a yes or no and as the item itself.
            QQuickItem* mark = testsupport::linePart(line, "pendingMark");
            return mark && mark->isVisible() ? mark : nullptr;
        };
        QVERIFY(!shown(tile));
        QVERIFY(!shown(further));

        fixture.server.enqueue(CannedReply::silence());
        fixture.harness.tap(part(tile, "produtoDescricao"));
        QTRY_COMPARE(fixture.server.requests().size(), 1);
        QQuickItem* mark = nullptr;
        QTRY_VERIFY((mark = shown(tile)));
        QVERIFY(!shown(further));
        // The mark spans the line's own rows (description and notes) and stops where its further
        // line begins.
        const QRectF own = mark->mapRectToItem(tile, QRectF(0, 0, mark->width(), mark->height()));
        // A 1 by 1 rectangle stands for the top left corner of the notes, so the check is that the
        // mark reaches the row where the notes begin.
        const QRectF notes = testsupport::linePart(tile, "produtoNotas")->mapRectToItem(tile, QRectF(0, 0, 1, 1));
        QCOMPARE(own.width(), tile->width());
        QVERIFY(own.contains(notes));
        QCOMPARE(own.bottom(), yIn(further, tile));
        // It pulses: its opacity swings both ways while the change is out.
        QTRY_VERIFY(mark->opacity() > 0.5);
        QTRY_VERIFY(mark->opacity() < 0.25);

        fixture.server.answerSilent(CannedReply::json(displaytest::acceptedStatus(30, 2)));
        QTRY_VERIFY(!testsupport::lineBusy(tile));
        QTRY_VERIFY(!shown(tile));

        // A further line shows its own mark only.
        fixture.server.enqueue(CannedReply::silence());
        fixture.harness.tap(further);
        QTRY_COMPARE(fixture.server.requests().size(), 2);
        QTRY_VERIFY(shown(further));
        QVERIFY(!shown(tile));
        // A refusal has to take the mark away just as an accepted change does, or the line would
        // go on pulsing with nothing under way.
        fixture.server.answerSilent(CannedReply::json(displaytest::refused()));
        QTRY_VERIFY(!shown(further));
    }

    void lineWithoutItemIdSendsNothing()
    {
        Fixture fixture;
        // The server is connected, so the count of zero at the end comes from the missing id and
        // not from a missing connection.
        QVERIFY(fixture.connect());
        QQuickItem* tile = showLine(fixture, R"({"Qtd": 1, "Descricao": "Sem id"})", 0, 5);
        QVERIFY(tile);
        fixture.harness.tap(tile);
        // Nothing to send, and nothing left waiting: the line takes the next tap as well.
        QTest::qWait(50);
        QVERIFY(!testsupport::lineBusy(tile));
        QVERIFY(!testsupport::linePart(tile, "pendingMark"));
        // That nothing is sent cannot be waited for, so the pause above gives a stray request time
        // to arrive before the count is read.
        QCOMPARE(fixture.server.requests().size(), 0);
    }

    void missingConfigurationValuesUseFallbacks()
    {
        // The first panel before any configuration: every field absent.
        Fixture fixture;
        QQuickItem* tile = showLine(fixture, R"({"KDSItemId": 1, "Descricao": "Sem quantidade", "ModoPreparo1": "x"})", 0, 5);
        QVERIFY(tile);
        // An absent quantity gives an empty text, not a zero or a bare "x - ".
        QCOMPARE(textOf(part(tile, "produtoQtd")), QString());
        QCOMPARE(fontOf(part(tile, "produtoQtd")).pixelSize(), 18);
        QCOMPARE(fontOf(part(tile, "produtoDescricao")).pixelSize(), 18);
        QCOMPARE(fontOf(testsupport::linePart(tile, "produtoNotas")).pixelSize(), 14);
        // Without a configured spacing the inset is 0, so the ninth is taken from the full 450 and
        // the description starts at 50. The empty quantity still holds its column.
        QCOMPARE(part(tile, "produtoDescricao")->mapToItem(tile, QPointF(0, 0)), QPointF(450.0 / 9, 0));
    }

    void newConfigurationRedrawsTheLine()
    {
        Fixture fixture;
        Fixture::appBloc().changePainelPedidos1(painel(R"({"TamFonteProdutoDescricao": 20})"));
        QQuickItem* tile = showLine(fixture, R"({"KDSItemId": 1, "Qtd": 1, "Descricao": "Suco"})", 0, 5);
        QVERIFY(tile);
        QCOMPARE(fontOf(part(tile, "produtoDescricao")).pixelSize(), 20);
        Fixture::appBloc().changePainelPedidos1(painel(R"({"TamFonteProdutoDescricao": 26})"));
        // Read straight after the change with no wait, so the new size has to reach an existing
        // line within the call itself.
        QCOMPARE(fontOf(part(tile, "produtoDescricao")).pixelSize(), 26);
    }

    // A card made between frames is partly built for a while; a configuration that arrives then
    // still reaches its lines once the card is whole (here: a further line's quantity of one,
    // hidden by the old configuration and shown by the new one).
    void configurationArrivingWhileTheCardIsMadeReachesItsLines()
    {
        Fixture fixture;
        Fixture::appBloc().changePainelPedidos1(painel(R"({"ExibirQtdUmProdutoNovo": "N"})"));
        QQmlComponent component(&fixture.harness.engine());
        // The URL names the component in error messages and is the base for relative paths. The
        // source is the text given here, so nothing is loaded from that address.
        component.setData("import QtQuick\nimport Korvel\nCardKds { width: 462; height: 600 }",
            QUrl(QStringLiteral("qrc:/Korvel/test/Incubated.qml")));
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
        QQmlIncubator incubator(QQmlIncubator::Asynchronous);
        const nlohmann::json produto = nlohmann::json::parse(R"({"KDSItemId": 1, "Qtd": 1, "Descricao": "Pizza",
            "ItensPedido": [{"KDSItemId": 2, "Qtd": 1, "Descricao": "Calabresa"}]})");
        // Initial properties have to be set before create() starts the incubation, since the card
        // is built from its order.
        incubator.setInitialProperties({{"pedido", QVariant::fromValue(orderWith(produto, 0, 5))}});
        component.create(incubator);
        QVERIFY(incubator.isLoading());
        // One step of the making, then the new configuration, then the rest.
        fixture.harness.engine().incubationController()->incubateFor(0);
        // Still loading means the new configuration lands in the middle of the making. If one step
        // had finished the card, the test would stop here instead of passing without having tried
        // that case.
        QVERIFY(incubator.isLoading());
        Fixture::appBloc().changePainelPedidos1(painel(R"({"ExibirQtdUmProdutoNovo": "S"})"));
        QTRY_VERIFY(incubator.isReady());
        // The caller owns the object an incubator hands over. Declared after the fixture, this
        // pointer deletes the card before the engine and the window go.
        std::unique_ptr<QObject> made(incubator.object());
        auto* card = qobject_cast<QQuickItem*>(made.get());
        QVERIFY(card);
        // An incubated item has no visual parent, so it is put into the window here. That does not
        // pass on ownership, and the pointer above still deletes it.
        card->setParentItem(fixture.harness.window().contentItem());
        QQuickItem* further = nullptr;
        QTRY_VERIFY((further = testsupport::findItem(card, "produtoTile_2")));
        // Under the old "N" this quantity of 1 would have alpha 0, so a visible one shows that the
        // later configuration reached the line.
        QVERIFY(colorOf(part(further, "produtoQtd")).alpha() > 0);
    }
};

KDS_TEST_MAIN(TestProdutoTile)
} // namespace test_produto_tile
#include "test_produto_tile.moc"
