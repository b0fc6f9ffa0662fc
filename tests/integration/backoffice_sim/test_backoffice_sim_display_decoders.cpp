// What the simulator sends, read back by the display's own decoders: every reply must decode, and
// an orders reply must come out of the display's records exactly as it went in.
#include "sim_configurations.h"
#include "sim_generator.h"
#include "sim_scoreboard.h"
#include "sim_state.h"
#include "sim_wire.h"

#include "json_qtest.h"

#include "app/modules/configuracoes/domain/entities/display_configuration.h"
#include "app/modules/home/infra/models/response_alterar_status.h"
#include "app/modules/home/infra/models/response_finalizar_pedido.h"
#include "app/modules/home/infra/models/response_korvel_kds_pedidos.h"

#include <QTest>

#include "support/test_main.h"

namespace test_backoffice_sim_display_decoders {

// Each test passes the simulator's reply through JSON text before decoding it, as the display
// would receive it, so errors in writing and in reading both show. The tests share no state.
class TestBackofficeSimDisplayDecoders final : public QObject {
    Q_OBJECT

private slots:
    void ordersRepliesRoundTrip_data();
    void ordersRepliesRoundTrip();
    void statusAndFinishRepliesDecode();
    void configurationsDecode_data();
    void configurationsDecode();
};

void TestBackofficeSimDisplayDecoders::ordersRepliesRoundTrip_data()
{
    QTest::addColumn<QString>("text");
    // The same instant dates the orders and the replies built from them.
    const QDateTime now = QDateTime::currentDateTime();
    sim::SimState state(5);
    state.populate(12, now);
    for (const std::string station : {"1", "2", "3"}) {
        const auto orders = state.openOrders(station);
        // The scoreboard is computed from the very orders sent, so both halves of the reply
        // describe the same station.
        const std::string text = sim::ordersReply(orders, sim::scoreboard(orders), now, 7, now).dump();
        // The row name is a temporary string, which is fine because newRow copies it.
        QTest::newRow(("station " + station).c_str()) << QString::fromStdString(text);
    }
    // This text comes from the benchmark's own generator and not from a SimState, so it needs a
    // row of its own.
    QTest::newRow("benchmark reply") << QString::fromStdString(sim::generateOrdersReplyText(15, 6, 2));
    // With nothing open the reply must still carry an empty Pedidos list, since the test requires
    // the decoded list to be present.
    QTest::newRow("empty station") << QString::fromStdString(sim::ordersReply({}, {}, now, 5, now).dump());
}

void TestBackofficeSimDisplayDecoders::ordersRepliesRoundTrip()
{
    QFETCH(QString, text);
    const std::string utf8 = text.toStdString();
    // The text is parsed twice: ordered_json keeps the keys in the order they were sent for the
    // comparison, while the decoder takes plain json, which sorts them.
    const auto sent = nlohmann::ordered_json::parse(utf8);
    const ResponseKorvelKdsPedidos decoded = ResponseKorvelKdsPedidos::fromJson(nlohmann::json::parse(utf8));
    QVERIFY(decoded.pedidos.has_value());
    // Comparing the sizes first makes a lost order show up as two numbers and not as two long
    // documents.
    QCOMPARE(decoded.pedidos->size(), sent["Pedidos"].size());
    // A field the display's records drop, rename or turn into another type makes the two documents
    // differ here.
    QCOMPARE(decoded.toJson(), sent);
}

void TestBackofficeSimDisplayDecoders::statusAndFinishRepliesDecode()
{
    const QDateTime now = QDateTime::currentDateTime();
    // The item id 5012 and status 2 given here must come back in infoItemPedido, which shows that
    // they are not swapped or lost.
    const auto status = ResponseAlterarStatus::fromJson(
        nlohmann::json::parse(sim::statusReply(1, "ok", now, sim::ItemStatus{5012, 2}).dump()));
    QCOMPARE(status.codigoRetorno, std::optional<std::int64_t>(1));
    // Each optional is tested before it is dereferenced; QVERIFY leaves the test on failure, so
    // the lines below can rely on it.
    QVERIFY(status.resumo && status.resumo->ultimaAlteracaoDados);
    QVERIFY(status.infoItemPedido);
    QCOMPARE(status.infoItemPedido->kdsItemId, std::optional<std::int64_t>(5012));
    QCOMPARE(status.infoItemPedido->status, std::optional<std::int64_t>(2));

    // A refusal carries code 0 and no item, and must still decode. Its accented message also shows
    // that UTF-8 text survives the trip.
    const auto refused = ResponseAlterarStatus::fromJson(
        nlohmann::json::parse(sim::statusReply(0, "Item 1 não encontrado.", now, std::nullopt).dump()));
    QCOMPARE(refused.codigoRetorno, std::optional<std::int64_t>(0));
    QCOMPARE(refused.mensagem, std::optional<QString>(QStringLiteral("Item 1 não encontrado.")));

    const auto finished =
        ResponseFinalizarPedido::fromJson(nlohmann::json::parse(sim::finishReply(1, "Pedido finalizado.", now).dump()));
    QCOMPARE(finished.codigoRetorno, std::optional<std::int64_t>(1));
    QVERIFY(finished.resumo && finished.resumo->ultimaAlteracaoDados);
}

void TestBackofficeSimDisplayDecoders::configurationsDecode_data()
{
    QTest::addColumn<QString>("name");
    // The expected values differ between rows where possible, so a decoder that always returned
    // its defaults would fail on Cozinha.
    QTest::addColumn<int>("columns");
    QTest::addColumn<QString>("usarPlacar");
    QTest::addColumn<double>("descriptionFont");
    QTest::addColumn<QString>("newOrderSound");
    QTest::newRow("Teste") << "Teste" << 4 << "S" << 18.0 << "S";
    QTest::newRow("Cozinha") << "Cozinha" << 3 << "N" << 22.0 << "S";
    // Sizes left out and the sound switch given as null take the display's defaults.
    QTest::newRow("Bar") << "Bar" << 5 << "S" << 18.0 << "S";
    QTest::newRow("Movimento") << "Movimento" << 5 << "S" << 20.0 << "S";
}

void TestBackofficeSimDisplayDecoders::configurationsDecode()
{
    QFETCH(QString, name);
    QFETCH(int, columns);
    QFETCH(QString, usarPlacar);
    QFETCH(double, descriptionFont);
    QFETCH(QString, newOrderSound);
    const auto text = sim::configurationText(name.toStdString());
    // The text is optional, so it has to be present before it is dereferenced below.
    QVERIFY(text);
    const DisplayConfiguration configuration = decodeDisplayConfiguration(QString::fromStdString(*text));
    QCOMPARE(configuration.painelPedidos1.qtdColunasPanelPedidos, std::optional<std::int64_t>(columns));
    QCOMPARE(configuration.placar.usarPlacar, std::optional<QString>(usarPlacar));
    QCOMPARE(configuration.painelPedidos1.tamFonteProdutoDescricao, std::optional<double>(descriptionFont));
    QCOMPARE(configuration.painelPedidos1.usarSomNovoPedido, std::optional<QString>(newOrderSound));
    // Only presence is checked, so this colour must be set after decoding in every configuration,
    // whatever its value.
    QVERIFY(configuration.painelPedidos1.corFundoInformacoesPedidoCheckOutAtraso.has_value());
}

KDS_TEST_GUILESS_MAIN(TestBackofficeSimDisplayDecoders)
} // namespace test_backoffice_sim_display_decoders
#include "test_backoffice_sim_display_decoders.moc"
