/*
 * Checks how the settings module reads and writes its server replies, and which text an error
 * notice shows for each sort of failure. The decoding tests feed JSON rows to fromJson: a bad one
 * must throw JsonDecodeError, and a good one is written with toJson, read again and compared, so
 * nothing may be lost on the way. The notice test passes failures to
 * ConfiguracoesPageState::errorText through a base pointer, including a null one.
 */
#include "app/modules/configuracoes/domain/errors/failure.h"
#include "app/modules/configuracoes/infra/models/response_relatorio_configuracoes.h"
#include "app/modules/configuracoes/infra/models/response_verificar_atualizacao.h"
#include "app/modules/configuracoes/presenter/configuracoes_page.h"
#include "app/shared/json/json_decode_error.h"

#include <QTest>

#include <nlohmann/json.hpp>

#include <memory>

#include "support/test_main.h"

namespace test_settings_records {

namespace {
// A failure with nothing for the user, only an internal cause.
class OtherFailure final : public Failure {
public:
    // There is no user message, and the internal detail is set so that a notice showing it would
    // fail the comparison with "Erro interno".
    OtherFailure() : Failure(Kind::Decode, std::nullopt, QStringLiteral("detalhe interno")) {}
};

// Malformed JSON throws the library's own exception here, not JsonDecodeError, so the rows meant
// to fail must still be well-formed JSON with the wrong content.
nlohmann::json parse(const QByteArray& text)
{
    return nlohmann::json::parse(text.toStdString());
}
} // namespace

class TestSettingsRecords final : public QObject {
    Q_OBJECT

private slots:
    void configurationReplyDecodes_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("decodes");
        QTest::newRow("all three keys") << QByteArray(R"({"CodigoRetorno":1,"Mensagem":"ok","ConteudoConfiguracao":"{}"})") << true;
        QTest::newRow("nothing") << QByteArray("{}") << true;
        QTest::newRow("nulls read as absent") << QByteArray(R"({"CodigoRetorno":null,"Mensagem":null})") << true;
        QTest::newRow("other keys ignored") << QByteArray(R"({"CodigoRetorno":0,"Extra":[1]})") << true;
        QTest::newRow("code as text") << QByteArray(R"({"CodigoRetorno":"1"})") << false;
        // nlohmann stores 1.0 as a floating-point value, and 1e0 in the next row as well, so both
        // are refused although they equal the integer 1.
        QTest::newRow("code with a fraction") << QByteArray(R"({"CodigoRetorno":1.0})") << false;
        QTest::newRow("code with an exponent") << QByteArray(R"({"CodigoRetorno":1e0})") << false;
        QTest::newRow("message as a number") << QByteArray(R"({"Mensagem":1})") << false;
        // The configuration travels as text that itself contains JSON; a nested object is the
        // wrong type.
        QTest::newRow("content as an object") << QByteArray(R"({"ConteudoConfiguracao":{}})") << false;
        QTest::newRow("not an object") << QByteArray(R"([{"CodigoRetorno":1}])") << false;
    }

    void configurationReplyDecodes()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, decodes);
        if (!decodes) {
            // The row ends after this check, as there is no record to write back.
            QVERIFY_THROWS_EXCEPTION(JsonDecodeError, ResponseRelatorioConfiguracoes::fromJson(parse(json)));
            return;
        }
        const auto reply = ResponseRelatorioConfiguracoes::fromJson(parse(json));
        // Written back with the same three keys, in order; what was absent comes back as null.
        const auto back = reply.toJson();
        // Three keys come out even for the input {}, since absent fields are written as null.
        QCOMPARE(back.size(), std::size_t(3));
        // The order is part of the check. Sorted by name, ConteudoConfiguracao would come before
        // Mensagem, so the written object has to keep the order of insertion.
        auto it = back.begin();
        QCOMPARE(QString::fromStdString((it++).key()), QString("CodigoRetorno"));
        QCOMPARE(QString::fromStdString((it++).key()), QString("Mensagem"));
        QCOMPARE(QString::fromStdString((it++).key()), QString("ConteudoConfiguracao"));
        // Goes through real text, dump and parse, and so also proves that the nulls written for
        // absent fields can be read again.
        QVERIFY(ResponseRelatorioConfiguracoes::fromJson(nlohmann::json::parse(back.dump())).toJson() == back);
    }

    void configurationReplyFields()
    {
        // The inner JSON is escaped once inside the reply. Decoding removes that one layer and
        // leaves the content as plain text, not parsed further.
        const auto reply = ResponseRelatorioConfiguracoes::fromJson(
            parse("{\"CodigoRetorno\":1,\"Mensagem\":\"Olá\",\"ConteudoConfiguracao\":\"{\\\"PanelPedidos1\\\":{}}\"}"));
        QCOMPARE(reply.codigoRetorno, std::optional<std::int64_t>(1));
        QCOMPARE(reply.mensagem, std::optional<QString>("Olá"));
        QCOMPARE(reply.conteudoConfiguracao, std::optional<QString>(R"({"PanelPedidos1":{}})"));
        const auto empty = ResponseRelatorioConfiguracoes::fromJson(parse("{}"));
        QVERIFY(!empty.codigoRetorno && !empty.mensagem && !empty.conteudoConfiguracao);
    }

    // Unlike the configuration reply, this answer must have its CodigoRetorno; the other seven
    // keys may be absent.
    void updateAnswerDecodes_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("decodes");
        QTest::newRow("code only") << QByteArray(R"({"CodigoRetorno":0})") << true;
        QTest::newRow("every key")
            << QByteArray(R"({"CodigoRetorno":1,"Mensagem":"m","SessaoGuidId":"g","PrecisaAtualizarVersao":1,)"
                          R"("AtualizarParaVersao":"2","PossuiAplicativoPai":0,"PrioridadeAtualizacaoVersao":3,)"
                          R"("NomeArquivoDownloadAtualizacao":"f.zip"})")
            << true;
        QTest::newRow("code missing") << QByteArray(R"({"Mensagem":"m"})") << false;
        // For the required key null counts as missing, so it is refused.
        QTest::newRow("code null") << QByteArray(R"({"CodigoRetorno":null})") << false;
        QTest::newRow("code with a fraction") << QByteArray(R"({"CodigoRetorno":1.5})") << false;
        QTest::newRow("integer key as text") << QByteArray(R"({"CodigoRetorno":1,"PrecisaAtualizarVersao":"1"})") << false;
        // The strict integer rule holds for the optional keys too: 2.0 is refused.
        QTest::newRow("integer key with a fraction")
            << QByteArray(R"({"CodigoRetorno":1,"PrioridadeAtualizacaoVersao":2.0})") << false;
        QTest::newRow("text key as a number") << QByteArray(R"({"CodigoRetorno":1,"AtualizarParaVersao":2})") << false;
        QTest::newRow("text key as a list") << QByteArray(R"({"CodigoRetorno":1,"SessaoGuidId":[]})") << false;
    }

    void updateAnswerDecodes()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, decodes);
        if (!decodes) {
            QVERIFY_THROWS_EXCEPTION(JsonDecodeError, Mensagem::fromJson(parse(json)));
            return;
        }
        const Mensagem m = Mensagem::fromJson(parse(json));
        const auto back = m.toJson();
        // {"CodigoRetorno":0} also grows to eight keys, the absent ones being written out.
        QCOMPARE(back.size(), std::size_t(8));
        // Sorted by name, AtualizarParaVersao would come first, so this too depends on insertion
        // order.
        QCOMPARE(QString::fromStdString(back.begin().key()), QString("CodigoRetorno"));
        QVERIFY(Mensagem::fromJson(nlohmann::json::parse(back.dump())).toJson() == back);
    }

    void updateReplyKeepsEveryAnswerInOrder()
    {
        // The same key has two meanings: the outer Mensagem is the list of answers, the inner one
        // the text of a single answer.
        const auto reply = ResponseVerificarAtualizacao::fromJson(
            parse(R"({"Mensagem":[{"CodigoRetorno":0,"Mensagem":"a"},{"CodigoRetorno":1,"Mensagem":"b"}]})"));
        QVERIFY(reply.mensagem);
        QCOMPARE(reply.mensagem->size(), std::size_t(2));
        QCOMPARE(reply.mensagem->at(0).mensagem, std::optional<QString>("a"));
        QCOMPARE(reply.mensagem->at(1).codigoRetorno, std::int64_t(1));
        const auto back = reply.toJson();
        QVERIFY(back.at("Mensagem").is_array());
        QCOMPARE(back.at("Mensagem").size(), std::size_t(2));

        // An absent list and an empty one stay apart: the first leaves the field without a value,
        // the second gives a list with no elements.
        QVERIFY(!ResponseVerificarAtualizacao::fromJson(parse("{}")).mensagem.has_value());
        QVERIFY(ResponseVerificarAtualizacao::fromJson(parse(R"({"Mensagem":[]})")).mensagem->empty());
        // One element that is not an object fails the whole reply; it is not skipped.
        QVERIFY_THROWS_EXCEPTION(JsonDecodeError, ResponseVerificarAtualizacao::fromJson(parse(R"({"Mensagem":["x"]})")));
        QVERIFY_THROWS_EXCEPTION(JsonDecodeError, ResponseVerificarAtualizacao::fromJson(parse(R"({"Mensagem":"x"})")));
    }

    void errorNoticeTextByFailureKind_data()
    {
        // Shared pointers to the base class let one column hold different failure types, and a
        // null one, while the table copies its values.
        QTest::addColumn<std::shared_ptr<const Failure>>("failure");
        QTest::addColumn<QString>("text");
        QTest::newRow("connection failure") << std::shared_ptr<const Failure>(std::make_shared<ExceptionError>())
                                            << ExceptionError::connectionMessage();
        QTest::newRow("server refusal") << std::shared_ptr<const Failure>(std::make_shared<ServerError>(QString("Não achei")))
                                        << QString("Não achei");
        // An empty message is shown as it is, empty; it is not replaced by the general text.
        QTest::newRow("server refusal with an empty message")
            << std::shared_ptr<const Failure>(std::make_shared<ServerError>(QString(""))) << QString("");
        // With no message at all the notice shows the word "null", which is a different result
        // from the empty message above.
        QTest::newRow("server refusal without a message")
            << std::shared_ptr<const Failure>(std::make_shared<ServerError>(std::nullopt)) << QString("null");
        QTest::newRow("any other failure") << std::shared_ptr<const Failure>(std::make_shared<OtherFailure>())
                                           << QString("Erro interno");
        // errorText has to accept a null pointer and answers with the same general text as for an
        // unknown failure.
        QTest::newRow("no failure at all") << std::shared_ptr<const Failure>() << QString("Erro interno");
    }

    void errorNoticeTextByFailureKind()
    {
        QFETCH(std::shared_ptr<const Failure>, failure);
        QFETCH(QString, text);
        // The raw pointer is lent for the call; the fetched shared pointer keeps the failure alive
        // meanwhile.
        QCOMPARE(ConfiguracoesPageState::errorText(failure.get()), text);
    }
};

KDS_TEST_MAIN(TestSettingsRecords)
} // namespace test_settings_records
#include "test_settings_records.moc"
