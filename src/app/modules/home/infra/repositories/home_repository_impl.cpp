#include "app/modules/home/infra/repositories/home_repository_impl.h"

#include "app/modules/configuracoes/domain/errors/failure.h"

namespace {
// The server carried the request out only with return code 1; otherwise its "Mensagem" says why.
template <class Reply>
Result<std::shared_ptr<Reply>> outcome(std::shared_ptr<Reply> reply, bool carriedOut)
{
    if (carriedOut)
        return Result<std::shared_ptr<Reply>>::success(std::move(reply));
    return Result<std::shared_ptr<Reply>>::failure(std::make_shared<ServerError>(reply->mensagem));
}

template <class Reply>
Result<std::shared_ptr<Reply>> connectionProblem()
{
    return Result<std::shared_ptr<Reply>>::failure(std::make_shared<ExceptionError>());
}
} // namespace

HomeRepositoryImpl::HomeRepositoryImpl(home::Datasource& datasource) : _datasource(datasource) {}

// Each operation calls the data source before its first suspension and touches nothing of this
// object afterwards.
QCoro::Task<PedidosResult> HomeRepositoryImpl::korvelKdsPedidos(std::int64_t tempoPreparoAtencao)
{
    try {
        auto reply = co_await _datasource.getKorvelKdsPedidos(tempoPreparoAtencao);
        // Written as 1 or 1.0, the orders reply's code is compared by value.
        const bool carriedOut = reply->codigoRetorno && *reply->codigoRetorno == Number(1);
        co_return outcome(std::move(reply), carriedOut);
    } catch (...) {
    }
    co_return connectionProblem<ResponseKorvelKdsPedidos>();
}

QCoro::Task<AlterarStatusResult> HomeRepositoryImpl::alterarStatusItemPedido(std::int64_t kdsItemId, std::int64_t status)
{
    try {
        auto reply = co_await _datasource.postAlterarStatusPreparoItemPedido(kdsItemId, status);
        const bool carriedOut = reply->codigoRetorno == 1;
        co_return outcome(std::move(reply), carriedOut);
    } catch (...) {
    }
    co_return connectionProblem<ResponseAlterarStatus>();
}

QCoro::Task<FinalizarPedidoResult> HomeRepositoryImpl::finalizarPedido(std::int64_t kdsPedidoId)
{
    try {
        auto reply = co_await _datasource.postFinalizarPedido(kdsPedidoId);
        const bool carriedOut = reply->codigoRetorno == 1;
        co_return outcome(std::move(reply), carriedOut);
    } catch (...) {
    }
    co_return connectionProblem<ResponseFinalizarPedido>();
}
