#include "app/modules/home/infra/repositories/home_repository_impl.h"

#include "app/modules/configuracoes/domain/errors/failure.h"
#include "app/shared/console/console.h"
#include "app/shared/request_failure.h"

namespace {
// Written as 1 or 1.0, the orders reply's code is compared by value; the changes' replies decode
// only an integer code.
bool carriedOut(const ResponseKorvelKdsPedidos& reply)
{
    return reply.codigoRetorno && *reply.codigoRetorno == Number(1);
}

template <class Reply>
bool carriedOut(const Reply& reply)
{
    return reply.codigoRetorno == 1;
}

// Any failure on the way keeps what it was (a time-out, no connection, an HTTP status, a reply
// that does not decode); the server carried the request out only with return code 1, otherwise
// its "Mensagem" says why. The request is started by the caller, before the first suspension.
template <class Reply>
QCoro::Task<Result<std::shared_ptr<Reply>>> outcomeOf(QCoro::Task<std::shared_ptr<Reply>> request,
    console::Category category, QString name)
{
    using Outcome = Result<std::shared_ptr<Reply>>;
    std::shared_ptr<Reply> reply;
    try {
        reply = co_await std::move(request);
    } catch (...) {
        co_return Outcome::failure(failureOfCurrentException(category, name));
    }
    if (carriedOut(*reply))
        co_return Outcome::success(std::move(reply));
    console::debug(category, QStringLiteral("%1: %2 (%3)").arg(name, Failure::kindName(Failure::Kind::Refused),
                                 reply->mensagem.value_or(QString())));
    co_return Outcome::failure(std::make_shared<const ServerError>(reply->mensagem));
}
} // namespace

HomeRepositoryImpl::HomeRepositoryImpl(home::Datasource& datasource) : _datasource(datasource) {}

// Each operation calls the data source before its first suspension and touches nothing of this
// object afterwards.
QCoro::Task<PedidosResult> HomeRepositoryImpl::korvelKdsPedidos(std::int64_t tempoPreparoAtencao)
{
    return outcomeOf(_datasource.getKorvelKdsPedidos(tempoPreparoAtencao), kdsPoll, QStringLiteral("pedidos"));
}

QCoro::Task<AlterarStatusResult> HomeRepositoryImpl::alterarStatusItemPedido(std::int64_t kdsItemId, std::int64_t status)
{
    return outcomeOf(_datasource.postAlterarStatusPreparoItemPedido(kdsItemId, status), kdsActions,
        QStringLiteral("status do item %1").arg(kdsItemId));
}

QCoro::Task<FinalizarPedidoResult> HomeRepositoryImpl::finalizarPedido(std::int64_t kdsPedidoId)
{
    return outcomeOf(_datasource.postFinalizarPedido(kdsPedidoId), kdsActions,
        QStringLiteral("finalizar pedido %1").arg(kdsPedidoId));
}
