#pragma once

#include "app/modules/home/infra/models/response_alterar_status.h"
#include "app/modules/home/infra/models/response_finalizar_pedido.h"
#include "app/modules/home/infra/models/response_korvel_kds_pedidos.h"

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <memory>

namespace home {

// The kitchen display's requests to the back office. Every operation throws on any failure: no
// connection, an HTTP status other than 200, or a reply that does not decode.
class Datasource {
public:
    virtual ~Datasource() = default;

    virtual QCoro::Task<std::shared_ptr<ResponseKorvelKdsPedidos>> getKorvelKdsPedidos(
        std::int64_t tempoPreparoAtencao) = 0;
    virtual QCoro::Task<std::shared_ptr<ResponseAlterarStatus>> postAlterarStatusPreparoItemPedido(
        std::int64_t kdsItemId, std::int64_t status) = 0;
    virtual QCoro::Task<std::shared_ptr<ResponseFinalizarPedido>> postFinalizarPedido(std::int64_t kdsPedidoId) = 0;
};

} // namespace home
