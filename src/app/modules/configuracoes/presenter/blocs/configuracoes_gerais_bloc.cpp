/*
 * Wraps a settings request in status updates: LOADING goes out before the use case is awaited,
 * SUCCESS or ERROR after it, and the same result is returned to the caller.
 */
#include "app/modules/configuracoes/presenter/blocs/configuracoes_gerais_bloc.h"

#include "app/modules/configuracoes/domain/usecases/configuracoes_coletores.h"

#include <QPointer>

ConfiguracoesGeraisBloc::ConfiguracoesGeraisBloc(ConfiguracoesColetores& configuracoesColetores)
    : _configuracoesColetores(configuracoesColetores)
{
}

void ConfiguracoesGeraisBloc::changeStatus(ResponseState state)
{
    if (_status.isClosed())
        return;
    _status.add(std::move(state));
}

QCoro::Task<ConfiguracaoResult> ConfiguracoesGeraisBloc::getConfiguracoesColetores(
    QString ip, QString porta, QString descricaoConfiguracao, QList<StoreEntry> settings)
{
    // Taken before the first suspension, because this object can be destroyed during the await;
    // the pointer then reads null and no member is touched.
    QPointer<ConfiguracoesGeraisBloc> self(this);
    changeStatus(ResponseState(ResponseState::Status::LOADING, QStringLiteral("logging")));
    ConfiguracaoResult result = co_await _configuracoesColetores.call(
        std::move(ip), std::move(porta), std::move(descricaoConfiguracao), std::move(settings));
    // The screen (and this state with it) may have closed meanwhile; the download itself has
    // already applied its configuration.
    if (!self)
        co_return result;
    // The status tells listeners which type the data holds: the reply on SUCCESS, the failure on
    // ERROR.
    if (result.isSuccess())
        self->changeStatus(ResponseState(ResponseState::Status::SUCCESS, std::nullopt, result.value()));
    else
        self->changeStatus(ResponseState(ResponseState::Status::ERROR, std::nullopt, result.failure()));
    co_return result;
}
