/*
 * Checks how a configuration document becomes typed records and how those reach their listeners.
 * decodeDisplayConfiguration reads two panels and a scoreboard from one JSON text, fills in
 * defaults, and throws JsonDecodeError for the whole document if one part is refused. AppBloc then
 * publishes the three records on separate streams, in a fixed order. The last test ties the
 * scoreboard's look with no record at all to the look of an empty one, so the two sets of defaults
 * cannot drift apart.
 */
#include "app/app_bloc.h"
#include "app/modules/configuracoes/domain/entities/display_configuration.h"
#include "app/modules/home/presenter/scoreboard/placar_rows.h"
#include "app/shared/json/json_decode_error.h"

#include <QStringList>
#include <QTest>

#include "support/test_main.h"

namespace test_display_configuration {

namespace {
// A document whose first panel is the given members and whose other two records are empty.
QString withPanel(const QString& members)
{
    // The members go in as raw JSON without outer braces, so a row can give a key a value of the
    // wrong kind. With the other two records empty and acceptable, a refusal can only come from
    // those members.
    return QStringLiteral(R"({"PanelPedidos1":{%1},"PanelPedidos2":{},"Placar":{}})").arg(members);
}

QString withPlacar(const QString& members)
{
    return QStringLiteral(R"({"PanelPedidos1":{},"PanelPedidos2":{},"Placar":{%1}})").arg(members);
}
} // namespace

class TestDisplayConfiguration final : public QObject {
    Q_OBJECT

private slots:
    void threeEmptyObjectsGiveTheDefaults()
    {
        const auto config = decodeDisplayConfiguration(R"({"PanelPedidos1":{},"PanelPedidos2":{},"Placar":{}})");
        // The braces copy both panels into a temporary list that lives as long as the loop, so the
        // two are held to the same defaults.
        for (const PainelPedidos& p : {config.painelPedidos1, config.painelPedidos2}) {
            QCOMPARE(p.tempoEntreAtualizacoes, std::optional<std::int64_t>(5));
            QCOMPARE(p.tamFonteProdutoDescricao, std::optional<double>(18));
            QCOMPARE(p.tamFonteObservacao, std::optional<double>(14));
            QCOMPARE(p.tamFonteQtdProduto, std::optional<double>(18));
            QCOMPARE(p.tamFonteCabecalhoCard, std::optional<double>(18));
            QCOMPARE(p.usarComPreparo, std::optional<QString>("S"));
            QCOMPARE(p.usarSomNovoPedido, std::optional<QString>("S"));
            QCOMPARE(p.tempoPreparoAtencao, std::optional<double>(5));

            // These members have no default and stay absent, which lets the code that uses them
            // tell "not configured" from a configured value. Giving one a default in the decoder
            // would take that away.
            QVERIFY(!p.tempoAtraso && !p.qtdColunasPanelPedidos && !p.qtdLinhasPanelPedidos);
            QVERIFY(!p.espacamentoEntreLinhasItensPedido);
            QVERIFY(!p.margemEsquerdaPedido && !p.margemDireitaPedido);
            QVERIFY(!p.margemSuperiorPedido && !p.margemInferiorPedido);
            QVERIFY(!p.corFundoInformacoesPedidoMesa && !p.corFundoInformacoesPedidoMesaAtencao);
            QVERIFY(!p.corFundoInformacoesPedidoMesaAtraso && !p.corFundoInformacoesPedidoAtId);
            QVERIFY(!p.corFundoInformacoesPedidoAtIdAtencao && !p.corFundoInformacoesPedidoAtIdAtraso);
            QVERIFY(!p.corFundoInformacoesPedidoEntrega && !p.corFundoInformacoesPedidoEntregaAtencao);
            QVERIFY(!p.corFundoInformacoesPedidoEntregaAtraso && !p.corFundoInformacoesPedidoCheckOut);
            QVERIFY(!p.corFundoInformacoesPedidoCheckOutAtencao && !p.corFundoInformacoesPedidoCheckOutAtraso);
            QVERIFY(!p.exibirQtdUmProdutoNovo);
        }
        QVERIFY(!config.placar.corCabecalho && !config.placar.corFundo && !config.placar.usarPlacar);
        QCOMPARE(config.placar.tamFonteDescricao, std::optional<double>(18));
        QCOMPARE(config.placar.tamFonteQtd, std::optional<double>(16));
        QCOMPARE(config.placar.tamFonteObservacao, std::optional<double>(14));
    }

    void documentIsAcceptedOrRefusedAsAWhole_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<bool>("accepted");

        // Integer keys go by how the number is written, not by its value: 5.0 and 3e0 are whole
        // but are refused, as nlohmann::json holds them as floating point. Keys for plain numbers
        // accept both forms.
        QTest::newRow("integer key with a fraction") << withPanel(R"("TempoEntreAtualizacoes":5.0)") << false;
        QTest::newRow("integer key with an exponent") << withPanel(R"("QtdColunasPanelPedidos":3e0)") << false;
        QTest::newRow("integer key as text") << withPanel(R"("QtdLinhasPanelPedidos":"2")") << false;
        // The kind is checked but not the range, so code that uses the value has to cope with a
        // negative one.
        QTest::newRow("integer key negative") << withPanel(R"("TempoAtraso":-3)") << true;
        QTest::newRow("number key with a fraction") << withPanel(R"("TamFonteQtdProduto":20.5)") << true;
        QTest::newRow("number key as text") << withPanel(R"("MargemEsquerdaPedido":"8")") << false;
        QTest::newRow("text key as number") << withPanel(R"("UsarComPreparo":1)") << false;
        QTest::newRow("text key as boolean") << withPanel(R"("UsarSomNovoPedido":true)") << false;
        // null counts as an absent key, not as a value of the wrong kind.
        QTest::newRow("null takes the default") << withPanel(R"("UsarSomNovoPedido":null)") << true;
        // A key whose value is not kept is still checked: text or null passes, a number or an
        // object refuses the document. Dropping such a key from the decoder would turn this row
        // into an accepted one.
        QTest::newRow("discarded key as number") << withPanel(R"("CorFonteInformacoesPedidoMesa":0)") << false;
        QTest::newRow("last discarded key as object")
            << withPanel(R"("CorFonteInformacoesPedidoCheckOutAtraso":{})") << false;
        QTest::newRow("discarded key as text") << withPanel(R"("CorFonteInformacoesPedidoMesa":"FFFFFF")") << true;
        QTest::newRow("discarded key null") << withPanel(R"("CorFonteInformacoesPedidoAtIdAtencao":null)") << true;
        // A key the decoder does not know is skipped whatever its kind, unlike the discarded keys
        // above.
        QTest::newRow("unknown key of any kind") << withPanel(R"("Outra":[1,2])") << true;
        QTest::newRow("second panel wrong kind")
            << QString(R"({"PanelPedidos1":{},"PanelPedidos2":{"TempoAtraso":"x"},"Placar":{}})") << false;
        QTest::newRow("scoreboard text key as number") << withPlacar(R"("UsarPlacar":1)") << false;
        QTest::newRow("scoreboard number key with fraction") << withPlacar(R"("TamFonteQtd":16.5)") << true;
        // The three records are required even though their members are optional. null does not
        // stand in for a record, nor does a list, while an empty object does.
        QTest::newRow("first panel missing") << QString(R"({"PanelPedidos2":{},"Placar":{}})") << false;
        QTest::newRow("second panel missing") << QString(R"({"PanelPedidos1":{},"Placar":{}})") << false;
        QTest::newRow("scoreboard missing") << QString(R"({"PanelPedidos1":{},"PanelPedidos2":{}})") << false;
        QTest::newRow("scoreboard null") << QString(R"({"PanelPedidos1":{},"PanelPedidos2":{},"Placar":null})")
                                         << false;
        QTest::newRow("panel that is a list") << QString(R"({"PanelPedidos1":[],"PanelPedidos2":{},"Placar":{}})")
                                              << false;
        QTest::newRow("extra members ignored")
            << QString(R"({"PanelPedidos1":{},"PanelPedidos2":{},"Placar":{},"Outro":5})") << true;
        QTest::newRow("not JSON") << QString("PanelPedidos1") << false;
        QTest::newRow("cut short") << QString(R"({"PanelPedidos1":{},"PanelPedidos2":{})") << false;
        QTest::newRow("a list") << QString("[]") << false;
        QTest::newRow("empty text") << QString() << false;
    }

    void documentIsAcceptedOrRefusedAsAWhole()
    {
        QFETCH(QString, document);
        QFETCH(bool, accepted);
        bool decoded = false;
        // Only JsonDecodeError counts as a refusal. Another exception, such as the JSON library's
        // own parse error, would escape and fail the test, so the rows with broken text also check
        // that the decoder translates it.
        try {
            (void)decodeDisplayConfiguration(document);
            decoded = true;
        } catch (const JsonDecodeError&) {
        }
        QCOMPARE(decoded, accepted);
    }

    void valuesAreKeptAsSent()
    {
        // Adjacent raw strings join into one literal without line breaks, so each piece has to end
        // with the comma that parts it from the next. The document mixes set, null and absent keys
        // to show that they do not affect one another.
        const auto config = decodeDisplayConfiguration(QStringLiteral(
            R"({"PanelPedidos1":{"TempoEntreAtualizacoes":15,"TamFonteQtdProduto":20.5,"UsarSomNovoPedido":null,)"
            R"("UsarComPreparo":"N","CorFundoInformacoesPedidoMesaAtraso":"C0392B","TempoPreparoAtencao":7.9,)"
            R"("QtdColunasPanelPedidos":4,"MargemInferiorPedido":12,"ExibirQtdUmProdutoNovo":"Ação"},)"
            R"("PanelPedidos2":{"TempoEntreAtualizacoes":30},"Placar":{"UsarPlacar":"S","TamFonteQtd":22}})"));
        const PainelPedidos& p = config.painelPedidos1;
        QCOMPARE(p.tempoEntreAtualizacoes, std::optional<std::int64_t>(15));
        QCOMPARE(p.tamFonteQtdProduto, std::optional<double>(20.5));
        // Sent as null amid keys that are set, so it takes the default S and not the N of its
        // neighbour.
        QCOMPARE(p.usarSomNovoPedido, std::optional<QString>("S"));
        QCOMPARE(p.usarComPreparo, std::optional<QString>("N"));
        QCOMPARE(p.corFundoInformacoesPedidoMesaAtraso, std::optional<QString>("C0392B"));
        // The fraction survives: this member is a number, not an integer, and 7.9 must not be cut
        // to 7 while decoding.
        QCOMPARE(p.tempoPreparoAtencao, std::optional<double>(7.9));
        QCOMPARE(p.qtdColunasPanelPedidos, std::optional<std::int64_t>(4));
        // Written as the integer 12 but held as a double; number keys take either form.
        QCOMPARE(p.margemInferiorPedido, std::optional<double>(12));
        QCOMPARE(p.exibirQtdUmProdutoNovo, std::optional<QString>(QString::fromUtf8("Ação")));
        // The second panel has its own interval; it inherits neither the 15 of the first nor the
        // default 5.
        QCOMPARE(config.painelPedidos2.tempoEntreAtualizacoes, std::optional<std::int64_t>(30));
        QCOMPARE(config.placar.usarPlacar, std::optional<QString>("S"));
        QCOMPARE(config.placar.tamFonteQtd, std::optional<double>(22));
    }

    void publishingGivesEachStreamItsRecordInOrder()
    {
        AppBloc appBloc;
        // Declared before the subscriptions because their callbacks write to it by reference:
        // locals go in reverse order, so the list outlives them.
        QStringList published;
        const Subscription first = appBloc.painelPedidos1Stream().listen([&](const PainelPedidos& p) {
            // An absent tempoAtraso is written as -1, which tells the initial record from the
            // published ones carrying 11 and 22.
            published << QStringLiteral("first panel %1").arg(p.tempoAtraso.value_or(-1));
        });
        const Subscription second = appBloc.painelPedidos2Stream().listen([&](const PainelPedidos& p) {
            published << QStringLiteral("second panel %1").arg(p.tempoAtraso.value_or(-1));
        });
        const Subscription placar = appBloc.placarStream().listen([&](const Placar& p) {
            published << QStringLiteral("scoreboard %1").arg(p.corFundo.value_or(QString()));
        });
        // On listening, the first panel's stream delivers a record at once, while the other two
        // stay silent until something is published. Code that listens to those must therefore
        // manage without a first value.
        QCOMPARE(published, QStringList {"first panel -1"}); // the record made without decoding

        // Drops the record delivered on listening, so the next comparison sees what one
        // publication causes and nothing else.
        published.clear();
        appBloc.changeDisplayConfiguration(decodeDisplayConfiguration(QStringLiteral(
            R"({"PanelPedidos1":{"TempoAtraso":11},"PanelPedidos2":{"TempoAtraso":22},"Placar":{"CorFundo":"ABCDEF"}})")));
        // Compared right after the call with no event loop run in between, so delivery has to be
        // synchronous; queued delivery would leave the list empty here. One call must give each
        // listener exactly one record, with the scoreboard last.
        QCOMPARE(published, (QStringList {"first panel 11", "second panel 22", "scoreboard ABCDEF"}));
        // The latest scoreboard can also be read directly, without listening to its stream.
        QCOMPARE(appBloc.placar()->corFundo, std::optional<QString>("ABCDEF"));
    }

    // The scoreboard draws the same sizes before any configuration arrives as after one that
    // names none.
    void scoreboardBeforeAnyConfigurationLooksLikeAnEmptyOne()
    {
        // An empty object takes the decoder's defaults, 18, 16 and 14 for the three sizes, while a
        // null pointer stands for no record yet. A default changed on one side has to be changed
        // on the other.
        const Placar empty = Placar::fromJson(nlohmann::json::object());
        QCOMPARE(placarAparencia(nullptr).tamFonteDescricao, placarAparencia(&empty).tamFonteDescricao);
        QCOMPARE(placarAparencia(nullptr).tamFonteQtd, placarAparencia(&empty).tamFonteQtd);
        QCOMPARE(placarAparencia(nullptr).tamFonteObservacao, placarAparencia(&empty).tamFonteObservacao);
        // The sizes are compared singly first because QCOMPARE reports the differing values; this
        // last check covers whatever else the equality operator compares, but can only say that it
        // failed.
        QVERIFY(placarAparencia(nullptr) == placarAparencia(&empty));
    }
};

KDS_TEST_GUILESS_MAIN(TestDisplayConfiguration)
} // namespace test_display_configuration
#include "test_display_configuration.moc"
