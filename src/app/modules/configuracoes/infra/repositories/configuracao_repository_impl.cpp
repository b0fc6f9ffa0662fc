#include "app/modules/configuracoes/infra/repositories/configuracao_repository_impl.h"

#include "app/app_bloc.h"
#include "app/modules/configuracoes/domain/entities/display_configuration.h"
#include "app/modules/configuracoes/domain/errors/failure.h"
#include "app/modules/configuracoes/infra/datasource/datasource.h"
#include "app/shared/custom_dio.h"
#include "app/shared/localstorage/local_storage_interface.h"
#include "app/shared/localstorage/store_keys.h"
#include "app/shared/request_failure.h"
#include "framework/modular.h"

#include <optional>

namespace {
// A reply that decoded but lacks what it must carry.
std::shared_ptr<const Failure> incompleteReply(const QString& cause)
{
    return std::make_shared<const ExceptionError>(Failure::Kind::Decode, cause);
}
} // namespace

ConfiguracaoRepositoryImpl::ConfiguracaoRepositoryImpl(configuracoes::Datasource& datasource)
    : ConfiguracaoRepositoryImpl(
          datasource, Modular::get<ILocalStorage>(), Modular::get<AppBloc>(), &Modular::get<CustomDio>())
{
}

ConfiguracaoRepositoryImpl::ConfiguracaoRepositoryImpl(
    configuracoes::Datasource& datasource, ILocalStorage& storage, AppBloc& appBloc, CustomDio* customDio)
    : _datasource(datasource), _storage(storage), _appBloc(appBloc), _customDio(customDio)
{
}

QCoro::Task<ConfiguracaoResult> ConfiguracaoRepositoryImpl::configuracoesColetores(
    QString ip, QString porta, QString descricaoConfiguracao, QList<StoreEntry> settings)
{
    // The store, the app-wide state and the client wrapper live for the whole run; this repository
    // may not (the cook can close the settings screen while the request runs), so nothing below
    // reads `this`.
    ILocalStorage& storage = _storage;
    AppBloc& appBloc = _appBloc;
    CustomDio* customDio = _customDio;

    std::optional<ResponseRelatorioConfiguracoes> reply;
    try {
        reply = co_await _datasource.getConfiguracoesColetores(
            std::move(ip), std::move(porta), std::move(descricaoConfiguracao));
    } catch (...) {
        co_return ConfiguracaoResult::failure(failureOfCurrentException(kdsStore, QStringLiteral("configuração")));
    }

    if (reply->codigoRetorno != 1)
        co_return ConfiguracaoResult::failure(std::make_shared<const ServerError>(reply->mensagem));

    if (!reply->conteudoConfiguracao)
        co_return ConfiguracaoResult::failure(incompleteReply(QStringLiteral("no ConteudoConfiguracao")));
    std::optional<DisplayConfiguration> configuracao;
    try {
        configuracao = decodeDisplayConfiguration(*reply->conteudoConfiguracao);
    } catch (...) {
        co_return ConfiguracaoResult::failure(
            failureOfCurrentException(kdsStore, QStringLiteral("configuração, ConteudoConfiguracao")));
    }

    // On disk first, in one write with the settings that name it; only then does the running
    // display take it, so a failed save changes nothing here.
    settings.prepend(StoreEntry(store_keys::kConteudoConfiguracao.name, *reply->conteudoConfiguracao));
    const StoreWriteResult written = co_await storage.putAll(std::move(settings));
    if (!written.written)
        co_return ConfiguracaoResult::failure(std::make_shared<const StorageError>(written.reason));
    // The address just written before the new look: the poll that the new look starts already goes
    // to the new server, for the new station.
    if (customDio)
        co_await customDio->loadBaseUrl();
    appBloc.changeDisplayConfiguration(std::move(*configuracao));
    co_return ConfiguracaoResult::success(
        std::make_shared<const ResponseRelatorioConfiguracoes>(std::move(*reply)));
}

QCoro::Task<VerificarAtualizacaoResult> ConfiguracaoRepositoryImpl::verificarAtualizacao(QString cnpj, QString versao)
{
    std::optional<ResponseVerificarAtualizacao> reply;
    try {
        reply = co_await _datasource.getVerificarAtualizacoes(std::move(cnpj), std::move(versao));
    } catch (...) {
        co_return VerificarAtualizacaoResult::failure(failureOfCurrentException(kdsStore, QStringLiteral("atualização")));
    }
    // Only the first answer decides; later ones are kept in the reply but not looked at.
    if (!reply->mensagem || reply->mensagem->empty())
        co_return VerificarAtualizacaoResult::failure(incompleteReply(QStringLiteral("no Mensagem")));
    const Mensagem& first = reply->mensagem->front();
    if (first.codigoRetorno != 1)
        co_return VerificarAtualizacaoResult::failure(std::make_shared<const ServerError>(first.mensagem));
    co_return VerificarAtualizacaoResult::success(
        std::make_shared<const ResponseVerificarAtualizacao>(std::move(*reply)));
}
