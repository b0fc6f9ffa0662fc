/*
 * Wires the settings screen's objects as a chain: the datasource uses the shared client wrapper,
 * the repository uses the datasource, the use cases use the repository, and the request state uses
 * a use case. Each factory asks the module for what it needs by type, so callers depend on the
 * interfaces.
 */
#include "app/modules/configuracoes/presenter/configuracoes_module.h"

#include "app/modules/configuracoes/domain/usecases/configuracoes_coletores.h"
#include "app/modules/configuracoes/domain/usecases/verificar_atualizacao.h"
#include "app/modules/configuracoes/external/configuracoes_datasource.h"
#include "app/modules/configuracoes/infra/repositories/configuracao_repository_impl.h"
#include "app/modules/configuracoes/presenter/blocs/configuracoes_gerais_bloc.h"
#include "app/page_url.h"
#include "app/shared/custom_dio.h"

ConfiguracoesModule::ConfiguracoesModule()
{
    // Can be registered ahead of its datasource because the lambda looks that up only when it
    // runs.
    lazySingleton<ConfiguracaoRepositoryImpl, ConfiguracaoRepository>([](Module& m) {
        return std::make_unique<ConfiguracaoRepositoryImpl>(m.get<configuracoes::Datasource>());
    });
    lazySingleton<ConfiguracaoDatasource, configuracoes::Datasource>(
        [](Module& m) { return std::make_unique<ConfiguracaoDatasource>(m.get<CustomDio>()); });
    lazySingleton<ConfiguracoesColetoresImpl, ConfiguracoesColetores>(
        [](Module& m) { return std::make_unique<ConfiguracoesColetoresImpl>(m.get<ConfiguracaoRepository>()); });
    lazySingleton<VerificarAtualizacaoImpl, VerificarAtualizacao>(
        [](Module& m) { return std::make_unique<VerificarAtualizacaoImpl>(m.get<ConfiguracaoRepository>()); });
    lazySingleton<ConfiguracoesGeraisBloc>([](Module& m) {
        // Made together with the settings state, though nothing runs the update check.
        (void)m.get<VerificarAtualizacao>();
        // The state keeps a reference to this use case, not ownership, so the use case must
        // outlive it.
        return std::make_unique<ConfiguracoesGeraisBloc>(m.get<ConfiguracoesColetores>());
    });

    route(QStringLiteral("/"), pageUrl(QStringLiteral("app/modules/configuracoes/presenter/ConfiguracoesPage.qml")));
}
