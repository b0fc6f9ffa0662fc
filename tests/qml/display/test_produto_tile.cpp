#include "display_fixture.h"

#include "app/modules/home/domain/entities/produto.h"
#include "app/shared/components/produto_tile_state.h"
#include "support/test_support.h"

#include <QFont>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlIncubator>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "support/test_main.h"

namespace test_produto_tile {

using displaytest::Fixture;
using testsupport::CannedReply;

namespace {
Produto produtoFrom(const QByteArray& json)
{
    return Produto::fromJson(nlohmann::json::parse(json.toStdString()));
}

PainelPedidos painel(const char* json)
{
    return PainelPedidos::fromJson(nlohmann::json::parse(json));
}

const QString kTile = QStringLiteral("ProdutoTile { width: 450 }");

QQuickItem* part(QQuickItem* tile, const char* name) { return testsupport::findItem(tile, QString::fromLatin1(name)); }
QColor colorOf(QQuickItem* item) { return item->property("color").value<QColor>(); }
QFont fontOf(QQuickItem* item) { return item->property("font").value<QFont>(); }
QString textOf(QQuickItem* item) { return item->property("text").toString(); }
} // namespace

class TestProdutoTile final : public QObject {
    Q_OBJECT

private slots:
    void mainLine_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("qtd");
        QTest::addColumn<QString>("descricao");
        QTest::addColumn<QColor>("color");
        QTest::addColumn<bool>("underline");
        QTest::addColumn<bool>("strikeOut");
        QTest::addColumn<QString>("notas"); // "-": no notes row
        QTest::addColumn<QColor>("background");

        const QColor plain = QColor::fromRgba(0xDD000000);
        const QColor white(Qt::white);
        const QColor grey(0xEE, 0xEE, 0xEE);
        QTest::newRow("half pizza in preparation")
            << QByteArray(R"({"KDSItemId": 1, "Qtd": 0.5, "Descricao": "Pizza", "Status": 1})") << 0 << "1/2x - " << "Pizza"
            << plain << true << false << "-" << white;
        QTest::newRow("ready, with notes struck through too")
            << QByteArray(R"({"KDSItemId": 1, "Qtd": 2, "Descricao": "Suco", "Status": 2, "ModoPreparo1": "Sem gelo"})") << 1
            << "2x - " << "Suco" << plain << false << true << "Sem gelo" << grey;
        QTest::newRow("cancelled and changed: red, Cancelado")
            << QByteArray(R"({"KDSItemId": 1, "Qtd": 1, "Descricao": "Coxinha", "Cancelado": 1, "DadosAlterados": 1})") << 2
            << "1x - " << "Cancelado: Coxinha" << QColor(0xF4, 0x43, 0x36) << false << false << "-" << white;
        QTest::newRow("changed: blue, Alterado")
            << QByteArray(R"({"KDSItemId": 1, "Qtd": 1, "Descricao": "Coxinha", "DadosAlterados": 1})") << 3 << "1x - "
            << "Alterado: Coxinha" << QColor(0x21, 0x96, 0xF3) << false << false << "-" << grey;
        QTest::newRow("notes start with a line break")
            << QByteArray(R"({"KDSItemId": 1, "Qtd": 1, "Descricao": "Burguer", "ModoPreparo1": "", "ModoPreparo2": "Sem cebola"})")
            << 0 << "1x - " << "Burguer" << plain << false << false << "\nSem cebola" << white;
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
        Fixture::appBloc().changePainelPedidos1(painel(R"({"EspacamentoEntreLinhasItensPedido": 5, "TamFonteQtdProduto": 17,
            "TamFonteProdutoDescricao": 21, "TamFonteObservacao": 13})"));
        QQuickItem* tile = fixture.harness.create(kTile,
            {{"produto", QVariant::fromValue(produtoFrom(json))}, {"index", index}, {"pedidoId", 9.0}});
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
        const qreal column = qtdText->width();
        QCOMPARE(qtdText->property("lineCount").toInt(), 1);
        QVERIFY(qtdText->property("contentWidth").toReal() <= column);
        if (qtdText->property("implicitWidth").toReal() < ninth - 8)
            QCOMPARE(column, ninth);
        else
            QVERIFY(column > ninth);
        QCOMPARE(descricaoText->mapToItem(tile, QPointF(0, 0)), QPointF(5 + column, 5));

        QQuickItem* notesRow = part(tile, "produtoNotasRow");
        QCOMPARE(notesRow->isVisible(), notas != u"-");
        if (notas != u"-") {
            QQuickItem* notasText = part(tile, "produtoNotas");
            QCOMPARE(textOf(notasText), notas);
            QCOMPARE(fontOf(notasText).pixelSize(), 13);
            QCOMPARE(fontOf(notasText).weight(), QFont::Normal);
            QCOMPARE(fontOf(notasText).underline(), underline);
            QCOMPARE(fontOf(notasText).strikeOut(), strikeOut);
            QCOMPARE(notasText->mapToItem(tile, QPointF(0, 0)).x(), 5 + column);
        }
        QCOMPARE(colorOf(part(tile, "produtoTileBox")), background);
        QCOMPARE(tile->objectName(), QString("produtoTile_1"));
    }

    void furtherLinesAreTilesOfTheirOwn_data()
    {
        QTest::addColumn<QByteArray>("exibir"); // ExibirQtdUmProdutoNovo, empty for absent
        QTest::addColumn<bool>("qtdOneVisible");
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
        const Produto produto = produtoFrom(R"({"KDSItemId": 10, "Qtd": 1, "Descricao": "Pizza meio a meio",
            "ItensPedido": [{"KDSItemId": 11, "Qtd": 1, "Descricao": "Calabresa"},
                            {"KDSItemId": 12, "Qtd": 0.5, "Descricao": "Mussarela", "Status": 2}]})");
        QQuickItem* tile = fixture.harness.create(kTile, {{"produto", QVariant::fromValue(produto)}, {"index", 1}, {"pedidoId", 9.0}});
        QVERIFY(tile);

        QQuickItem* first = nullptr;
        QQuickItem* second = nullptr;
        QTRY_VERIFY((first = fixture.harness.find("produtoTile_11")) && (second = fixture.harness.find("produtoTile_12")));
        // Both below the product's own line, in order, inside the product's inset.
        QVERIFY(first->mapToItem(tile, QPointF(0, 0)).y() > part(tile, "produtoDescricao")->mapToItem(tile, QPointF(0, 0)).y());
        QVERIFY(second->mapToItem(tile, QPointF(0, 0)).y() > first->mapToItem(tile, QPointF(0, 0)).y());
        QCOMPARE(first->mapToItem(tile, QPointF(0, 0)).x(), 5.0);
        QCOMPARE(first->width(), 440.0);

        const QColor grey(0xEE, 0xEE, 0xEE);
        QCOMPARE(colorOf(part(first, "produtoTileBox")), grey);
        QCOMPARE(colorOf(part(second, "produtoTileBox")), grey);
        // No inset of their own, regular weight.
        QCOMPARE(part(first, "produtoDescricao")->mapToItem(first, QPointF(0, 0)), QPointF(440.0 / 9, 0));
        QCOMPARE(fontOf(part(first, "produtoDescricao")).weight(), QFont::Normal);
        QCOMPARE(fontOf(part(second, "produtoQtd")).weight(), QFont::Normal);

        QCOMPARE(colorOf(part(first, "produtoQtd")).alpha(), qtdOneVisible ? 0xDD : 0);
        QCOMPARE(textOf(part(first, "produtoQtd")), QString("1x - "));
        QCOMPARE(colorOf(part(second, "produtoQtd")).alpha(), 0xDD);
        QCOMPARE(textOf(part(second, "produtoQtd")), QString("1/2x - "));
        QVERIFY(fontOf(part(second, "produtoDescricao")).strikeOut());
        // The main line always shows its quantity, 1 included.
        QCOMPARE(colorOf(part(tile, "produtoQtd")).alpha(), 0xDD);
    }

    // A tap sends the line's item, the status the rule picks and the order, one change at a time.
    void tapSendsTheNextStatus_data()
    {
        QTest::addColumn<QByteArray>("status"); // item's Status JSON, empty for absent
        QTest::addColumn<QByteArray>("usarComPreparo");
        QTest::addColumn<int>("sent");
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
        QQuickItem* tile = fixture.harness.create(kTile,
            {{"produto", QVariant::fromValue(Produto::fromJson(json))}, {"index", 0}, {"pedidoId", 77.0}});
        QVERIFY(tile);
        QTRY_VERIFY(tile->height() > 0);
        fixture.server.enqueue(CannedReply::silence());

        fixture.harness.tap(tile);
        QVERIFY(tile->property("busy").toBool());
        QTRY_COMPARE(fixture.server.requests().size(), 1);
        QCOMPARE(fixture.server.requests().first().target, QByteArray("/datasnap/rest/TServerMethods/KorvelKDSAlterarStatusPreparoItemPedido"));
        QCOMPARE(fixture.server.requests().at(0).body, displaytest::statusBody(21, sent));

        // A second tap while the change runs does nothing.
        fixture.harness.tap(tile);
        fixture.server.answerSilent(CannedReply::json(displaytest::acceptedStatus(21, sent)));
        QTRY_VERIFY(!tile->property("busy").toBool());
        QCOMPARE(fixture.server.requests().size(), 1);
    }

    void refusedChangeLeavesTheLineAndFreesTheTile()
    {
        Fixture fixture;
        QVERIFY(fixture.connect());
        QQuickItem* tile = fixture.harness.create(kTile,
            {{"produto", QVariant::fromValue(produtoFrom(R"({"KDSItemId": 21, "Qtd": 1, "Descricao": "Pastel", "Status": 1})"))},
                {"index", 0}, {"pedidoId", 77.0}});
        QVERIFY(tile);
        QTRY_VERIFY(tile->height() > 0);
        fixture.server.enqueue(CannedReply::json(displaytest::refused()));
        fixture.harness.tap(tile);
        QTRY_COMPARE(fixture.server.requests().size(), 1);
        QTRY_VERIFY(!tile->property("busy").toBool());
        QVERIFY(fontOf(part(tile, "produtoDescricao")).underline());

        // Usable again.
        fixture.server.enqueue(CannedReply::json(displaytest::acceptedStatus(21, 2)));
        fixture.harness.tap(tile);
        QTRY_COMPARE(fixture.server.requests().size(), 2);
        QTRY_VERIFY(!tile->property("busy").toBool());
    }

    void tapOnAFurtherLineActsOnThatLineOnly()
    {
        Fixture fixture;
        QVERIFY(fixture.connect());
        Fixture::appBloc().changePainelPedidos1(painel(R"({"UsarComPreparo": "N"})"));
        const Produto produto = produtoFrom(R"({"KDSItemId": 30, "Qtd": 1, "Descricao": "Pizza", "Status": 0,
            "ItensPedido": [{"KDSItemId": 31, "Qtd": 0.5, "Descricao": "Calabresa", "Status": 2}]})");
        QQuickItem* tile = fixture.harness.create(kTile, {{"produto", QVariant::fromValue(produto)}, {"index", 0}, {"pedidoId", 5.0}});
        QVERIFY(tile);
        QQuickItem* further = nullptr;
        QTRY_VERIFY((further = fixture.harness.find("produtoTile_31")) && further->height() > 0);
        fixture.server.enqueue(CannedReply::silence());

        fixture.harness.tap(further);
        QTRY_COMPARE(fixture.server.requests().size(), 1);
        QCOMPARE(fixture.server.requests().at(0).body, displaytest::statusBody(31, 0));
        QVERIFY(further->property("busy").toBool());
        QVERIFY(!tile->property("busy").toBool());

        // The main line has its own busy state and may change at the same time.
        fixture.server.enqueue(CannedReply::json(displaytest::acceptedStatus(30, 2)));
        fixture.harness.tap(part(tile, "produtoDescricao"));
        QTRY_COMPARE(fixture.server.requests().size(), 2);
        QCOMPARE(fixture.server.requests().at(1).body, displaytest::statusBody(30, 2));
        QTRY_VERIFY(!tile->property("busy").toBool());
        QVERIFY(further->property("busy").toBool());
        fixture.server.answerSilent(CannedReply::json(displaytest::acceptedStatus(31, 0)));
        QTRY_VERIFY(!further->property("busy").toBool());
    }

    void aLineWaitingForTheServerPulses()
    {
        Fixture fixture;
        QVERIFY(fixture.connect());
        Fixture::appBloc().changePainelPedidos1(painel(R"({"UsarComPreparo": "N", "EspacamentoEntreLinhasItensPedido": 5})"));
        const Produto produto = produtoFrom(R"({"KDSItemId": 30, "Qtd": 1, "Descricao": "Pizza", "Status": 0,
            "ModoPreparo1": "Sem borda",
            "ItensPedido": [{"KDSItemId": 31, "Qtd": 0.5, "Descricao": "Calabresa", "Status": 0}]})");
        QQuickItem* tile = fixture.harness.create(kTile, {{"produto", QVariant::fromValue(produto)}, {"index", 0}, {"pedidoId", 5.0}});
        QVERIFY(tile);
        QQuickItem* further = nullptr;
        QTRY_VERIFY((further = fixture.harness.find("produtoTile_31")) && further->height() > 0);
        QQuickItem* mark = part(tile, "pendingMark");
        QQuickItem* furtherMark = part(further, "pendingMark");
        QVERIFY(mark && furtherMark && mark != furtherMark);
        QVERIFY(!mark->isVisible());
        QVERIFY(!furtherMark->isVisible());

        fixture.server.enqueue(CannedReply::silence());
        fixture.harness.tap(part(tile, "produtoDescricao"));
        QTRY_COMPARE(fixture.server.requests().size(), 1);
        QVERIFY(mark->isVisible());
        QVERIFY(!furtherMark->isVisible());
        // The mark spans the line's own rows (description and notes) and stops where its further
        // line begins.
        const QRectF own = mark->mapRectToItem(tile, QRectF(0, 0, mark->width(), mark->height()));
        const QRectF notes = part(tile, "produtoNotas")->mapRectToItem(tile, QRectF(0, 0, 1, 1));
        QCOMPARE(own.width(), tile->width());
        QVERIFY(own.contains(notes));
        QCOMPARE(own.bottom(), further->mapToItem(tile, QPointF(0, 0)).y() + 5);
        // It pulses: its opacity swings both ways while the change is out.
        QQuickItem* pulse = mark->property("item").value<QQuickItem*>();
        QVERIFY(pulse);
        QTRY_VERIFY(pulse->opacity() > 0.5);
        QTRY_VERIFY(pulse->opacity() < 0.25);

        fixture.server.answerSilent(CannedReply::json(displaytest::acceptedStatus(30, 2)));
        QTRY_VERIFY(!tile->property("busy").toBool());
        QVERIFY(!mark->isVisible());

        // A further line shows its own mark only.
        fixture.server.enqueue(CannedReply::silence());
        fixture.harness.tap(further);
        QTRY_COMPARE(fixture.server.requests().size(), 2);
        QVERIFY(furtherMark->isVisible());
        QVERIFY(!mark->isVisible());
        fixture.server.answerSilent(CannedReply::json(displaytest::refused()));
        QTRY_VERIFY(!furtherMark->isVisible());
    }

    void lineWithoutItemIdSendsNothing()
    {
        Fixture fixture;
        QVERIFY(fixture.connect());
        QQuickItem* tile = fixture.harness.create(kTile,
            {{"produto", QVariant::fromValue(produtoFrom(R"({"Qtd": 1, "Descricao": "Sem id"})"))}, {"index", 0}, {"pedidoId", 5.0}});
        QVERIFY(tile);
        QTRY_VERIFY(tile->height() > 0);
        auto* state = tile->findChild<ProdutoTileState*>();
        QVERIFY(state);
        QSignalSpy busy(state, &ProdutoTileState::busyChanged);
        fixture.harness.tap(tile);
        QTRY_COMPARE(busy.count(), 2);
        QVERIFY(!tile->property("busy").toBool());
        QCOMPARE(fixture.server.requests().size(), 0);
    }

    void missingConfigurationValuesUseFallbacks()
    {
        // The first panel before any configuration: every field absent.
        Fixture fixture;
        QQuickItem* tile = fixture.harness.create(kTile,
            {{"produto", QVariant::fromValue(produtoFrom(R"({"KDSItemId": 1, "Descricao": "Sem quantidade", "ModoPreparo1": "x"})"))},
                {"index", 0}, {"pedidoId", 5.0}});
        QVERIFY(tile);
        QCOMPARE(textOf(part(tile, "produtoQtd")), QString());
        QCOMPARE(fontOf(part(tile, "produtoQtd")).pixelSize(), 18);
        QCOMPARE(fontOf(part(tile, "produtoDescricao")).pixelSize(), 18);
        QCOMPARE(fontOf(part(tile, "produtoNotas")).pixelSize(), 14);
        QCOMPARE(part(tile, "produtoDescricao")->mapToItem(tile, QPointF(0, 0)), QPointF(450.0 / 9, 0));
    }

    void newConfigurationRedrawsTheLine()
    {
        Fixture fixture;
        Fixture::appBloc().changePainelPedidos1(painel(R"({"TamFonteProdutoDescricao": 20})"));
        QQuickItem* tile = fixture.harness.create(kTile,
            {{"produto", QVariant::fromValue(produtoFrom(R"({"KDSItemId": 1, "Qtd": 1, "Descricao": "Suco"})"))}, {"index", 0}, {"pedidoId", 5.0}});
        QVERIFY(tile);
        QCOMPARE(fontOf(part(tile, "produtoDescricao")).pixelSize(), 20);
        Fixture::appBloc().changePainelPedidos1(painel(R"({"TamFonteProdutoDescricao": 26})"));
        QCOMPARE(fontOf(part(tile, "produtoDescricao")).pixelSize(), 26);
    }

    // A card made between frames is partly built for a while; a configuration that arrives then
    // still reaches its lines once the card is whole (here: a further line's quantity of one,
    // hidden by the old configuration and shown by the new one).
    void configurationArrivingWhileTheTileIsMadeReachesIt()
    {
        Fixture fixture;
        Fixture::appBloc().changePainelPedidos1(painel(R"({"ExibirQtdUmProdutoNovo": "N"})"));
        QQmlComponent component(&fixture.harness.engine());
        component.setData("import QtQuick\nimport Korvel\nProdutoTile { width: 450; principal: false }",
            QUrl(QStringLiteral("qrc:/Korvel/test/Incubated.qml")));
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
        QQmlIncubator incubator(QQmlIncubator::Asynchronous);
        incubator.setInitialProperties({{"produto", QVariant::fromValue(produtoFrom(R"({"KDSItemId": 1, "Qtd": 1, "Descricao": "Suco"})"))},
            {"index", 0}, {"pedidoId", 5.0}});
        component.create(incubator);
        QVERIFY(incubator.isLoading());
        // One step of the making, then the new configuration, then the rest.
        fixture.harness.engine().incubationController()->incubateFor(0);
        QVERIFY(incubator.isLoading());
        Fixture::appBloc().changePainelPedidos1(painel(R"({"ExibirQtdUmProdutoNovo": "S"})"));
        QTRY_VERIFY(incubator.isReady());
        std::unique_ptr<QObject> made(incubator.object());
        auto* tile = qobject_cast<QQuickItem*>(made.get());
        QVERIFY(tile);
        tile->setParentItem(fixture.harness.window().contentItem());
        QVERIFY(colorOf(part(tile, "produtoQtd")).alpha() > 0);
    }
};

KDS_TEST_MAIN(TestProdutoTile)
} // namespace test_produto_tile
#include "test_produto_tile.moc"
