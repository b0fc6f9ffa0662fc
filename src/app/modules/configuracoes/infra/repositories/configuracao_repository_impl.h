#pragma once

#include "app/modules/configuracoes/domain/repositories/configuracao_repository.h"

class AppBloc;
class CustomDio;
class ILocalStorage;

namespace configuracoes {
class Datasource;
}

// Interprets the settings replies. A configuration that arrives with return code 1 is decoded
// first, then kept in the store and published to the whole application; a text that cannot be
// decoded is reported as the connection failure and replaces nothing, so the configuration kept
// for the next start stays one that works. It is published only once it is on disk, together
// with the settings that came with it: a display never runs a look the next start would not have.
// A save that reached the disk is applied whole, the server address first, whether or not the
// settings screen that asked for it is still open.
class ConfiguracaoRepositoryImpl final : public ConfiguracaoRepository {
public:
    // Looks the store, the app-wide state and the shared client's wrapper up in the application's
    // bindings.
    explicit ConfiguracaoRepositoryImpl(configuracoes::Datasource& datasource);
    // Without a client wrapper, a save leaves the shared client's address to others.
    ConfiguracaoRepositoryImpl(configuracoes::Datasource& datasource, ILocalStorage& storage, AppBloc& appBloc,
        CustomDio* customDio = nullptr);

    using ConfiguracaoRepository::configuracoesColetores;
    QCoro::Task<ConfiguracaoResult> configuracoesColetores(
        QString ip, QString porta, QString descricaoConfiguracao, QList<StoreEntry> settings) override;
    QCoro::Task<VerificarAtualizacaoResult> verificarAtualizacao(QString cnpj, QString versao) override;

private:
    configuracoes::Datasource& _datasource;
    ILocalStorage& _storage;
    AppBloc& _appBloc;
    CustomDio* _customDio;
};
