// Server and stored texts at the edges: markup and unusual characters come through untouched,
// numbers at and past the limits of their kinds decode or fail cleanly, and documents nested too
// deep or too large fail as ordinary decode failures in every decoder.
#include "app/modules/configuracoes/domain/entities/display_configuration.h"
#include "app/modules/configuracoes/infra/models/response_relatorio_configuracoes.h"
#include "app/modules/configuracoes/infra/models/response_verificar_atualizacao.h"
#include "app/modules/home/domain/entities/produto.h"
#include "app/modules/home/infra/models/response_alterar_status.h"
#include "app/modules/home/infra/models/response_finalizar_pedido.h"
#include "app/modules/home/infra/models/response_korvel_kds_pedidos.h"
#include "app/shared/functions/fraction_converter.h"
#include "app/shared/json/json_decode_error.h"
#include "app/shared/json/json_text.h"

#include <QTest>

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

#include "support/test_main.h"

namespace test_edge_decoding {

using nlohmann::json;

namespace {
// One place where a decoder reads a server or stored text: how to put a value there, and how the
// application reads it back from the document text.
struct Slot {
    // Goes to QVERIFY2 as the failure message, so a failing row tells which slot lost the text.
    const char* name;
    // Builds a complete document with the value in place, including the arrays and objects that
    // read will step through.
    std::function<json(const json& value)> document;
    // An empty result means the field came back absent. A malformed document surfaces as an
    // exception instead.
    std::function<std::optional<QString>(const std::string& text)> read;
};

// In nlohmann's brace lists, a list whose elements are all pairs starting with a string becomes an
// object, and anything else an array. The extra pair of braces around ItensPedido is what makes
// Pedidos an array of one order; dropping it would turn Pedidos into an object.
json orderWithItem(const json& item) { return {{"CodigoRetorno", 1}, {"Pedidos", {{{"ItensPedido", {item}}}}}}; }

// Goes through jsontext::parse rather than nlohmann's own parser, so the size and depth limits
// tested further down apply here too.
ResponseKorvelKdsPedidos ordersReply(const std::string& text)
{
    return ResponseKorvelKdsPedidos::fromJson(jsontext::parse(text));
}

// Writes all three sections even when they are empty: largeTexts expects a document with none of
// them to be refused. The second panel stays empty because the slots read back just the first
// panel and the scoreboard.
json configuration(const json& panel, const json& placar)
{
    return {{"PanelPedidos1", panel}, {"PanelPedidos2", json::object()}, {"Placar", placar}};
}

// The table behind textsComeThroughUnchanged. In an entry, both lambdas must address the same
// field, or the test compares the wrong thing.
const std::vector<Slot>& textSlots()
{
    // Built once, on the first call, and shared by the rows. The reads follow -> and at(0) without
    // checking, so a document lambda has to create every container on the way; just the last field
    // may be absent.
    static const std::vector<Slot> all = {
        {"orders: message", [](const json& v) { return json {{"CodigoRetorno", 0}, {"Mensagem", v}}; },
            [](const std::string& t) { return ordersReply(t).mensagem; }},
        {"orders: identification",
            [](const json& v) { return json {{"Pedidos", {{{"Origem", "M"}, {"Identificacao", v}}}}}; },
            [](const std::string& t) { return ordersReply(t).pedidos->at(0).identificacao; }},
        {"orders: item description", [](const json& v) { return orderWithItem({{"Descricao", v}}); },
            [](const std::string& t) { return ordersReply(t).pedidos->at(0).itensPedido->at(0).descricao; }},
        {"orders: preparation note", [](const json& v) { return orderWithItem({{"ModoPreparo5", v}}); },
            [](const std::string& t) { return ordersReply(t).pedidos->at(0).itensPedido->at(0).modoPreparo5; }},
        {"orders: product line made from the item", [](const json& v) { return orderWithItem({{"Descricao", v}}); },
            [](const std::string& t) {
                // Same document as the item description slot, with one step more: the text must
                // also survive the copy from the decoded item into the product line.
                return Produto::fromItem(ordersReply(t).pedidos->at(0).itensPedido->at(0)).descricao;
            }},
        {"orders: scoreboard product", [](const json& v) { return json {{"ProdutosPlacar", {{{"Descricao", v}}}}}; },
            [](const std::string& t) { return ordersReply(t).produtosPlacar->at(0).descricao; }},
        {"item status: message", [](const json& v) { return json {{"CodigoRetorno", 2}, {"Mensagem", v}}; },
            [](const std::string& t) { return ResponseAlterarStatus::fromJson(jsontext::parse(t)).mensagem; }},
        {"finish: message", [](const json& v) { return json {{"CodigoRetorno", 0}, {"Mensagem", v}}; },
            [](const std::string& t) { return ResponseFinalizarPedido::fromJson(jsontext::parse(t)).mensagem; }},
        {"settings: message", [](const json& v) { return json {{"CodigoRetorno", 0}, {"Mensagem", v}}; },
            [](const std::string& t) { return ResponseRelatorioConfiguracoes::fromJson(jsontext::parse(t)).mensagem; }},
        {"settings: configuration text",
            [](const json& v) { return json {{"CodigoRetorno", 1}, {"ConteudoConfiguracao", v}}; },
            [](const std::string& t) {
                // The configuration travels as a string inside the reply and is not decoded
                // further here, so the value may be arbitrary text rather than valid JSON.
                return ResponseRelatorioConfiguracoes::fromJson(jsontext::parse(t)).conteudoConfiguracao;
            }},
        {"update check: message", [](const json& v) { return json {{"Mensagem", {{{"CodigoRetorno", 0}, {"Mensagem", v}}}}}; },
            [](const std::string& t) {
                // In this reply the outer Mensagem is an array of objects that carry their own
                // Mensagem, hence the two steps to reach the text.
                return ResponseVerificarAtualizacao::fromJson(jsontext::parse(t)).mensagem->at(0).mensagem;
            }},
        {"display configuration: switch text",
            [](const json& v) { return configuration({{"UsarComPreparo", v}}, json::object()); },
            [](const std::string& t) {
                // This decoder takes the document as a QString, so the text also makes a trip from
                // UTF-8 to UTF-16 before it is decoded.
                return decodeDisplayConfiguration(QString::fromStdString(t)).painelPedidos1.usarComPreparo;
            }},
        {"display configuration: scoreboard colour",
            [](const json& v) { return configuration(json::object(), {{"CorCabecalho", v}}); },
            [](const std::string& t) { return decodeDisplayConfiguration(QString::fromStdString(t)).placar.corCabecalho; }},
    };
    return all;
}

// What a decoded number became, in a form a table can hold.
QString describe(const std::optional<Number>& n)
{
    if (!n)
        return QStringLiteral("absent");
    // The prefix keeps the kinds apart: an integer 0 gives "int 0" and a real zero "real 0.0",
    // which a comparison by value would treat as equal.
    return (n->isInteger() ? QStringLiteral("int ") : QStringLiteral("real ")) + n->toText();
}
QString describe(const std::optional<std::int64_t>& n)
{
    // The field's type picks the overload, so the prefix is fixed here, while for Number it
    // depends on the value held.
    return n ? QStringLiteral("int %1").arg(*n) : QStringLiteral("absent");
}
QString describe(const std::optional<double>& n)
{
    // nlohmann prints a double with digits that read back to the same value and keeps the sign of
    // zero, so 4.9e-324 shows as "5e-324" and -0.0 as "-0.0".
    return n ? QStringLiteral("real ") + QString::fromStdString(json(*n).dump()) : QStringLiteral("absent");
}

// Decodes, reporting a decode failure as "fail". Any other exception escapes and fails the test.
template <class F>
QString outcome(F&& decode)
{
    // The lambda does both the parsing and the decoding, so a refusal at either step gives the
    // same "fail".
    try {
        return decode();
    } catch (const JsonDecodeError&) {
        return QStringLiteral("fail");
    }
}

// Fills the first occurrence of the marker in a copy of the text. If the marker is missing, find
// returns npos and std::string::replace throws std::out_of_range, so a mistyped marker stops the
// test instead of leaving the document unfilled.
std::string replace(std::string text, const std::string& marker, const QByteArray& literal)
{
    text.replace(text.find(marker), marker.size(), literal.toStdString());
    return text;
}

// Builds the text in a loop, with no recursion, so a depth of a million costs no stack. Depth 2
// gives [[0]] for '[' and {"a":{"a":0}} for '{'.
std::string nested(int depth, char open, char close, const std::string& inner = {})
{
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += open == '{' ? std::string("{\"a\":") : std::string(1, open);
    // The innermost key needs a value: {"a":} would fail as bad syntax, and the test would no
    // longer be about depth.
    text += inner.empty() ? std::string("0") : inner;
    text += std::string(std::size_t(depth), close);
    return text;
}

// Documents with a marker where a table puts its value. (Kept out of the test class: moc does not
// read raw strings with unbalanced brackets.)
const std::string kOrderId = R"({"Pedidos":[{"KDSPedidoId":@N@}]})";
// The marker stands unquoted, so the literal lands as a bare token exactly as the table spells it.
// Building the document from a json value would normalise the number and could not express 007 or
// +1.
const std::string kItemId = R"({"InfoItemPedido":{"KDSItemId":@N@}})";
const std::string kSummaryTime = R"({"Resumo":{"UltimaAlteracaoDados":@N@}})";
// Has two markers, so one template serves several panel fields: @K@ takes the key name and @N@ the
// value.
const std::string kPanelKey = R"({"PanelPedidos1":{"@K@":@N@},"PanelPedidos2":{},"Placar":{}})";
const char* const kFlat = R"({"a":1,"b":[1,2]})";
// The heads and tails below are escaped, not raw: moc misreads a raw string whose braces or
// quotes don't pair, and then places the test class in the wrong namespace.
const std::string kReplyHead = "{\"CodigoRetorno\":1,\"Extra\":";
// Has its own head because the configuration decoder needs its three sections. As with the reply
// head, the caller appends the value and the closing brace.
const std::string kConfigurationHead = "{\"PanelPedidos1\":{},\"PanelPedidos2\":{},\"Placar\":{},\"Extra\":";
// Ends inside the open quote of the message, so what follows is message text until kMessageTail
// closes the string and the object.
const std::string kMessageHead = "{\"CodigoRetorno\":1,\"Mensagem\":\"";
const std::string kMessageTail = "\"}";
} // namespace

// Qt Test runs a slot once for each row that the slot of the same name ending in _data adds, so
// the two must agree on column names and types.
class TestEdgeDecoding final : public QObject {
    Q_OBJECT

private slots:
    void textsComeThroughUnchanged_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("bold markup") << QStringLiteral("<b>x</b>");
        QTest::newRow("image tag") << QStringLiteral("<img src=\"http://192.0.2.1/x.png\" onerror=\"alert(1)\">");
        QTest::newRow("script") << QStringLiteral("<script>alert('x')</script>");
        QTest::newRow("entities stay as written") << QStringLiteral("Feij&atilde;o &amp; arroz &lt;b&gt;");
        QTest::newRow("rich-text style") << QStringLiteral("<font color=\"red\" size=\"7\">GRANDE</font>");
        QTest::newRow("arabic, right to left") << QStringLiteral("شاورما دجاج بدون ثوم");
        QTest::newRow("hebrew mixed with digits") << QStringLiteral("שולחן 12 – בלי בצל");
        QTest::newRow("right-to-left override") << QStringLiteral("Mesa \u202E21 aseM\u202C fim");
        // The accents are separate code points. Normalising to composed letters would look the
        // same on screen but change the text and its length, and the comparison would catch it.
        QTest::newRow("combining accents") << QStringLiteral("Ac\u0327a\u0301i\u0301 com pac\u0327oca");
        QTest::newRow("stacked combining marks") << QStringLiteral("e\u0301\u0302\u0303\u0304\u0305\u0306\u0307\u0308");
        QTest::newRow("emoji with joiners") << QStringLiteral("👨‍🍳 pronto 🇧🇷");
        // The byte order mark opens the value, where a conversion from UTF-8 could take it for a
        // header and drop it.
        QTest::newRow("byte order mark and separators") << QStringLiteral("\uFEFFlinha\u2028outra\u2029fim");
        QTest::newRow("quotes, backslashes, tabs, newlines") << QStringLiteral("\"a\"\\b\tc\nd\r\n");
        // The explicit length of 3 is needed: without it the conversion would stop at the NUL and
        // leave just "a".
        QTest::newRow("embedded NUL") << QString::fromUtf16(u"a\u0000b", 3);
        // An empty text must still come back as present, since the test checks has_value before
        // comparing. Qt treats a null and an empty QString as equal.
        QTest::newRow("empty") << QString();
        // 18 characters repeated 5000 times, 90,000 in all.
        QTest::newRow("long") << QStringLiteral("<i>Sem cebola</i> ").repeated(5000);
    }

    // Every decoder keeps server texts exactly, whether the server sends the characters as they are
    // or as \u escapes; drawing them as plain text is the screens' job.
    void textsComeThroughUnchanged()
    {
        QFETCH(QString, text);
        // toStdString gives UTF-8, the encoding nlohmann requires of its strings.
        const json value = text.toStdString();
        for (const Slot& slot : textSlots()) {
            for (const bool escaped : {false, true}) {
                const std::string document = slot.document(value).dump(-1, ' ', escaped);
                const auto decoded = slot.read(document);
                QVERIFY2(decoded.has_value(), slot.name);
                QCOMPARE(*decoded, text);
                QVERIFY2(decoded->size() == text.size(), slot.name);
            }
        }
    }

    void numbersAtTheLimits_data()
    {
        QTest::addColumn<QByteArray>("literal");
        QTest::addColumn<QString>("asNumber"); // order id: any number
        QTest::addColumn<QString>("asInteger"); // item-status item id: integers only
        QTest::addColumn<QString>("asReal"); // item-status summary time: reals only
        QTest::addColumn<QString>("asConfigInteger"); // refresh interval
        QTest::addColumn<QString>("asConfigNumber"); // quantity font size

        const QString fail = QStringLiteral("fail");
        // The two real columns differ by design. The summary time refuses a literal written as an
        // integer, while the font size converts it to the nearest double, here 2^63, which prints
        // as 9.223372036854776e+18.
        QTest::newRow("largest 64-bit integer")
            << QByteArray("9223372036854775807") << "int 9223372036854775807" << "int 9223372036854775807" << fail
            << "int 9223372036854775807" << "real 9.223372036854776e+18";
        QTest::newRow("smallest 64-bit integer")
            << QByteArray("-9223372036854775808") << "int -9223372036854775808" << "int -9223372036854775808"
            << fail << "int -9223372036854775808" << "real -9.223372036854776e+18";
        // 2^63 no longer fits a signed integer, but the parser still holds it as an unsigned
        // 64-bit one. Such a value is refused even where a real would do, unlike the larger 2^64
        // below, which arrives as a real.
        QTest::newRow("one past the largest") << QByteArray("9223372036854775808") << fail << fail << fail << fail
                                              << fail;
        QTest::newRow("largest unsigned 64-bit") << QByteArray("18446744073709551615") << fail << fail << fail
                                                 << fail << fail;
        // Past every 64-bit integer the parser can only hold the value as a real: where a real is
        // acceptable it decodes as the nearest one, where an integer is asked it fails.
        QTest::newRow("2^64") << QByteArray("18446744073709551616") << "real 1.8446744073709552e+19" << fail
                              << "real 1.8446744073709552e+19" << fail << "real 1.8446744073709552e+19";
        // -2^63 - 1 has no unsigned form to fall back on, so the parser turns straight to a
        // double, and the nearest one is -2^63.
        QTest::newRow("one below the smallest") << QByteArray("-9223372036854775809") << "real -9.223372036854776e+18"
                                                << fail << "real -9.223372036854776e+18" << fail
                                                << "real -9.223372036854776e+18";
        QTest::newRow("largest double") << QByteArray("1.7976931348623157e308") << "real 1.7976931348623157e+308"
                                        << fail << "real 1.7976931348623157e+308" << fail
                                        << "real 1.7976931348623157e+308";
        // The literal rounds to the smallest positive double, whose shortest spelling is 5e-324.
        QTest::newRow("smallest subnormal") << QByteArray("4.9e-324") << "real 5e-324" << fail << "real 5e-324"
                                            << fail << "real 5e-324";
        // Too small for a double, the literal becomes zero and is accepted, whereas the too large
        // 1e400 below is refused.
        QTest::newRow("underflow to zero") << QByteArray("1e-400") << "real 0.0" << fail << "real 0.0" << fail
                                           << "real 0.0";
        QTest::newRow("negative zero") << QByteArray("-0.0") << "real -0.0" << fail << "real -0.0" << fail
                                       << "real -0.0";
        // Without a fraction or exponent this is an integer token, and integers have no negative
        // zero. The font size therefore becomes 0.0, not the -0.0 of the row above.
        QTest::newRow("integer zero written negative") << QByteArray("-0") << "int 0" << "int 0" << fail << "int 0"
                                                       << "real 0.0";
        // Beyond the doubles the parser refuses the whole text.
        QTest::newRow("1e400") << QByteArray("1e400") << fail << fail << fail << fail << fail;
        QTest::newRow("-1e400") << QByteArray("-1e400") << fail << fail << fail << fail << fail;
        QTest::newRow("thirty digits") << QByteArray("123456789012345678901234567890")
                                       << "real 1.2345678901234568e+29" << fail << "real 1.2345678901234568e+29"
                                       << fail << "real 1.2345678901234568e+29";
        // This row and the ones after it are not JSON numbers, so parsing stops before a decoder
        // sees a value. In 007 and 0x10 the number ends after the first 0 and the rest is stray.
        QTest::newRow("not a number word") << QByteArray("NaN") << fail << fail << fail << fail << fail;
        QTest::newRow("infinity word") << QByteArray("Infinity") << fail << fail << fail << fail << fail;
        QTest::newRow("leading plus") << QByteArray("+1") << fail << fail << fail << fail << fail;
        QTest::newRow("leading zeros") << QByteArray("007") << fail << fail << fail << fail << fail;
        QTest::newRow("hexadecimal") << QByteArray("0x10") << fail << fail << fail << fail << fail;
    }

    void numbersAtTheLimits()
    {
        QFETCH(QByteArray, literal);
        QFETCH(QString, asNumber);
        const std::string n = "@N@";
        // QCOMPARE returns from the function on a mismatch, so the first decoder that disagrees
        // hides the results of the later ones for that row.
        QCOMPARE(outcome([&] {
            const auto reply = ordersReply(replace(kOrderId, n, literal));
            // The id is read without a check because no row expects "absent" in this column: the
            // literal either decodes or throws earlier.
            const Number id = *reply.pedidos->at(0).kdsPedidoId;
            // What the screens do with an order's numbers must hold at the limits as well.
            (void)fraction(id);
            (void)id.toInt();
            return describe(reply.pedidos->at(0).kdsPedidoId);
        }), asNumber);
        QFETCH(QString, asInteger);
        QCOMPARE(outcome([&] {
            return describe(ResponseAlterarStatus::fromJson(
                jsontext::parse(replace(kItemId, n, literal)))
                                .infoItemPedido->kdsItemId);
        }), asInteger);
        QFETCH(QString, asReal);
        QCOMPARE(outcome([&] {
            return describe(ResponseAlterarStatus::fromJson(
                jsontext::parse(replace(kSummaryTime, n, literal)))
                                .resumo->ultimaAlteracaoDados);
        }), asReal);
        const std::string config = kPanelKey;
        QFETCH(QString, asConfigInteger);
        QCOMPARE(outcome([&] {
            // The inner call fills in the key, the outer one the value. For the literal -0 the
            // panel becomes {"TempoEntreAtualizacoes":-0}.
            const std::string text = replace(replace(config, "@K@", "TempoEntreAtualizacoes"), n, literal);
            return describe(decodeDisplayConfiguration(QString::fromStdString(text)).painelPedidos1.tempoEntreAtualizacoes);
        }), asConfigInteger);
        QFETCH(QString, asConfigNumber);
        QCOMPARE(outcome([&] {
            const std::string text = replace(replace(config, "@K@", "TamFonteQtdProduto"), n, literal);
            return describe(decodeDisplayConfiguration(QString::fromStdString(text)).painelPedidos1.tamFonteQtdProduto);
        }), asConfigNumber);
    }

    void nestingDepth_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("depth");

        // The object is level 1 and the array under "b" level 2.
        QTest::newRow("flat") << QByteArray(kFlat) << 2;
        // The second text starts with an escaped quote. Taking that quote for the end of the
        // string would make the [{ after it count.
        QTest::newRow("brackets inside texts do not count") << QByteArray("{\"a\":\"[[[{{{\",\"b\":\"\\\"[{\"}") << 1;
        // Here the two backslashes are one escaped backslash, so the next quote does close the
        // string. Taking it for an escaped quote would shift the string's end and miscount the
        // brackets that follow.
        QTest::newRow("escaped backslash before a quote") << QByteArray("[\"\\\\\",[[\"x\"]]]") << 3;
        // The count must not drop below zero: carrying the four closers as -4 would let the three
        // openers end at -1 instead of 3.
        QTest::newRow("stray closers do not hide openers") << QByteArray("]]]][[[") << 3;
        QTest::newRow("empty") << QByteArray() << 0;
    }

    void nestingDepth()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, depth);
        // The depth comes from a scan of the raw text, not from a parse: the stray closers row is
        // not valid JSON and still has a depth.
        QCOMPARE(jsontext::nestingDepth(text.toStdString(), 1000), depth);
    }

    void deepDocumentsFailEveryDecoder_data()
    {
        QTest::addColumn<int>("depth");
        QTest::addColumn<char>("open");
        QTest::addColumn<bool>("decodes");

        // One less than the limit, because the enclosing reply object is a level too: kMaxDepth -
        // 1 arrays plus that object make exactly kMaxDepth.
        QTest::newRow("arrays at the limit") << jsontext::kMaxDepth - 1 << '[' << true;
        QTest::newRow("objects at the limit") << jsontext::kMaxDepth - 1 << '{' << true;
        QTest::newRow("arrays one past the limit") << jsontext::kMaxDepth << '[' << false;
        QTest::newRow("objects one past the limit") << jsontext::kMaxDepth << '{' << false;
        // Far past the limit, these must still end in an ordinary decode failure and not exhaust
        // the stack.
        QTest::newRow("100000 arrays") << 100000 << '[' << false;
        QTest::newRow("100000 objects") << 100000 << '{' << false;
        QTest::newRow("1000000 arrays") << 1000000 << '[' << false;
    }

    // The nesting sits under a key every decoder ignores, so only the depth can make them fail
    // (the outer object adds one level).
    void deepDocumentsFailEveryDecoder()
    {
        QFETCH(int, depth);
        QFETCH(char, open);
        QFETCH(bool, decodes);
        const std::string deep = nested(depth, open, open == '[' ? ']' : '}');
        // For one array this gives {"CodigoRetorno":1,"Extra":[0]}, which is two levels deep.
        const std::string reply = kReplyHead + deep + "}";
        // The lambdas capture reply and deep by reference, which holds because they run while both
        // are still in scope.
        const std::vector<std::pair<const char*, std::function<void()>>> decoders = {
            {"orders", [&] { (void)ordersReply(reply); }},
            {"item status", [&] { (void)ResponseAlterarStatus::fromJson(jsontext::parse(reply)); }},
            {"finish", [&] { (void)ResponseFinalizarPedido::fromJson(jsontext::parse(reply)); }},
            {"settings", [&] { (void)ResponseRelatorioConfiguracoes::fromJson(jsontext::parse(reply)); }},
            {"update check", [&] { (void)ResponseVerificarAtualizacao::fromJson(jsontext::parse(reply)); }},
            {"display configuration", [&] {
                 (void)decodeDisplayConfiguration(QString::fromStdString(
                     kConfigurationHead + deep + "}"));
             }},
        };
        for (const auto& [name, decode] : decoders) {
            bool failed = false;
            try {
                decode();
            } catch (const JsonDecodeError&) {
                failed = true;
            }
            // Passes when exactly one of the two is true: the decoder failed, or the row says it
            // should decode.
            QVERIFY2(failed != decodes, name);
        }
        if (decodes) {
            // What is accepted can be printed (the settings data source writes replies to the
            // console) and copied without running out of stack.
            const json parsed = jsontext::parse(reply);
            // Keep the = form: with braces, json copy{parsed}, some compilers build an array
            // holding the value instead of a copy.
            const json copy = parsed;
            // The sizes agree because the reply is written without spaces, as dump prints it.
            // Adding whitespace to the head or to nested would break this check.
            QCOMPARE(copy.dump().size(), reply.size());
        }
    }

    void largeTexts_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("decodes");
        // The limit is inclusive: a text of exactly kMaxBytes decodes. The casts match the int
        // column, since Qt Test requires row data to have the column's type.
        QTest::newRow("just under the limit") << int(jsontext::kMaxBytes) << true;
        QTest::newRow("one byte over") << int(jsontext::kMaxBytes) + 1 << false;
        QTest::newRow("twice the limit") << int(jsontext::kMaxBytes) * 2 << false;
    }

    // A document of the given size: an orders reply whose message is padded out to it.
    void largeTexts()
    {
        QFETCH(int, size);
        QFETCH(bool, decodes);
        const std::string head = kMessageHead;
        const std::string tail = kMessageTail;
        // The head takes 31 bytes and the tail 2, so a size of 1000 leaves 967 letters of padding.
        const std::string text = head + std::string(std::size_t(size) - head.size() - tail.size(), 'x') + tail;
        QCOMPARE(text.size(), std::size_t(size));
        bool failed = false;
        try {
            // The padding is ASCII, so bytes in the document and UTF-16 units in the message count
            // the same.
            QCOMPARE(ordersReply(text).mensagem->size(), qsizetype(size) - qsizetype(head.size() + tail.size()));
        } catch (const JsonDecodeError&) {
            failed = true;
        }
        QCOMPARE(failed, !decodes);
        // Reset for the second decoder, or a failure of the first would count for it as well.
        failed = false;
        try {
            (void)decodeDisplayConfiguration(QString::fromStdString(text));
        } catch (const JsonDecodeError&) {
            failed = true;
        }
        QVERIFY(failed); // it is not a configuration either way, and must fail cleanly
    }
};

// Stands inside the namespace so the class name resolves. The .moc include has to come after the
// class, because moc's code needs its full definition.
KDS_TEST_GUILESS_MAIN(TestEdgeDecoding)
} // namespace test_edge_decoding
#include "test_edge_decoding.moc"
