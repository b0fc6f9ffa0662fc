/*
 * Checks the decisions behind one product line on a card, apart from any drawing. JSON is decoded
 * into a Produto, and describeProduto combines it with the line's rank and the panel's settings
 * into texts, colour, decoration and notes. statusAfterTap works out the status that follows a tap
 * from the same two sources, and tileBackground depends on the row index alone. Each case builds
 * its own Produto and PainelPedidos, so the rows do not depend on their order.
 */
#include "app/modules/home/domain/entities/produto.h"
#include "app/shared/components/produto_tile_logic.h"

#include <QTest>

#include <nlohmann/json.hpp>

#include "support/test_main.h"

namespace test_produto_tile_logic {

namespace {
// Goes through the real decoder instead of filling the fields by hand, so the difference between 1
// and 1.0, or between an absent and a present member, reaches the logic as it would from a
// document. Malformed JSON in a row makes parse() throw.
Produto produtoFrom(const QString& json)
{
    return Produto::fromJson(nlohmann::json::parse(json.toStdString()));
}
} // namespace

class TestProdutoTileLogic final : public QObject {
    Q_OBJECT

private slots:
    void line_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("principal");
        QTest::addColumn<QString>("exibirQtdUm"); // "-" for absent
        QTest::addColumn<QString>("qtdText");
        QTest::addColumn<bool>("qtdVisible");
        QTest::addColumn<QString>("descricao");
        // Colours travel as uint and decorations as int. Qt Test requires the type streamed into a
        // row to match its column, hence the casts in the rows and the typed constant below.
        QTest::addColumn<uint>("color");
        QTest::addColumn<int>("decoration");

        const uint plain = kDefaultLineColor;
        QTest::newRow("half pizza in preparation") << R"({"Qtd": 0.5, "Descricao": "Pizza", "Status": 1})" << true << "-"
                                                   << "1/2x - " << true << "Pizza" << plain << int(StatusDecoration::Underline);
        QTest::newRow("ready is struck through") << R"({"Qtd": 2, "Descricao": "Suco", "Status": 2})" << true << "-"
                                                 << "2x - " << true << "Suco" << plain << int(StatusDecoration::StrikeOut);
        QTest::newRow("waiting is plain") << R"({"Qtd": 2.0, "Descricao": "Suco", "Status": 0})" << true << "-"
                                          << "2.0x - " << true << "Suco" << plain << int(StatusDecoration::None);
        QTest::newRow("unknown status is plain") << R"({"Qtd": 1, "Descricao": "Suco", "Status": 7})" << true << "-"
                                                 << "1x - " << true << "Suco" << plain << int(StatusDecoration::None);
        // The status is compared by value, so a real 1.0 counts as 1, although the quantity text
        // does keep 1 and 1.0 apart.
        QTest::newRow("status 1.0 is in preparation") << R"({"Qtd": 1, "Descricao": "Suco", "Status": 1.0})" << true << "-"
                                                      << "1x - " << true << "Suco" << plain << int(StatusDecoration::Underline);
        // Both flags are set here: the line gets one prefix and one colour, those of the
        // cancellation, so that check has to come before the one for changes.
        QTest::newRow("cancelled wins over changed")
            << R"({"Qtd": 1, "Descricao": "Coxinha", "Cancelado": 1, "DadosAlterados": 1})" << true << "-"
            << "1x - " << true << "Cancelado: Coxinha" << uint(kCanceladoColor) << int(StatusDecoration::None);
        QTest::newRow("changed only") << R"({"Qtd": 1, "Descricao": "Coxinha", "Cancelado": 0, "DadosAlterados": 1})" << true << "-"
                                      << "1x - " << true << "Alterado: Coxinha" << uint(kAlteradoColor) << int(StatusDecoration::None);
        // A flag counts as set when it equals 1, not when it is merely non-zero; a plain truth
        // test would mark this line as cancelled.
        QTest::newRow("flag 2 is not set") << R"({"Qtd": 1, "Descricao": "Coxinha", "Cancelado": 2})" << true << "-"
                                           << "1x - " << true << "Coxinha" << plain << int(StatusDecoration::None);
        QTest::newRow("main line of 1 shows its quantity") << R"({"Qtd": 1, "Descricao": "Calabresa"})" << true << "N"
                                                           << "1x - " << true << "Calabresa" << plain << int(StatusDecoration::None);
        // The quantity is hidden when three things meet: a further line, a quantity equal to 1,
        // and a setting other than S. The rows around this one change one of them at a time: a
        // main line shows 1 even with N, S shows it on a further line, and a half is shown
        // regardless.
        QTest::newRow("further line of 1 hides it") << R"({"Qtd": 1, "Descricao": "Calabresa"})" << false << "-"
                                                    << "1x - " << false << "Calabresa" << plain << int(StatusDecoration::None);
        // Hiding goes by value, so 1.0 is hidden like 1. The text is still built as "1.0x - ";
        // qtdVisible alone tells the drawing code to leave it out.
        QTest::newRow("further line of 1.0 hides it") << R"({"Qtd": 1.0, "Descricao": "Calabresa"})" << false << "N"
                                                      << "1.0x - " << false << "Calabresa" << plain << int(StatusDecoration::None);
        QTest::newRow("further line of 1 shown with S") << R"({"Qtd": 1, "Descricao": "Calabresa"})" << false << "S"
                                                        << "1x - " << true << "Calabresa" << plain << int(StatusDecoration::None);
        QTest::newRow("further line of a half") << R"({"Qtd": 0.5, "Descricao": "Calabresa"})" << false << "-"
                                                << "1/2x - " << true << "Calabresa" << plain << int(StatusDecoration::None);
        QTest::newRow("no quantity, no description") << R"({})" << true << "-" << "" << true << "" << plain << int(StatusDecoration::None);
    }
    void line()
    {
        QFETCH(QString, json);
        QFETCH(bool, principal);
        QFETCH(QString, exibirQtdUm);
        QFETCH(QString, qtdText);
        QFETCH(bool, qtdVisible);
        QFETCH(QString, descricao);
        QFETCH(uint, color);
        QFETCH(int, decoration);
        PainelPedidos painel;
        // The marker "-" leaves the member as the default constructor made it, which differs from
        // setting it to a text such as N.
        if (exibirQtdUm != u"-")
            painel.exibirQtdUmProdutoNovo = exibirQtdUm;
        const ProdutoLinha linha = describeProduto(produtoFrom(json), principal, painel);
        QCOMPARE(linha.qtdText, qtdText);
        QCOMPARE(linha.qtdVisible, qtdVisible);
        QCOMPARE(linha.descricaoText, descricao);
        QCOMPARE(uint(linha.color), color);
        QCOMPARE(int(linha.decoration), decoration);
        // No column is needed for this: the weight follows the line's rank, whatever its status or
        // flags.
        QCOMPARE(linha.bold, principal);
    }

    void notes_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("expected"); // "-" for no notes
        QTest::newRow("first only") << R"({"ModoPreparo1": "Sem sal"})" << "Sem sal";
        // The first note opens the text and a later non-empty one adds a line break and itself.
        // With an empty first note the result therefore starts with the break, and the second note
        // stays on the second line.
        QTest::newRow("first empty, second set") << R"({"ModoPreparo1": "", "ModoPreparo2": "Sem cebola"})" << "\nSem cebola";
        // An empty or absent note after the first adds no break either: notes 1, 3 and 5 come out
        // on three consecutive lines.
        QTest::newRow("gaps add nothing")
            << R"({"ModoPreparo1": "Sem sal", "ModoPreparo2": "", "ModoPreparo3": "Bem passado", "ModoPreparo5": "Sem gelo"})"
            << "Sem sal\nBem passado\nSem gelo";
        QTest::newRow("all five empty") << R"({"ModoPreparo1": "", "ModoPreparo2": "", "ModoPreparo3": "", "ModoPreparo4": "", "ModoPreparo5": ""})"
                                        << "-";
        QTest::newRow("all absent") << R"({})" << "-";
    }
    void notes()
    {
        QFETCH(QString, json);
        QFETCH(QString, expected);
        const auto notas = describeProduto(produtoFrom(json), true, PainelPedidos()).notas;
        // Having no notes is an absent optional, not an empty text, so a caller can test
        // has_value() to decide whether to lay out a notes area.
        QCOMPARE(notas.has_value(), expected != u"-");
        if (notas)
            QCOMPARE(*notas, expected);
    }

    void tap_data()
    {
        QTest::addColumn<QString>("status"); // JSON value, "-" for absent
        QTest::addColumn<QString>("usarComPreparo"); // "-" for absent
        QTest::addColumn<int>("expected");
        // The cycle is 0, 1, 2 and back to 0; without the preparation step 0 goes straight to 2.
        // The setting matters only when leaving a status other than 1 and 2.
        QTest::newRow("1 to 2") << "1" << "S" << 2;
        QTest::newRow("2 to 0") << "2" << "S" << 0;
        QTest::newRow("2 to 0 without the step") << "2" << "N" << 0;
        QTest::newRow("0 to 1 with the step") << "0" << "S" << 1;
        QTest::newRow("0 to 2 without the step") << "0" << "N" << 2;
        // A default-constructed PainelPedidos leaves the step off, whereas decoding a panel
        // without this key yields S, so the two kinds of empty record behave differently here.
        QTest::newRow("absent switch is no") << "0" << "-" << 2;
        QTest::newRow("lower-case s is no") << "0" << "s" << 2;
        // An absent status is treated like 0, and so is the unknown 5 in the next row.
        QTest::newRow("absent status with the step") << "-" << "S" << 1;
        QTest::newRow("other status without the step") << "5" << "N" << 2;
        QTest::newRow("2.0 is ready") << "2.0" << "S" << 0;
    }
    void tap()
    {
        QFETCH(QString, status);
        QFETCH(QString, usarComPreparo);
        QFETCH(int, expected);
        PainelPedidos painel;
        if (usarComPreparo != u"-")
            painel.usarComPreparo = usarComPreparo;
        // The status is pasted in as JSON source, so "2.0" arrives as a real number and not as a
        // string or an integer.
        const Produto produto = produtoFrom(status == u"-" ? QStringLiteral("{}") : QStringLiteral(R"({"Status": %1})").arg(status));
        QCOMPARE(int(statusAfterTap(produto.status, painel)), expected);
    }

    void backgroundsAlternateFromWhite()
    {
        // Even indexes are white and odd ones grey; index 7 shows that the pattern goes on past
        // the first pair.
        QCOMPARE(uint(tileBackground(0)), 0xFFFFFFFFu);
        QCOMPARE(uint(tileBackground(1)), 0xFFEEEEEEu);
        QCOMPARE(uint(tileBackground(2)), 0xFFFFFFFFu);
        QCOMPARE(uint(tileBackground(7)), 0xFFEEEEEEu);
    }
};

KDS_TEST_APPLESS_MAIN(TestProdutoTileLogic)
} // namespace test_produto_tile_logic
#include "test_produto_tile_logic.moc"
