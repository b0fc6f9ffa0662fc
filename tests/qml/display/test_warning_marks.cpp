#include "display_fixture.h"

#include "app/modules/home/domain/entities/pedidos.h"
#include "app/modules/home/presenter/expo/expo_merge.h"
#include "app/modules/home/presenter/scoreboard/placar_column_state.h"
#include "app/shared/components/card_kds_state.h"
#include "app/shared/components/warning_icon.h"
#include "app/shared/marks/warning_marks.h"
#include "support/test_support.h"

#include <QFont>
#include <QQuickItem>
#include <QTest>

#include "support/test_main.h"

namespace test_warning_marks {

using displaytest::Fixture;

namespace {
const QString kCard = QStringLiteral("CardKds { width: 462; height: 780 }");
const QString kColumn = QStringLiteral("PlacarColumn { width: 300; height: 500 }");

// A burger with a "no" modifier and an allergy in its notes, a further line of chips without salt,
// and a juice with nothing to mark.
Pedidos pedido()
{
    return Pedidos::fromJson(nlohmann::json::parse(R"({"KDSPedidoId": 70, "Origem": "M", "Identificacao": "4",
        "QtdItensPedido": 3, "ItensPedido": [
        {"KDSItemId": 701, "Sequencia": 1, "NovoProduto": 1, "Qtd": 1, "Descricao": "X-Burger",
         "ModoPreparo1": "Sem cebola", "ModoPreparo2": "Alergia a amendoim"},
        {"KDSItemId": 702, "Sequencia": 2, "NovoProduto": 0, "Qtd": 1, "Descricao": "Batata frita", "ModoPreparo1": "SEM SAL"},
        {"KDSItemId": 703, "Sequencia": 3, "NovoProduto": 1, "Qtd": 2, "Descricao": "Suco de laranja"}]})"));
}

QVariant placarProdutos()
{
    ProdutosPlacarLista lista;
    for (const auto& element : nlohmann::json::parse(R"([
        {"Descricao": "Pudim", "ModoPreparo1": "sem leite condensado", "Qtd": 2},
        {"Descricao": "Coca-Cola", "Qtd": 5},
        {"Descricao": "Risoto de camarões", "Qtd": 1}])"))
        lista.produtos.push_back(ProdutosPlacar::fromJson(element));
    return QVariant::fromValue(lista);
}

QQuickItem* part(QQuickItem* root, const QString& name) { return testsupport::findItem(root, name); }
QString textOf(QQuickItem* item) { return item->property("text").toString(); }

// The warnings a card line or a scoreboard row wears (a scoreboard row's through its loader), or
// null when none were made.
QQuickItem* warningsOf(QQuickItem* row, const char* name)
{
    QQuickItem* made = testsupport::linePart(row, QString::fromLatin1(name));
    if (made && made->inherits("QQuickLoader"))
        return made->property("item").value<QQuickItem*>();
    return made;
}

// The text beside one kind of mark, checked to be drawn as a mark is: visible, bold, plain, with the
// icon of its kind beside it. Empty when the kind is not shown.
QString markText(QQuickItem* warnings, const char* kind, WarningIcon::Kind icon)
{
    QQuickItem* line = part(warnings, QString::fromLatin1(kind));
    if (!line || !line->isVisible())
        return QString();
    QQuickItem* text = part(line, QString::fromLatin1(kind) + "Text");
    auto* shape = qobject_cast<WarningIcon*>(part(line, QString::fromLatin1(kind) + "Icon"));
    if (!text || !shape || shape->kind() != icon || shape->width() < 8 || !shape->isVisible())
        return QStringLiteral("<no %1 icon>").arg(int(icon));
    if (text->property("font").value<QFont>().weight() != QFont::Bold || text->property("textFormat").toInt() != Qt::PlainText)
        return QStringLiteral("<not bold plain text>");
    // Beside the icon, not over it.
    if (text->x() < shape->x() + shape->width())
        return QStringLiteral("<over the icon>");
    return textOf(text);
}

QQuickItem* lineOf(Fixture& fixture, int kdsItemId)
{
    QQuickItem* line = nullptr;
    const bool shown = QTest::qWaitFor([&] {
        return (line = fixture.harness.find(QStringLiteral("produtoTile_%1").arg(kdsItemId))) && line->height() > 0;
    });
    return shown ? line : nullptr;
}
} // namespace

class TestWarningMarks final : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { qunsetenv(WarningMarks::kEnvironment); }

    // Each line wears the marks of its own texts, under them; the server's texts are drawn as sent.
    void cardLines()
    {
        Fixture fixture;
        QQuickItem* card = fixture.harness.create(kCard, {{"pedido", QVariant::fromValue(pedido())}});
        QVERIFY(card);
        QQuickItem* burger = lineOf(fixture, 701);
        QQuickItem* batata = lineOf(fixture, 702);
        QQuickItem* suco = lineOf(fixture, 703);
        QVERIFY(burger && batata && suco);

        QQuickItem* both = warningsOf(burger, "lineWarnings");
        QVERIFY(both);
        QTRY_COMPARE(markText(both, "lineAlergia", WarningIcon::Allergy), QString("ALERGIA, AMENDOIM"));
        QCOMPARE(markText(both, "lineSem", WarningIcon::Without), QString("SEM CEBOLA"));
        QCOMPARE(textOf(part(burger, "produtoDescricao")), QString("X-Burger"));
        QCOMPARE(textOf(testsupport::linePart(burger, "produtoNotas")), QString("Sem cebola\nAlergia a amendoim"));
        // Under the description, above the notes: a line shown in part shows them with its name.
        QQuickItem* descricao = part(burger, "produtoDescricao");
        QQuickItem* notas = testsupport::linePart(burger, "produtoNotas");
        QQuickItem* marks = testsupport::linePart(burger, "lineWarnings");
        const auto top = [burger](QQuickItem* item) { return item->mapToItem(burger, QPointF()).y(); };
        QVERIFY(top(marks) >= top(descricao) + descricao->height() - 0.5);
        QVERIFY(top(notas) >= top(marks) + marks->height() - 0.5);
        // The room the line keeps for them holds them.
        QVERIFY(both->implicitHeight() <= marks->height() + 0.5);

        QQuickItem* sem = warningsOf(batata, "lineWarnings");
        QVERIFY(sem);
        QCOMPARE(markText(sem, "lineAlergia", WarningIcon::Allergy), QString());
        QCOMPARE(markText(sem, "lineSem", WarningIcon::Without), QString("SEM SAL"));

        // A line with nothing to mark makes nothing for it.
        QCOMPARE(warningsOf(suco, "lineWarnings"), nullptr);
        QVERIFY(card->findChild<CardKdsState*>()->alergia());
        QVERIFY(part(card, "cardAlergia")->isVisible());
    }

    // The header says "allergen" with one small triangle when any line of the order names one; a
    // "no" modifier alone does not.
    void headerTriangle_data()
    {
        QTest::addColumn<QByteArray>("nota");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<int>("width");
        QTest::addColumn<QByteArray>("identificacao");
        // Minutes the order came late (its mark on the header's bottom edge); 0 for none.
        QTest::addColumn<int>("late");
        QTest::newRow("allergen on a further line") << QByteArray("ALERGIA A AMENDOIM") << true << 462 << QByteArray("1040") << 0;
        QTest::newRow("plural allergen") << QByteArray("com ovos") << true << 462 << QByteArray("1040") << 0;
        QTest::newRow("narrow card, long identification")
            << QByteArray("com ovos") << true << 250 << QByteArray("1040 Bruno - Liberdade") << 0;
        QTest::newRow("wide card, long identification")
            << QByteArray("com ovos") << true << 620 << QByteArray("1040 Maria Aparecida dos Santos - Jardim Atlântico") << 0;
        QTest::newRow("portrait card, long identification") << QByteArray("com ovos") << true << 176
                                                            << QByteArray("Entrega 1040 Diego - Boa Vista") << 0;
        QTest::newRow("portrait card, late") << QByteArray("com ovos") << true << 176 << QByteArray("Mesa 12") << 5;
        QTest::newRow("wide card, late") << QByteArray("com ovos") << true << 462 << QByteArray("1040") << 12;
        QTest::newRow("a no modifier alone") << QByteArray("sem cebola") << false << 462 << QByteArray("1040") << 0;
        QTest::newRow("nothing to mark") << QByteArray("bem passado") << false << 462 << QByteArray("1040") << 0;
    }
    void headerTriangle()
    {
        QFETCH(QByteArray, nota);
        QFETCH(bool, shown);
        QFETCH(int, width);
        QFETCH(QByteArray, identificacao);
        QFETCH(int, late);
        nlohmann::json json = nlohmann::json::parse(R"({"KDSPedidoId": 71, "Origem": "E", "Identificacao": "1040",
            "QtdItensPedido": 12, "ItensPedido": [
            {"KDSItemId": 711, "Sequencia": 1, "NovoProduto": 1, "Qtd": 1, "Descricao": "Hambúrguer"},
            {"KDSItemId": 712, "Sequencia": 2, "NovoProduto": 0, "Qtd": 1, "Descricao": "Batata"}]})");
        json["ItensPedido"][1]["ModoPreparo1"] = nota.toStdString();
        json["Identificacao"] = identificacao.toStdString();
        // The waiting time as the back office gives it, as wide as it gets.
        for (auto& item : json["ItensPedido"])
            item["TempoLancto"] = "00:44:57";
        Fixture fixture;
        QQuickItem* card = fixture.harness.create(QStringLiteral("CardKds { width: %1; height: 600 }").arg(width),
            {{"pedido", QVariant::fromValue(Pedidos::fromJson(json))}, {"lateArrival", late}});
        QVERIFY(card);
        QVERIFY(lineOf(fixture, 712));
        auto* pip = qobject_cast<WarningIcon*>(part(card, "cardAlergia"));
        QVERIFY(pip);
        QTRY_COMPARE(pip->isVisible(), shown);
        if (!shown)
            return;
        QCOMPARE(pip->kind(), WarningIcon::Allergy);
        // On the count's rim, whole inside the header.
        QQuickItem* header = part(card, "cardHeader");
        QQuickItem* badge = part(card, "cardBadge");
        const QRectF inHeader = pip->mapRectToItem(header, QRectF(0, 0, pip->width(), pip->height()));
        QVERIFY(QRectF(0, 0, header->width(), header->height()).contains(inHeader));
        const QRectF count = badge->mapRectToItem(header, QRectF(0, 0, badge->width(), badge->height()));
        QVERIFY(inHeader.adjusted(-3, -3, 3, 3).intersects(count));
        QVERIFY(inHeader.width() >= 12 && inHeader.width() <= count.width());
        // Clear of the identification's and the time's words as drawn.
        for (const char* name : {"cardIdentificacao", "cardTempoLancto"}) {
            QQuickItem* text = part(card, name);
            const qreal ink = std::min(text->width(), text->property("contentWidth").toReal()
                    + text->property("leftPadding").toReal() + text->property("rightPadding").toReal());
            const QRectF words = text->mapRectToItem(header, QRectF((text->width() - ink) / 2, 0, ink, text->height()));
            QVERIFY2(!inHeader.adjusted(0.25, 0.25, -0.25, -0.25).intersects(words),
                qPrintable(QStringLiteral("%1 under the triangle").arg(QString::fromLatin1(name))));
        }
        // Beside the count, not over it, and clear of the late-arrival mark.
        QVERIFY2(!inHeader.adjusted(0.25, 0.25, -0.25, -0.25).intersects(count),
            qPrintable(QStringLiteral("the triangle %1,%2 %3 wide over the count %4,%5 %6 wide")
                           .arg(inHeader.x()).arg(inHeader.y()).arg(inHeader.width()).arg(count.x()).arg(count.y()).arg(count.width())));
        if (late > 0) {
            QQuickItem* mark = part(card, "cardArrivalMark");
            QVERIFY(mark && mark->isVisible());
            const QRectF lateMark = mark->mapRectToItem(header, QRectF(0, 0, mark->width(), mark->height()));
            QVERIFY2(!inHeader.adjusted(0.25, 0.25, -0.25, -0.25).intersects(lateMark),
                qPrintable(QStringLiteral("the triangle %1,%2 touches the late-arrival mark %3,%4 %5x%6")
                               .arg(inHeader.x()).arg(inHeader.y()).arg(lateMark.x()).arg(lateMark.y()).arg(lateMark.width()).arg(lateMark.height())));
        }
    }

    // Off on the settings screen (kept in the store) or by the environment: no line and no row
    // wears a mark, and the lines give back the room.
    void switchedOff_data()
    {
        QTest::addColumn<bool>("byEnvironment");
        QTest::newRow("settings screen") << false;
        QTest::newRow("KDS_WARNING_MARKS=off") << true;
    }
    void switchedOff()
    {
        QFETCH(bool, byEnvironment);
        if (byEnvironment)
            qputenv(WarningMarks::kEnvironment, "off");
        Fixture fixture;
        QQuickItem* card = fixture.harness.create(kCard, {{"pedido", QVariant::fromValue(pedido())}});
        QQuickItem* column = fixture.harness.create(kColumn, {{"produtosPlacar", placarProdutos()}});
        QVERIFY(card && column);
        QQuickItem* burger = lineOf(fixture, 701);
        QVERIFY(burger);
        QTRY_VERIFY(fixture.harness.find("placarRow_0"));
        QQuickItem* pudim = fixture.harness.find("placarRow_0");
        auto* state = card->findChild<CardKdsState*>();
        WarningMarks& marks = Modular::get<WarningMarks>();
        if (!byEnvironment) {
            QTRY_VERIFY(warningsOf(burger, "lineWarnings"));
            QVERIFY(warningsOf(pudim, "placarWarnings"));
            const qreal withMarks = burger->height();
            marks.setStoredEnabled(false);
            QTRY_VERIFY(burger->height() < withMarks);
        }
        QTRY_COMPARE(warningsOf(burger, "lineWarnings"), nullptr);
        QTRY_COMPARE(warningsOf(lineOf(fixture, 702), "lineWarnings"), nullptr);
        QTRY_COMPARE(warningsOf(pudim, "placarWarnings"), nullptr);
        QVERIFY(!state->alergia());
        QVERIFY(!part(card, "cardAlergia")->isVisible());
        for (const auto& row : state->lines()->rows())
            QVERIFY(row.marcaAlergia.isEmpty() && row.marcaSem.isEmpty() && row.marcasHeight == 0);
        // The variable wins over the screen: turned on there, still off.
        marks.setStoredEnabled(true);
        if (byEnvironment) {
            QTest::qWait(50);
            QCOMPARE(warningsOf(burger, "lineWarnings"), nullptr);
        } else {
            QTRY_VERIFY(warningsOf(burger, "lineWarnings"));
            QTRY_VERIFY(warningsOf(pudim, "placarWarnings"));
        }
    }

    // Expo: a sale's lines from two locations on one card, each under its location's label; a line
    // wears its own marks under its description, below the label.
    void expoCard()
    {
        auto reply = [](int kdsPedidoId, int kdsItemId, const char* descricao, const char* nota) {
            nlohmann::json item = {{"KDSPedidoId", kdsPedidoId}, {"KDSItemId", kdsItemId}, {"Sequencia", 1}, {"NovoProduto", 1},
                {"Qtd", 1}, {"Descricao", descricao}, {"ModoPreparo1", nota}, {"Status", 0}};
            nlohmann::json pedido = {{"PedidoId", 900}, {"KDSPedidoId", kdsPedidoId}, {"Origem", "M"}, {"Identificacao", "9"},
                {"QtdItensPedido", 1}, {"ItensPedido", {item}}};
            return std::make_shared<const ResponseKorvelKdsPedidos>(ResponseKorvelKdsPedidos::fromJson(
                {{"CodigoRetorno", 1}, {"Mensagem", "OK"}, {"Pedidos", {pedido}}}));
        };
        expo::Merger merger;
        merger.setLocImpIds({"1", "2"});
        const ResponseKorvelKdsPedidos merged = merger.merge({{"Cozinha", reply(81, 811, "Moqueca", "Sem coentro"), true, {}},
            {"Bar", reply(82, 821, "Caipirinha", "ALERGIA A CAMARÃO"), true, {}}});
        QVERIFY(merged.pedidos && merged.pedidos->size() == 1);

        Fixture fixture;
        QQuickItem* card = fixture.harness.create(kCard, {{"pedido", QVariant::fromValue(merged.pedidos->front())}});
        QVERIFY(card);
        QQuickItem* moqueca = lineOf(fixture, 811);
        QQuickItem* caipirinha = lineOf(fixture, 821);
        QVERIFY(moqueca && caipirinha);
        QQuickItem* sem = warningsOf(moqueca, "lineWarnings");
        QQuickItem* both = warningsOf(caipirinha, "lineWarnings");
        QVERIFY(sem && both);
        QTRY_COMPARE(markText(sem, "lineSem", WarningIcon::Without), QString("SEM COENTRO"));
        QCOMPARE(markText(sem, "lineAlergia", WarningIcon::Allergy), QString());
        QCOMPARE(markText(both, "lineAlergia", WarningIcon::Allergy), QString::fromUtf8("ALERGIA, CAMARÃO"));
        // Label, description, marks, notes: top to bottom, none over another.
        QQuickItem* label = testsupport::linePart(caipirinha, "produtoEstacao");
        QVERIFY(label && label->isVisible());
        QCOMPARE(textOf(label), QString("Bar"));
        QQuickItem* descricao = part(caipirinha, "produtoDescricao");
        QQuickItem* marks = testsupport::linePart(caipirinha, "lineWarnings");
        QQuickItem* notas = testsupport::linePart(caipirinha, "produtoNotas");
        const auto top = [caipirinha](QQuickItem* item) { return item->mapToItem(caipirinha, QPointF()).y(); };
        QVERIFY(top(descricao) >= top(label) + label->height() - 0.5);
        QVERIFY(top(marks) >= top(descricao) + descricao->height() - 0.5);
        QVERIFY(top(notas) >= top(marks) + marks->height() - 0.5);
        QVERIFY(card->findChild<CardKdsState*>()->alergia());
    }

    // A scoreboard row wears the marks of its description and notes, in the row's own text colour
    // for the "no" modifier.
    void scoreboardRows()
    {
        Fixture fixture;
        Placar placar = Placar::fromJson(nlohmann::json::object());
        placar.corCabecalho = QStringLiteral("202020");
        placar.corFundo = QStringLiteral("263238");
        placar.usarPlacar = QStringLiteral("S");
        Fixture::appBloc().changePlacar(placar);
        QQuickItem* column = fixture.harness.create(kColumn, {{"produtosPlacar", placarProdutos()}});
        QVERIFY(column);
        QTRY_VERIFY(fixture.harness.find("placarRow_2"));
        QQuickItem* pudim = fixture.harness.find("placarRow_0");
        QQuickItem* coca = fixture.harness.find("placarRow_1");
        QQuickItem* risoto = fixture.harness.find("placarRow_2");

        QQuickItem* both = warningsOf(pudim, "placarWarnings");
        QVERIFY(both);
        QTRY_COMPARE(markText(both, "lineAlergia", WarningIcon::Allergy), QString("LEITE"));
        QCOMPARE(markText(both, "lineSem", WarningIcon::Without), QString("SEM LEITE"));
        // On the dark scoreboard the modifier's words are white, as the row's texts.
        QCOMPARE(part(both, "lineSemText")->property("color").value<QColor>(), QColor(Qt::white));
        QCOMPARE(textOf(part(pudim, "placarObservacao")), QString("sem leite condensado"));
        // Under the description, above the notes, inside the row.
        QQuickItem* loader = part(pudim, "placarWarnings");
        QQuickItem* descricao = part(pudim, "placarDescricao");
        QQuickItem* notas = part(pudim, "placarObservacao");
        const auto yIn = [pudim](QQuickItem* item) { return item->mapToItem(pudim, QPointF()).y(); };
        QVERIFY(yIn(loader) >= yIn(descricao) + descricao->height() - 0.5);
        QVERIFY(yIn(notas) >= yIn(loader) + loader->height() - 0.5);
        QVERIFY(yIn(notas) + notas->height() <= pudim->height() + 0.5);

        QCOMPARE(warningsOf(coca, "placarWarnings"), nullptr);
        QQuickItem* camarao = warningsOf(risoto, "placarWarnings");
        QVERIFY(camarao);
        QTRY_COMPARE(markText(camarao, "lineAlergia", WarningIcon::Allergy), QString::fromUtf8("CAMARÕES"));
        QCOMPARE(markText(camarao, "lineSem", WarningIcon::Without), QString());
    }
};

KDS_TEST_MAIN(TestWarningMarks)
} // namespace test_warning_marks
#include "test_warning_marks.moc"
