/*
 * Implements the three order use cases as plain pass-throughs: each call starts the matching
 * repository request and returns its task.
 */
#include "app/modules/home/domain/usecases/alterar_status_item_pedido.h"
#include "app/modules/home/domain/usecases/finalizar_pedido.h"
#include "app/modules/home/domain/usecases/korvel_kds_pedidos.h"

// The use cases hand the repository's result on as it is.

QCoro::Task<PedidosResult> KorvelKdsPedidosImpl::call(std::int64_t tempoPreparoAtencao)
{
    // This is not a coroutine itself: the repository's task is returned directly, so no frame made
    // here refers to this object.
    return _repository.korvelKdsPedidos(tempoPreparoAtencao);
}

QCoro::Task<AlterarStatusResult> AlterarStatusItemPedidoImpl::call(std::int64_t kdsItemId, std::int64_t status)
{
    return _repository.alterarStatusItemPedido(kdsItemId, status);
}

QCoro::Task<FinalizarPedidoResult> FinalizarPedidoImpl::call(std::int64_t kdsPedidoId)
{
    return _repository.finalizarPedido(kdsPedidoId);
}
