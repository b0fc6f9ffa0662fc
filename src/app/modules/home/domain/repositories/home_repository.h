/*
 * Declares the interface through which the use cases reach the back office: three coroutine
 * requests, each ending in a Result that holds a shared reply or a failure.
 */
#pragma once

#include "app/modules/home/infra/models/response_alterar_status.h"
#include "app/modules/home/infra/models/response_finalizar_pedido.h"
#include "app/modules/home/infra/models/response_korvel_kds_pedidos.h"
#include "framework/result.h"

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <memory>

using PedidosResult = Result<std::shared_ptr<ResponseKorvelKdsPedidos>>;
using AlterarStatusResult = Result<std::shared_ptr<ResponseAlterarStatus>>;
using FinalizarPedidoResult = Result<std::shared_ptr<ResponseFinalizarPedido>>;

// The orders requests as results: the reply the server carried out, or a Failure. Never throws.
class HomeRepository {
public:
    virtual ~HomeRepository() = default;

    // The reply comes as a shared pointer, so its receivers can hold the same object and see
    // changes made in place.
    virtual QCoro::Task<PedidosResult> korvelKdsPedidos(std::int64_t tempoPreparoAtencao) = 0;
    virtual QCoro::Task<AlterarStatusResult> alterarStatusItemPedido(std::int64_t kdsItemId, std::int64_t status) = 0;
    virtual QCoro::Task<FinalizarPedidoResult> finalizarPedido(std::int64_t kdsPedidoId) = 0;
};
