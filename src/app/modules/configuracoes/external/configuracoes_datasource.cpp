/*
 * Builds the addresses and JSON bodies of the two settings requests, posts them and decodes the
 * replies into response records. Both requests follow one path: print what is being asked, await
 * the post, print the reply, then decode it. They differ in the client, since the configuration
 * request makes its own and the update check borrows the shared one. Failures leave as exceptions
 * through the awaited task, for the repository to turn into results.
 */
#include "app/modules/configuracoes/external/configuracoes_datasource.h"

#include "app/shared/console/console.h"
#include "app/shared/custom_dio.h"
#include "app/shared/http_client.h"

#include <nlohmann/json.hpp>

namespace {
void consoleLine(const QString& line)
{
    console::info(kdsStore, line);
}

// The reply as the console shows it: JSON as JSON text, anything else as it came.
void consoleReply(const HttpResponse& response)
{
    if (response.data)
        consoleLine(QString::fromStdString(response.data->dump()));
    else
        consoleLine(QString::fromUtf8(response.body));
}

// nlohmann::json expects its strings in UTF-8 and dump() throws on anything else; toStdString()
// gives UTF-8, so accented names pass intact.
std::string utf8(const QString& text)
{
    return text.toStdString();
}
} // namespace

QString ConfiguracaoDatasource::configuracaoUrl(const QString& ip, const QString& porta)
{
    return QStringLiteral("http://") + ip + QStringLiteral(":") + porta + QString::fromLatin1(kConfiguracaoPath);
}

QString ConfiguracaoDatasource::atualizacaoUrl()
{
    QString host = qEnvironmentVariable("KDS_UPDATE_HOST");
    if (host.isEmpty())
        return {};
    if (!host.startsWith(QLatin1String("http://")) && !host.startsWith(QLatin1String("https://")))
        host.prepend(QStringLiteral("http://"));
    while (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    return host + QString::fromLatin1(kAtualizacaoPath);
}

QByteArray ConfiguracaoDatasource::configuracaoBody(const QString& descricaoConfiguracao)
{
    // ordered_json writes keys in the order they are added, where plain nlohmann::json would sort
    // them, so the order of the assignments is the order on the wire.
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["DescricaoConfiguracao"] = utf8(descricaoConfiguracao);
    return QByteArray::fromStdString(body.dump());
}

QByteArray ConfiguracaoDatasource::atualizacaoBody(const QString& cnpj, const QString& versao)
{
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["CNPJ"] = utf8(cnpj);
    body["SoftwareId"] = kSoftwareId;
    body["Versao"] = utf8(versao);
    body["BetaTester"] = 0;
    body["ChecarSePrecisaAtualizar"] = 1;
    return QByteArray::fromStdString(body.dump());
}

QCoro::Task<ResponseRelatorioConfiguracoes> ConfiguracaoDatasource::getConfiguracoesColetores(
    QString ip, QString porta, QString descricaoConfiguracao)
{
    const QString url = configuracaoUrl(ip, porta);
    consoleLine(QStringLiteral(" ** REQUEST GET CONFIGURACOES COLETORES ** "));
    consoleLine(url);

    // The base address stays empty because url is already complete. The client is a local of this
    // coroutine, so it lives across the await until the reply has been handled.
    HttpOptions options;
    options.baseUrl = QString();
    options.connectTimeout = kConnectTimeout;
    options.contentType = QStringLiteral("application/json; charset=utf-8");
    HttpClient client(options);
    const HttpResponse response = co_await client.post(url, configuracaoBody(descricaoConfiguracao));

    // Printed before decoding, so a reply that decoding then refuses can still be read on the
    // console.
    consoleReply(response);
    co_return ResponseRelatorioConfiguracoes::fromJson(response.replyObject());
}

QCoro::Task<ResponseVerificarAtualizacao> ConfiguracaoDatasource::getVerificarAtualizacoes(QString cnpj, QString versao)
{
    consoleLine(QStringLiteral(" ** REQUEST VERIFICAR ATUALIZOES ** "));
    const QString url = atualizacaoUrl();
    // Without a configured update service there is nobody to ask: fail before anything is sent.
    if (url.isEmpty())
        throw HttpError(Failure::Kind::Connection, "no update service configured");

    const HttpResponse response = co_await _customDio.client().post(url, atualizacaoBody(cnpj, versao));

    consoleReply(response);
    co_return ResponseVerificarAtualizacao::fromJson(response.replyObject());
}
