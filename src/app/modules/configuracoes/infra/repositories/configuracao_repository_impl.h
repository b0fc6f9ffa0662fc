#pragma once

#include "app/modules/configuracoes/domain/repositories/configuracao_repository.h"

class AppBloc;
class ILocalStorage;

namespace configuracoes {
class Datasource;
}

// Interprets the settings replies. A configuration that arrives with return code 1 is decoded
// first, then kept in the store and published to the whole application; a text that cannot be
// decoded is reported as the connection failure and replaces nothing, so the configuration kept
// for the next start stays one that works. It is published only once it is on disk, together
// with the settings that came with it: a display never runs a look the next start would not have.
class ConfiguracaoRepositoryImpl final : public ConfiguracaoRepository {
public:
    // Looks the store and the app-wide state up in the application's bindings.
    explicit ConfiguracaoRepositoryImpl(configuracoes::Datasource& datasource);
    ConfiguracaoRepositoryImpl(configuracoes::Datasource& datasource, ILocalStorage& storage, AppBloc& appBloc);

    using ConfiguracaoRepository::configuracoesColetores;
    QCoro::Task<ConfiguracaoResult> configuracoesColetores(
        QString ip, QString porta, QString descricaoConfiguracao, QList<StoreEntry> settings) override;
    QCoro::Task<VerificarAtualizacaoResult> verificarAtualizacao(QString cnpj, QString versao) override;

private:
    configuracoes::Datasource& _datasource;
    ILocalStorage& _storage;
    AppBloc& _appBloc;
};
