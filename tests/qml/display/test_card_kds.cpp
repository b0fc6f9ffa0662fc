#include "display_fixture.h"

#include "app/modules/home/domain/entities/pedidos.h"
#include "app/shared/components/card_kds_state.h"
#include "app/shared/text/text_fit.h"
#include "support/test_support.h"

#include <QDateTime>

#include <cmath>
#include <QFont>
#include <QImage>
#include <QQuickItem>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include "support/test_main.h"

namespace test_card_kds {

using displaytest::Fixture;
using testsupport::CannedReply;

namespace {
// Only the width is given. Nothing around the card lays it out, so a test that taps it or measures
// its lower parts first sets its height to implicitHeight.
const QString kCard = QStringLiteral("CardKds { width: 420 }");

// An item entered `minutesAgo` minutes before now, attention after 5 minutes, late after 15.
nlohmann::json itemEntered(int minutesAgo, int kdsItemId, int sequencia, int novoProduto)
{
    // Date and time both come from the one shifted instant, so an entry across midnight stays
    // consistent: at 00:05, ten minutes ago gives 23:55 with the previous day's date. TempoLancto
    // is plain text without padding, so 1 gives "00:1" and 60 gives "00:60".
    const QDateTime launched = QDateTime::currentDateTime().addSecs(-60LL * minutesAgo);
    return {{"KDSItemId", kdsItemId}, {"Sequencia", sequencia}, {"NovoProduto", novoProduto}, {"Qtd", 1},
        {"Descricao", "Item " + std::to_string(kdsItemId)}, {"DataLancto", launched.toString("yyyyMMdd").toStdString()},
        {"HorarioLancto", launched.toString("HHmmss").toStdString()}, {"TempoPreparoAtencao", 5}, {"TempoPreparo", 15},
        {"TempoLancto", "00:" + std::to_string(minutesAgo)}};
}

// Builds order 40 with a single item, 401, entered the given number of minutes ago. The waiting
// stage of the card follows from that item's entry time.
Pedidos pedido(const char* origem, int minutesAgo, nlohmann::json extra = nlohmann::json::object())
{
    nlohmann::json json = {{"KDSPedidoId", 40}, {"Origem", origem}, {"Identificacao", "12"}, {"SubIdentificacao", ""},
        {"SenhaPainel", 0}, {"QtdItensPedido", 1}, {"ItensPedido", {itemEntered(minutesAgo, 401, 1, 1)}}};
    // Keys in extra replace the defaults whole; nothing is merged or appended. A test that passes
    // its own ItensPedido therefore loses item 401, while QtdItensPedido stays 1 unless it is
    // passed as well.
    json.update(extra);
    return Pedidos::fromJson(json);
}

// Each origin's three colours distinct: light within time, mid for attention, dark when late.
PainelPedidos painelComCores(nlohmann::json extra = nlohmann::json::object())
{
    // For AtId and Entrega the dark value stands under the Atencao key and the light one under
    // Atraso, since the card reads these two keys crosswise. The rows of header_data depend on
    // this arrangement.
    nlohmann::json json = {{"QtdLinhasPanelPedidos", 2}, {"TempoAtraso", 30}, {"TamFonteCabecalhoCard", 19},
        {"CorFundoInformacoesPedidoMesa", "FFFFFF"}, {"CorFundoInformacoesPedidoMesaAtencao", "FFEB3B"},
        {"CorFundoInformacoesPedidoMesaAtraso", "B71C1C"}, {"CorFundoInformacoesPedidoAtId", "E0F7FA"},
        {"CorFundoInformacoesPedidoAtIdAtencao", "0D47A1"}, {"CorFundoInformacoesPedidoAtIdAtraso", "FFF59D"},
        {"CorFundoInformacoesPedidoEntrega", "F1F8E9"}, {"CorFundoInformacoesPedidoEntregaAtencao", "1B5E20"},
        {"CorFundoInformacoesPedidoEntregaAtraso", "C5E1A5"}, {"CorFundoInformacoesPedidoCheckOut", "FCE4EC"},
        {"CorFundoInformacoesPedidoCheckOutAtencao", "F48FB1"}, {"CorFundoInformacoesPedidoCheckOutAtraso", "880E4F"}};
    // As in pedido, a key given in extra takes the place of the default, so a test can change a
    // single setting and keep the other colours.
    json.update(extra);
    return PainelPedidos::fromJson(json);
}

QQuickItem* part(QQuickItem* root, const QString& name) { return testsupport::findItem(root, name); }
QColor colorOf(QQuickItem* item) { return item->property("color").value<QColor>(); }
QFont fontOf(QQuickItem* item) { return item->property("font").value<QFont>(); }
QString textOf(QQuickItem* item) { return item->property("text").toString(); }

} // namespace

class TestCardKds final : public QObject {
    Q_OBJECT

private slots:
    void header_data()
    {
        QTest::addColumn<QByteArray>("origem");
        QTest::addColumn<int>("minutesAgo");
        QTest::addColumn<QColor>("header");
        QTest::addColumn<bool>("darkText");
        QTest::newRow("table within time") << QByteArray("M") << 1 << QColor(0xFF, 0xFF, 0xFF) << true;
        QTest::newRow("table attention") << QByteArray("M") << 10 << QColor(0xFF, 0xEB, 0x3B) << true;
        QTest::newRow("table late") << QByteArray("M") << 60 << QColor(0xB7, 0x1C, 0x1C) << false;
        QTest::newRow("attendance attention reads the Atraso key") << QByteArray("A") << 10 << QColor(0xFF, 0xF5, 0x9D) << true;
        QTest::newRow("attendance late reads the Atencao key") << QByteArray("A") << 60 << QColor(0x0D, 0x47, 0xA1) << false;
        QTest::newRow("delivery attention reads the Atraso key") << QByteArray("E") << 10 << QColor(0xC5, 0xE1, 0xA5) << true;
        QTest::newRow("delivery late reads the Atencao key") << QByteArray("E") << 60 << QColor(0x1B, 0x5E, 0x20) << false;
        QTest::newRow("check-out late") << QByteArray("C") << 60 << QColor(0x88, 0x0E, 0x4F) << false;
        QTest::newRow("other origin stays the table colour") << QByteArray("X") << 60 << QColor(0xFF, 0xFF, 0xFF) << true;
    }
    void header()
    {
        QFETCH(QByteArray, origem);
        QFETCH(int, minutesAgo);
        QFETCH(QColor, header);
        QFETCH(bool, darkText);
        Fixture fixture;
        Fixture::appBloc().changePainelPedidos1(painelComCores());
        QQuickItem* card = fixture.harness.create(kCard,
            {{"pedido", QVariant::fromValue(pedido(origem.constData(), minutesAgo, {{"QtdItensPedido", 3}}))}});
        QVERIFY(card);

        QCOMPARE(colorOf(part(card, "cardHeader")), header);
        const QColor text = darkText ? QColor(Qt::black) : QColor(Qt::white);
        const QColor countText = darkText ? QColor(Qt::white) : QColor(Qt::black);
        QQuickItem* identificacao = part(card, "cardIdentificacao");
        QQuickItem* tempo = part(card, "cardTempoLancto");
        QCOMPARE(colorOf(identificacao), text);
        QCOMPARE(colorOf(tempo), text);
        // The count is drawn in its circle by the badge itself.
        QQuickItem* count = part(card, "cardBadge");
        QCOMPARE(colorOf(count), text);
        QCOMPARE(count->property("textColor").value<QColor>(), countText);
        QCOMPARE(textOf(count), QString("3"));
        QCOMPARE(textOf(tempo), QStringLiteral("00:%1").arg(minutesAgo));
        for (QQuickItem* item : {identificacao, tempo}) {
            QCOMPARE(fontOf(item).weight(), QFont::Bold);
            QCOMPARE(item->property("textFormat").toInt(), int(Qt::PlainText));
        }
        QCOMPARE(fontOf(count).weight(), QFont::Bold);
        QCOMPARE(fontOf(tempo).pixelSize(), 19);
        QCOMPARE(fontOf(count).pixelSize(), 19);
        // An identification too wide for its third on one line shrinks before it breaks ("Check-out 12").
        const int identSize = fontOf(identificacao).pixelSize();
        QVERIFY(identSize <= 19 && identSize >= 12);
        QVERIFY(identSize == 19 || identificacao->property("lineCount").toInt() == 1);
        // Three equal parts: the badge at the right, inset by 6.
        QQuickItem* badge = part(card, "cardBadge");
        QCOMPARE(identificacao->width(), part(card, "cardHeader")->width() / 3);
        QCOMPARE(badge->mapToItem(part(card, "cardHeader"), QPointF(badge->width(), 0)).x(), part(card, "cardHeader")->width() - 6);
    }

    void identification_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("expected");
        // The origin picks the prefix: M gives Mesa, A gives At.Id, E gives Entrega and others
        // give Outro. A sub-identification and a non-zero SenhaPainel add one line each; an empty
        // or absent value and a 0 add none, which leaves "Mesa 12" on one line.
        QTest::newRow("table 12 on one line") << QByteArray(R"({"Origem": "M", "Identificacao": "12", "SubIdentificacao": "", "SenhaPainel": 0})")
                                              << "Mesa 12";
        QTest::newRow("attendance on three lines")
            << QByteArray(R"({"Origem": "A", "Identificacao": "35", "SubIdentificacao": "Carla", "SenhaPainel": 102})")
            << "At.Id 35\nCarla\nPainel:102";
        QTest::newRow("unknown origin") << QByteArray(R"({"Origem": "X", "Identificacao": "8", "SubIdentificacao": "", "SenhaPainel": 0})")
                                        << "Outro 8";
        QTest::newRow("markup is shown as typed") << QByteArray(R"({"Origem": "E", "Identificacao": "<i>9</i>", "SenhaPainel": 0})")
                                                  << "Entrega <i>9</i>";
    }
    void identification()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, expected);
        Fixture fixture;
        QQuickItem* card = fixture.harness.create(kCard, {{"pedido", QVariant::fromValue(Pedidos::fromJson(nlohmann::json::parse(json.toStdString())))}});
        QVERIFY(card);
        // Drawn as given; where the third is too narrow it wraps, between words only.
        QQuickItem* identificacao = part(card, "cardIdentificacao");
        QCOMPARE(identificacao->property("sourceText").toString(), expected);
        // Comparing word by word accepts a line break in place of a space, so "Mesa" and "12" on
        // two lines still match "Mesa 12". A break inside a word would give an extra piece and
        // fail.
        QCOMPARE(textOf(identificacao).split(QRegularExpression("\\s+")), expected.split(QRegularExpression("\\s+")));
        // No colours configured yet: the fixed fallback colour, with black text.
        QCOMPARE(colorOf(part(card, "cardHeader")), QColor(0x9E, 0x9E, 0x9E));
        QCOMPARE(colorOf(part(card, "cardIdentificacao")), QColor(Qt::black));
    }

    void height_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<QByteArray>("rows"); // empty: absent
        QTest::addColumn<double>("expected");
        // The expected heights equal window / rows - 0.015 * window: 1000 / 2 - 15 = 485, 900 / 3
        // - 13.5 = 286.5 and, with two rows assumed, 800 / 2 - 12 = 388.
        QTest::newRow("2 rows in 1000 px") << 1000 << QByteArray("2") << 485.0;
        QTest::newRow("3 rows in 900 px") << 900 << QByteArray("3") << 286.5;
        QTest::newRow("no row count: two rows") << 800 << QByteArray() << 388.0;
    }
    void height()
    {
        QFETCH(int, window);
        QFETCH(QByteArray, rows);
        QFETCH(double, expected);
        // The card's height derives from the window's height, so the window is made to the size of
        // the data row; its width plays no part in the expected value.
        Fixture fixture(QSize(1280, window));
        if (!rows.isEmpty())
            Fixture::appBloc().changePainelPedidos1(PainelPedidos::fromJson({{"QtdLinhasPanelPedidos", rows.toInt()}}));
        QQuickItem* card = fixture.harness.create(kCard, {{"pedido", QVariant::fromValue(pedido("M", 1))}});
        QVERIFY(card);
        QCOMPARE(card->implicitHeight(), expected);
        card->setHeight(card->implicitHeight());
        // The raised card keeps a margin of 6 on every side.
        QQuickItem* surface = part(card, "cardSurface");
        // The margin of 6 above and below takes 12 off the height, so a card of 485 has a surface
        // of 473.
        QCOMPARE(surface->height(), expected - 12);
        QCOMPARE(surface->mapToItem(card, QPointF(0, 0)), QPointF(6, 6));
    }

    void productLinesAreGroupedByNewProduct()
    {
        Fixture fixture;
        Fixture::appBloc().changePainelPedidos1(painelComCores());
        nlohmann::json itens = nlohmann::json::array();
        const int novo[] = {1, 0, 0, 1, 0};
        for (int k = 0; k < 5; ++k)
            itens.push_back(itemEntered(1, 501 + k, k + 1, novo[k]));
        QQuickItem* card = fixture.harness.create(kCard, {{"pedido", QVariant::fromValue(pedido("M", 1, {{"ItensPedido", itens}}))}});
        QVERIFY(card);
        card->setHeight(card->implicitHeight());

        // One row per line, in the order's order: each product line followed by its further lines.
        QQuickItem* list = part(card, "cardProdutos");
        QCOMPARE(list->property("count").toInt(), 5);
        QList<QQuickItem*> rows;
        for (int id = 501; id <= 505; ++id) {
            QQuickItem* row = nullptr;
            QTRY_VERIFY((row = part(card, QStringLiteral("produtoTile_%1").arg(id))));
            rows << row;
        }
        for (int i = 1; i < rows.size(); ++i)
            QCOMPARE(rows[i]->mapToItem(list, QPointF(0, 0)).y(), rows[i - 1]->mapToItem(list, QPointF(0, 0)).y() + rows[i - 1]->height());
        // Items 2 and 3 belong to the first product line, item 5 to the second: they share its
        // background and its weight is theirs no more.
        const QColor white(Qt::white);
        const QColor grey(0xEE, 0xEE, 0xEE);
        const QList<QColor> backgrounds {white, white, white, grey, grey};
        const QList<int> weights {QFont::Bold, QFont::Normal, QFont::Normal, QFont::Bold, QFont::Normal};
        for (int i = 0; i < rows.size(); ++i) {
            QCOMPARE(testsupport::lineBackground(rows[i]), backgrounds[i]);
            QCOMPARE(fontOf(part(rows[i], "produtoDescricao")).weight(), weights[i]);
        }
        // The second product line starts under a 2 px band; further lines have none.
        auto textTop = [&](int i) { return part(rows[i], "produtoDescricao")->mapToItem(rows[i], QPointF(0, 0)).y(); };
        QCOMPARE(textTop(3), textTop(0) + 2);
        QCOMPARE(textTop(1), 0.0);
        QCOMPARE(textTop(4), 0.0);

        // The list takes three quarters of the room under the header, the button the rest.
        QQuickItem* header = part(card, "cardHeader");
        QQuickItem* button = part(card, "finalizar_40");
        const double below = part(card, "cardSurface")->height() - header->height();
        QVERIFY(list->height() <= below * 3 / 4 + 0.01);
        QCOMPARE(button->mapToItem(part(card, "cardSurface"), QPointF(0, button->height())).y(),
            part(card, "cardSurface")->height() - 4);
        QCOMPARE(button->width(), part(card, "cardSurface")->width() - 8);
    }

    void longListScrollsInsideItsPart()
    {
        Fixture fixture(QSize(1280, 600));
        Fixture::appBloc().changePainelPedidos1(painelComCores({{"QtdLinhasPanelPedidos", 3}}));
        nlohmann::json itens = nlohmann::json::array();
        for (int k = 0; k < 20; ++k)
            itens.push_back(itemEntered(1, 601 + k, k + 1, 1));
        QQuickItem* card = fixture.harness.create(kCard, {{"pedido", QVariant::fromValue(pedido("M", 1, {{"ItensPedido", itens}}))}});
        QVERIFY(card);
        card->setHeight(card->implicitHeight());
        QQuickItem* list = part(card, "cardProdutos");
        const double below = part(card, "cardSurface")->height() - part(card, "cardHeader")->height();
        QTRY_VERIFY(list->property("contentHeight").toReal() > list->height());
        // Three quarters of the room under the header, unless the button needs more of it; the
        // marker of the hidden lines takes the bottom of the lines' part.
        QQuickItem* button = part(card, "finalizar_40");
        const double buttonRoom = std::max(below / 4, std::min(below, button->implicitHeight() + 8));
        QQuickItem* marker = part(card, "cardOverflow");
        // The marker counts the hidden lines once the frame's layout has settled.
        QTRY_VERIFY(marker->isVisible());
        // The list ends on a whole line above the marker: at the bottom of a line that shows whole.
        QVERIFY(list->height() + marker->height() <= below - buttonRoom + 0.01);
        QVERIFY(list->height() + marker->height() > below - buttonRoom - part(card, "produtoTile_601")->height() - 2);
        bool endsOnALine = false;
        for (int k = 0; k < 20 && !endsOnALine; ++k) {
            QQuickItem* line = part(card, QStringLiteral("produtoTile_%1").arg(601 + k));
            endsOnALine = line && qAbs(line->mapToItem(list, QPointF(0, line->height())).y() - list->height()) < 0.5;
        }
        QVERIFY(endsOnALine);
        QVERIFY(button->mapToItem(list, QPointF(0, 0)).y() >= list->height() + marker->height());
        QVERIFY(list->clip());
    }

    // A long order scrolled to its end and back: each line made lies where its marks and notes
    // are, though the list forgets the lines scrolled away and guesses where they were.
    void linesKeepTheirMarksWhenScrolled()
    {
        Fixture fixture(QSize(1280, 600));
        Fixture::appBloc().changePainelPedidos1(painelComCores({{"QtdLinhasPanelPedidos", 3}}));
        nlohmann::json itens = nlohmann::json::array();
        for (int k = 0; k < 60; ++k) {
            nlohmann::json item = itemEntered(1, 601 + k, k + 1, 1);
            // Lines of unlike heights, so no guess from an average is right.
            item["ModoPreparo1"] = k % 3 == 0 ? "Bem passado\nSem cebola\nMolho a parte" : "Sem sal";
            itens.push_back(item);
        }
        QQuickItem* card = fixture.harness.create(kCard, {{"pedido", QVariant::fromValue(pedido("M", 1, {{"ItensPedido", itens}}))}});
        QVERIFY(card);
        card->setHeight(card->implicitHeight());
        QQuickItem* list = part(card, "cardProdutos");
        QTRY_VERIFY(list->property("contentHeight").toReal() > 3 * list->height());
        auto misplaced = [&]() -> QString {
            QQuickItem* content = list->property("contentItem").value<QQuickItem*>();
            int checked = 0;
            for (QQuickItem* tile : content->childItems()) {
                if (!tile->objectName().startsWith(QLatin1String("produtoTile_")) || !tile->isVisible())
                    continue;
                // Those in view (the list keeps its current line made, at a guessed place, when
                // it scrolls away from it).
                const QRectF inList = tile->mapRectToItem(list, QRectF(0, 0, tile->width(), tile->height()));
                if (inList.bottom() <= 0 || inList.top() >= list->height())
                    continue;
                QQuickItem* notes = testsupport::linePart(tile, QStringLiteral("produtoNotas"));
                QQuickItem* descricao = part(tile, "produtoDescricao");
                if (!notes)
                    return tile->objectName() + QStringLiteral(": no notes");
                const QRectF at = notes->mapRectToItem(tile, QRectF(0, 0, notes->width(), notes->height()));
                const qreal under = descricao->y() + descricao->height();
                if (at.top() < under - 0.5 || at.bottom() > tile->height() + 0.5)
                    return QStringLiteral("%1: notes at %2..%3 in a line %4 high").arg(tile->objectName()).arg(at.top()).arg(at.bottom()).arg(tile->height());
                if (testsupport::lineBackground(tile) != QColor(Qt::white) && testsupport::lineBackground(tile) != QColor(0xEE, 0xEE, 0xEE))
                    return tile->objectName() + QStringLiteral(": no background under it");
                ++checked;
            }
            return checked > 0 ? QString() : QStringLiteral("no line made");
        };
        QCOMPARE(misplaced(), QString());
        // Down to the end, letting the list make and drop lines; then back to the first line.
        for (int step = 0; step < 200; ++step) {
            const qreal top = list->property("originY").toReal();
            const qreal end = top + list->property("contentHeight").toReal() - list->height();
            const qreal at = std::min(end, list->property("contentY").toReal() + 150);
            list->setProperty("contentY", at);
            QTest::qWait(20);
            QCOMPARE(misplaced(), QString());
            if (at >= end - 0.5)
                break;
        }
        QTRY_COMPARE(part(card, "cardOverflow")->isVisible(), false);
        card->setProperty("lineCursor", QStringLiteral("601"));
        QQuickItem* first = nullptr;
        QTRY_VERIFY((first = part(card, "produtoTile_601")) && first->isVisible());
        QTRY_COMPARE(misplaced(), QString());
        QQuickItem* cursor = testsupport::linePart(first, QStringLiteral("lineCursor"));
        QVERIFY(cursor && cursor->isVisible());
        QCOMPARE(cursor->mapToItem(first, QPointF(0, 0)).y(), 1.0);
    }

    void finishShowsProgressUntilTheServerAnswers()
    {
        Fixture fixture;
        QVERIFY(fixture.connect());
        Fixture::appBloc().changePainelPedidos1(painelComCores());
        QQuickItem* card = fixture.harness.create(kCard, {{"pedido", QVariant::fromValue(pedido("M", 1))}});
        QVERIFY(card);
        card->setHeight(card->implicitHeight());
        QQuickItem* button = part(card, "finalizar_40");
        QVERIFY(button);
        QCOMPARE(textOf(part(card, "finalizarText")), QString("Finalizar"));
        QCOMPARE(fontOf(part(card, "finalizarText")).capitalization(), QFont::MixedCase);
        QCOMPARE(fontOf(part(card, "finalizarText")).weight(), QFont::Bold);
        QCOMPARE(fontOf(part(card, "finalizarText")).pixelSize(), 19);
        // The word and the tick beside it, centred together.
        QCOMPARE(button->property("tickSize").toReal(), 28.0);
        QVERIFY(button->property("tickShown").toBool());
        QVERIFY(part(card, "finalizarText")->isVisible());
        // The spinner is made only while the finish runs.
        QVERIFY(!part(card, "finalizarBusy"));

        fixture.server.enqueue(CannedReply::silence());
        fixture.harness.tap(button);
        QVERIFY(card->property("busy").toBool());
        QVERIFY(!button->isEnabled());
        QVERIFY(part(card, "finalizarBusy")->isVisible());
        // In the middle of the button.
        QQuickItem* spinner = part(card, "finalizarBusy");
        QCOMPARE(spinner->mapToItem(button, QPointF(spinner->width() / 2, spinner->height() / 2)),
            QPointF(button->width() / 2, button->height() / 2));
        QCOMPARE(spinner->width(), 32.0);
        QVERIFY(!part(card, "finalizarText")->isVisible());
        QVERIFY(!button->property("tickShown").toBool());
        QTRY_COMPARE(fixture.server.requests().size(), 1);
        QCOMPARE(fixture.server.requests().first().target, QByteArray("/datasnap/rest/TServerMethods/KorvelKDSFinalizarPreparoPedido"));
        QCOMPARE(fixture.body(0).at("KDSPedidoId").get<int>(), 40);

        // A second press while it runs does nothing.
        fixture.harness.tap(button);
        fixture.server.answerSilent(CannedReply::json(displaytest::acceptedFinish()));
        QTRY_VERIFY(!card->property("busy").toBool());
        QVERIFY(button->isEnabled());
        QVERIFY(part(card, "finalizarText")->isVisible());
        QVERIFY(button->property("tickShown").toBool());
        QTRY_VERIFY(!part(card, "finalizarBusy"));
        QCOMPARE(fixture.server.requests().size(), 1);
    }

    void refusedFinishLeavesTheCardUsable()
    {
        Fixture fixture;
        QVERIFY(fixture.connect());
        QQuickItem* card = fixture.harness.create(kCard, {{"pedido", QVariant::fromValue(pedido("M", 1))}});
        QVERIFY(card);
        card->setHeight(card->implicitHeight());
        fixture.server.enqueue(CannedReply::json(displaytest::refused()));
        fixture.harness.tap(part(card, "finalizar_40"));
        // The request is awaited first. Checking busy alone would also pass if the tap had done
        // nothing, as the card starts out idle.
        QTRY_COMPARE(fixture.server.requests().size(), 1);
        QTRY_VERIFY(!card->property("busy").toBool());
        QVERIFY(part(card, "finalizar_40")->isEnabled());
    }

    // The finish button on a wide and a narrow card, and warning: the word keeps to its room
    // beside the tick (shrinking, then cut), the warning's text takes the tick's room, amber.
    void finishButtonFitsItsWord_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<bool>("shrinks");
        QTest::newRow("wide card") << 420 << QString() << false;
        QTest::newRow("narrow card") << 120 << QString() << true;
        QTest::newRow("warning on a wide card") << 420 << QString("2 linhas ainda em preparo — pressione de novo") << true;
        QTest::newRow("short warning") << 420 << QString("De novo") << false;
    }
    void finishButtonFitsItsWord()
    {
        QFETCH(int, width);
        QFETCH(QString, warning);
        QFETCH(bool, shrinks);
        Fixture fixture;
        QQuickItem* button = fixture.harness.create(
            QStringLiteral("FinishButton { width: %1; height: implicitHeight; family: Theme.fontFamily; pixelSize: 19 }").arg(width),
            {{"text", warning.isEmpty() ? QStringLiteral("Finalizar") : warning}, {"warning", !warning.isEmpty()}, {"color", QColor(0x21, 0x96, 0xF3)}});
        QVERIFY(button);
        const int size = button->property("fittedSize").toInt();
        QCOMPARE(size < 19, shrinks);
        QVERIFY(size >= 1);
        const QString fitted = button->property("fittedText").toString();
        // Measured as the card's texts are: the word fits between the padding and the tick.
        const qreal wide = lineAdvance(displayFont(button->property("family").toString(), true, size), fitted);
        const qreal left = button->property("textX").toReal();
        const qreal right = warning.isEmpty() ? width - 8 - 28 - 10 : width - 8;
        QVERIFY2(left >= 8 - 0.5 && left + wide <= right + 0.5,
            qPrintable(QStringLiteral("\"%1\" from %2, %3 wide, room to %4").arg(fitted).arg(left).arg(wide).arg(right)));
        QCOMPARE(button->property("tickShown").toBool(), warning.isEmpty());
        QCOMPARE(button->property("faceColor").value<QColor>(), warning.isEmpty() ? QColor(0x21, 0x96, 0xF3) : QColor(0xFF, 0xB3, 0x00));
        QVERIFY(button->implicitHeight() >= 52);
    }

    // A press shows on the face; a tap is a press and a release inside it, not a finger that
    // slides off, and a disabled button takes none.
    void finishButtonPress()
    {
        Fixture fixture;
        QQuickItem* button = fixture.harness.create(
            QStringLiteral("FinishButton { width: 300; height: 56; text: \"Finalizar\"; family: Theme.fontFamily; pixelSize: 19 }"),
            {{"color", QColor(0x21, 0x96, 0xF3)}});
        QVERIFY(button);
        QSignalSpy clicked(button, SIGNAL(clicked()));
        QQuickWindow* window = &fixture.harness.window();
        const QPoint centre = button->mapToScene(QPointF(150, 28)).toPoint();
        const QColor face = button->property("faceColor").value<QColor>();
        QTest::mousePress(window, Qt::LeftButton, {}, centre);
        QVERIFY(button->property("pressed").toBool());
        QVERIFY(button->property("faceColor").value<QColor>().lightness() < face.lightness());
        QTest::mouseMove(window, centre + QPoint(0, 200));
        QTest::mouseRelease(window, Qt::LeftButton, {}, centre + QPoint(0, 200));
        QCOMPARE(clicked.count(), 0);
        QCOMPARE(button->property("faceColor").value<QColor>(), face);
        QTest::mouseClick(window, Qt::LeftButton, {}, centre);
        QCOMPARE(clicked.count(), 1);
        QVERIFY(!button->hasActiveFocus());
        button->setEnabled(false);
        QTest::mouseClick(window, Qt::LeftButton, {}, centre);
        QCOMPARE(clicked.count(), 1);
        QVERIFY(!button->property("tickShown").toBool());
    }

    // As drawn: the card's white face with its soft edge a pixel under it, the button's face in
    // the theme's colour edge to edge (the word, the tick, and the face around them), the count's
    // circle with its number.
    void cardAsDrawn()
    {
        Fixture fixture;
        Fixture::appBloc().changePainelPedidos1(painelComCores());
        QQuickItem* card = fixture.harness.create(kCard, {{"pedido", QVariant::fromValue(pedido("M", 1, {{"QtdItensPedido", 3}}))}});
        QVERIFY(card);
        // Whole pixels, so the soft edge fills a pixel row of its own.
        card->setHeight(300);
        QVERIFY(QTest::qWaitForWindowExposed(&fixture.harness.window()));
        const QImage shot = fixture.harness.window().grabWindow();
        QVERIFY(!shot.isNull());
        const qreal ratio = shot.devicePixelRatio();
        // The pixel the point falls in.
        auto seen = [&](QQuickItem* item, qreal x, qreal y) {
            const QPointF at = item->mapToScene(QPointF(x, y)) * ratio;
            return shot.pixelColor(int(std::floor(at.x())), int(std::floor(at.y())));
        };
        QQuickItem* surface = part(card, "cardSurface");
        QQuickItem* button = part(card, "finalizar_40");
        QVERIFY(surface && button);
        const QColor background = seen(card, 2, card->height() / 2);
        // Inside the face, between the lines and the button, and near its corners.
        const qreal below = button->mapToItem(surface, QPointF(0, 0)).y() - 2;
        for (const QPointF at : {QPointF(surface->width() / 2, below), QPointF(2, surface->height() - 2), QPointF(surface->width() - 2, below)})
            QCOMPARE(seen(surface, at.x(), at.y()), QColor(Qt::white));
        // The soft edge under the face is darker than what lies around the card.
        const QColor edge = seen(surface, surface->width() / 2, surface->height() + 0.5);
        QVERIFY2(edge.lightness() < background.lightness(),
            qPrintable(QStringLiteral("edge %1, around %2, shot %3x%4").arg(edge.name(QColor::HexArgb), background.name(QColor::HexArgb)).arg(shot.width()).arg(shot.height())));
        // The button's face, left of its word, in its middle, and near its far end.
        const QColor face = button->property("faceColor").value<QColor>();
        const qreal middle = button->height() / 2;
        for (const qreal x : {6.0, button->property("textX").toReal() - 2, button->width() - 6})
            QCOMPARE(seen(button, x, middle), face);
        QCOMPARE(seen(button, button->width() / 2, 8), face);
        // The word and the tick are white on it.
        auto whiteIn = [&](qreal from, qreal to) {
            for (qreal x = from; x < to; x += 0.5)
                for (qreal y = middle - 8; y < middle + 8; y += 0.5)
                    if (seen(button, x, y) == QColor(Qt::white))
                        return true;
            return false;
        };
        QQuickItem* word = part(card, "finalizarText");
        QVERIFY(whiteIn(word->x(), word->x() + word->width()));
        QVERIFY(whiteIn(word->x() + word->width() + 10, word->x() + word->width() + 38));
        // The count's circle in the header's text colour, its number in the count's.
        QQuickItem* badge = part(card, "cardBadge");
        QCOMPARE(seen(badge, 3, badge->height() / 2), colorOf(badge));
        bool number = false;
        const QColor digits = badge->property("textColor").value<QColor>();
        for (qreal x = badge->width() * 0.3; x < badge->width() * 0.7 && !number; x += 0.5)
            for (qreal y = badge->height() * 0.3; y < badge->height() * 0.7 && !number; y += 0.5)
                number = seen(badge, x, y) == digits;
        QVERIFY(number);
    }

    void orderWithoutIdFinishesAsZero()
    {
        Fixture fixture;
        QVERIFY(fixture.connect());
        Pedidos semId = pedido("M", 1);
        // The id is removed after parsing, because pedido always sets one. The button's name then
        // ends at the underscore, and the request carries 0 in place of the id.
        semId.kdsPedidoId.reset();
        QQuickItem* card = fixture.harness.create(kCard, {{"pedido", QVariant::fromValue(semId)}});
        QVERIFY(card);
        card->setHeight(card->implicitHeight());
        fixture.server.enqueue(CannedReply::json(displaytest::acceptedFinish()));
        fixture.harness.tap(part(card, "finalizar_"));
        QTRY_COMPARE(fixture.server.requests().size(), 1);
        QCOMPARE(fixture.body(0).at("KDSPedidoId").get<int>(), 0);
        QTRY_VERIFY(!card->property("busy").toBool());
    }

    void productTapCarriesTheOrderId()
    {
        Fixture fixture;
        QVERIFY(fixture.connect());
        Fixture::appBloc().changePainelPedidos1(painelComCores({{"UsarComPreparo", "S"}}));
        QQuickItem* card = fixture.harness.create(kCard, {{"pedido", QVariant::fromValue(pedido("M", 1))}});
        QVERIFY(card);
        card->setHeight(card->implicitHeight());
        QQuickItem* tile = nullptr;
        QTRY_VERIFY((tile = part(card, "produtoTile_401")));
        QTRY_VERIFY(tile->height() > 0);
        fixture.server.enqueue(CannedReply::json(displaytest::acceptedStatus(401, 1)));
        fixture.harness.tap(tile);
        QTRY_COMPARE(fixture.server.requests().size(), 1);
        QCOMPARE(fixture.server.requests().at(0).body, displaytest::statusBody(401, 1));
        QTRY_VERIFY(!testsupport::lineBusy(tile));
    }

    // A poll that brings the order again redraws the card from it.
    void newOrderValueRedrawsTheCard()
    {
        Fixture fixture;
        Fixture::appBloc().changePainelPedidos1(painelComCores());
        Pedidos order = pedido("M", 1);
        QQuickItem* card = fixture.harness.create(kCard, {{"pedido", QVariant::fromValue(order)}});
        QVERIFY(card);
        QCOMPARE(colorOf(part(card, "cardHeader")), QColor(Qt::white));
        (*order.itensPedido)[0] = ItensPedido::fromJson(itemEntered(60, 401, 1, 1));
        order.qtdItensPedido = Number(2);
        card->setProperty("pedido", QVariant::fromValue(order));
        QCOMPARE(colorOf(part(card, "cardHeader")), QColor(0xB7, 0x1C, 0x1C));
        QCOMPARE(textOf(part(card, "cardBadge")), QString("2"));
        QCOMPARE(textOf(part(card, "cardTempoLancto")), QString("00:60"));
    }

    // The same order at a later tick: the header follows the tick's time, the rest stays.
    void tickRecoloursTheHeader_data()
    {
        // The item is already 1 minute old, so the ticks stand for waits of about 3, 11 and 61
        // minutes. Against the limits of 5 and 15 these give stages 0, 1 and 2.
        QTest::addColumn<int>("minutesLater");
        QTest::addColumn<QColor>("header");
        QTest::addColumn<int>("stage");
        QTest::addColumn<bool>("darkText");
        QTest::newRow("still within time") << 2 << QColor(Qt::white) << 0 << true;
        QTest::newRow("attention after 5 minutes") << 10 << QColor(0xFF, 0xEB, 0x3B) << 1 << true;
        QTest::newRow("late after 15 minutes") << 60 << QColor(0xB7, 0x1C, 0x1C) << 2 << false;
    }
    void tickRecoloursTheHeader()
    {
        QFETCH(int, minutesLater);
        QFETCH(QColor, header);
        QFETCH(int, stage);
        QFETCH(bool, darkText);
        Fixture fixture;
        Fixture::appBloc().changePainelPedidos1(painelComCores());
        QQuickItem* card = fixture.harness.create(kCard, {{"pedido", QVariant::fromValue(pedido("M", 1))}});
        QVERIFY(card);
        QCOMPARE(colorOf(part(card, "cardHeader")), QColor(Qt::white));

        // The tick takes the place of the clock, so an hour of waiting is tested without any
        // delay. The entry time in the order stays as it was.
        card->setProperty("tick", QDateTime::currentDateTime().addSecs(60LL * minutesLater));
        QCOMPARE(colorOf(part(card, "cardHeader")), header);
        QCOMPARE(colorOf(part(card, "cardIdentificacao")), darkText ? QColor(Qt::black) : QColor(Qt::white));
        const auto* state = card->findChild<CardKdsState*>();
        QVERIFY(state);
        QCOMPARE(state->property("waitingStage").toInt(), stage);
        // The waiting time is text taken from the order, so a tick leaves it at "00:1" even when
        // the colour changes.
        QCOMPARE(textOf(part(card, "cardTempoLancto")), QString("00:1"));

        // Back to the present: the colour of the present again.
        card->setProperty("tick", QDateTime::currentDateTime());
        QCOMPARE(colorOf(part(card, "cardHeader")), QColor(Qt::white));
    }

    // Each stage wears its own mark and no other: nothing within time, the hollow diamond at
    // attention, the solid disc when late. Read from the drawn picture at three spots of the mark's
    // square: outside the diamond but inside the disc, on the diamond's edge, and in its hollow
    // beside the "!".
    void eachStageShowsItsOwnMarkAlone_data()
    {
        QTest::addColumn<int>("minutesAgo");
        QTest::addColumn<bool>("outside"); // ink where only the disc reaches
        QTest::addColumn<bool>("edge");    // ink on the diamond's edge (the disc covers it too)
        QTest::addColumn<bool>("hollow");  // ink inside the diamond
        QTest::newRow("within time: no mark") << 1 << false << false << false;
        QTest::newRow("attention: the diamond alone") << 10 << false << true << false;
        QTest::newRow("late: the disc alone") << 60 << true << true << true;
    }
    void eachStageShowsItsOwnMarkAlone()
    {
        QFETCH(int, minutesAgo);
        QFETCH(bool, outside);
        QFETCH(bool, edge);
        QFETCH(bool, hollow);
        Fixture fixture;
        // A large header font gives a mark large enough to read its shape pixel by pixel.
        Fixture::appBloc().changePainelPedidos1(painelComCores({{"TamFonteCabecalhoCard", 40}}));
        QQuickItem* card = fixture.harness.create(QStringLiteral("CardKds { width: 700 }"),
            {{"pedido", QVariant::fromValue(pedido("M", minutesAgo))}});
        QVERIFY(card);
        card->setHeight(card->implicitHeight());
        QVERIFY(QTest::qWaitForWindowExposed(&fixture.harness.window()));
        QQuickItem* mark = part(card, "cardStageMark");
        QVERIFY(mark);
        QVERIFY(mark->width() >= 36);
        const QColor paper = colorOf(part(card, "cardHeader"));
        const QColor ink = colorOf(part(card, "cardIdentificacao"));
        const QImage shot = fixture.harness.window().grabWindow();
        QVERIFY(!shot.isNull());
        const qreal ratio = shot.devicePixelRatio();
        auto inkAt = [&](qreal fx, qreal fy) {
            const QPointF at = mark->mapToScene(QPointF(fx * mark->width(), fy * mark->height())) * ratio;
            const QColor seen = shot.pixelColor(at.toPoint());
            auto distance = [&](const QColor& c) {
                return std::abs(seen.red() - c.red()) + std::abs(seen.green() - c.green()) + std::abs(seen.blue() - c.blue());
            };
            return distance(ink) < distance(paper);
        };
        // Outside the diamond (|dx| + |dy| = 0.56 of the size) but well inside the disc.
        QCOMPARE(inkAt(0.22, 0.22), outside);
        // On the diamond's edge (|dx| + |dy| = 0.41).
        QCOMPARE(inkAt(0.295, 0.295), edge);
        // In its hollow, left of the "!" (|dx| = 0.17, dy = 0).
        QCOMPARE(inkAt(0.33, 0.5), hollow);
    }

    // The rule along an attention header's bottom edge stands out from the header above it and
    // from the white card body below it, whatever colour the configuration gives the header.
    void attentionRuleContrastsWithHeaderAndBody_data()
    {
        QTest::addColumn<QString>("colour");
        QTest::newRow("dark green (white text)") << "1B5E20";
        QTest::newRow("yellow (black text)") << "FFEB3B";
        QTest::newRow("grey just dark enough for white text") << "7F7F7F";
        QTest::newRow("grey just light enough for black text") << "808080";
        QTest::newRow("white") << "FFFFFF";
        QTest::newRow("black") << "000000";
    }
    void attentionRuleContrastsWithHeaderAndBody()
    {
        QFETCH(QString, colour);
        Fixture fixture;
        Fixture::appBloc().changePainelPedidos1(painelComCores({{"CorFundoInformacoesPedidoMesaAtencao", colour.toStdString()}}));
        QQuickItem* card = fixture.harness.create(kCard, {{"pedido", QVariant::fromValue(pedido("M", 10))}});
        QVERIFY(card);
        card->setHeight(card->implicitHeight());
        QVERIFY(QTest::qWaitForWindowExposed(&fixture.harness.window()));
        QQuickItem* header = part(card, "cardHeader");
        QQuickItem* rule = part(card, "cardStageBand");
        QVERIFY(rule && rule->isVisible());
        const QColor headerColour = colorOf(header);
        QCOMPARE(headerColour, QColor(QStringLiteral("#") + colour));
        const QImage shot = fixture.harness.window().grabWindow();
        QVERIFY(!shot.isNull());
        auto lightness = [](const QColor& c) { return (0.299 * c.red() + 0.587 * c.green() + 0.114 * c.blue()) / 255; };
        // Rows of the rule, down its left part (clear of the badge), then the first row of the body.
        const QRectF area = rule->mapRectToScene(QRectF(0, 0, rule->width(), rule->height()));
        const int x = int(area.left() + 20);
        qreal againstHeader = 0;
        qreal lowest = -1;
        for (int y = int(std::ceil(area.top())); y < int(std::floor(area.bottom())); ++y) {
            const qreal l = lightness(shot.pixelColor(x, y));
            againstHeader = std::max(againstHeader, std::abs(l - lightness(headerColour)));
            lowest = l;
        }
        QVERIFY(lowest >= 0);
        const QRectF headerArea = header->mapRectToScene(QRectF(0, 0, header->width(), header->height()));
        QCOMPARE(qRound(area.bottom()), qRound(headerArea.bottom()));
        QCOMPARE(shot.pixelColor(x, qRound(headerArea.bottom()) + 1), QColor(Qt::white));
        QVERIFY2(againstHeader >= 0.4, qPrintable(QStringLiteral("rule against header: %1").arg(againstHeader)));
        QVERIFY2(std::abs(lowest - 1.0) >= 0.4, qPrintable(QStringLiteral("rule's lowest row against the body: %1").arg(std::abs(lowest - 1.0))));
    }

    // With every stage given the same header colour and the picture in greyscale, nothing but the
    // marks' shapes is left to tell the stages apart: each pair of stages must still differ plainly.
    void stagesTellApartInGreyscale()
    {
        // Overrides only the three table keys, which is enough because the orders in this test all
        // have origin M.
        const nlohmann::json sameColour = {{"CorFundoInformacoesPedidoMesa", "FFEB3B"},
            {"CorFundoInformacoesPedidoMesaAtencao", "FFEB3B"}, {"CorFundoInformacoesPedidoMesaAtraso", "FFEB3B"}};
        QList<QImage> headers;
        for (const int minutesAgo : {1, 10, 60}) {
            Fixture fixture;
            Fixture::appBloc().changePainelPedidos1(painelComCores(sameColour));
            // The same waiting time text on all three, so the time itself tells nothing either.
            nlohmann::json item = itemEntered(minutesAgo, 401, 1, 1);
            item["TempoLancto"] = "00:30";
            QQuickItem* card = fixture.harness.create(kCard, {{"pedido", QVariant::fromValue(pedido("M", minutesAgo,
                {{"ItensPedido", {item}}}))}});
            QVERIFY(card);
            card->setHeight(card->implicitHeight());
            QQuickItem* header = part(card, "cardHeader");
            QCOMPARE(colorOf(header), QColor(0xFF, 0xEB, 0x3B));
            // The window has to be exposed before it is grabbed, as the picture is taken from what
            // has been rendered.
            QVERIFY(QTest::qWaitForWindowExposed(&fixture.harness.window()));
            // The header's place in the scene is used as a pixel rectangle in the picture, widened
            // to whole pixels. This matches when one scene unit is one pixel.
            const QRectF area = header->mapRectToScene(QRectF(0, 0, header->width(), header->height()));
            const QImage shot = fixture.harness.window().grabWindow();
            QVERIFY(!shot.isNull());
            // Grayscale8 stores one byte per pixel, which lets the loop below index a scan line
            // directly by x.
            headers << shot.copy(area.toAlignedRect()).convertToFormat(QImage::Format_Grayscale8);
        }
        const char* names[] = {"within time", "attention", "late"};
        for (int a = 0; a < 3; ++a) {
            // Starting at a + 1 visits each pair once: 0 with 1, 0 with 2 and 1 with 2.
            for (int b = a + 1; b < 3; ++b) {
                // Both pictures are read with the bounds of the first, so equal sizes are required
                // before any pixel is touched.
                QCOMPARE(headers[a].size(), headers[b].size());
                // Pixels that differ by more than a quarter of the grey scale: a mark, not smoothing.
                int differing = 0;
                for (int y = 0; y < headers[a].height(); ++y) {
                    const uchar* one = headers[a].constScanLine(y);
                    const uchar* other = headers[b].constScanLine(y);
                    // Grey values of 200 and 130 differ by 70 and count; 200 and 150 differ by 50
                    // and do not.
                    for (int x = 0; x < headers[a].width(); ++x)
                        differing += std::abs(int(one[x]) - int(other[x])) > 64 ? 1 : 0;
                }
                // At least 60 strongly differing pixels are required, about the area of an 8 by 8
                // mark, so a few stray edge pixels are not enough.
                QVERIFY2(differing >= 60, qPrintable(QStringLiteral("%1 and %2 differ in %3 pixels only")
                                                        .arg(names[a], names[b]).arg(differing)));
            }
        }
    }
};

KDS_TEST_MAIN(TestCardKds)
} // namespace test_card_kds
#include "test_card_kds.moc"
