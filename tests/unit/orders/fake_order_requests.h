/*
 * Stands in for the three order use cases so that a test controls each answer and can inspect each
 * request. A call first records its arguments, then copies the answer set in next and returns it.
 * Only the orders request can be held back: with held set, it suspends until the test emits the
 * gate's signal.
 */
#pragma once

// Order requests that answer what a test sets, for the orders states under test.
#include "app/modules/configuracoes/domain/errors/failure.h"
#include "app/modules/home/domain/usecases/alterar_status_item_pedido.h"
#include "app/modules/home/domain/usecases/finalizar_pedido.h"
#include "app/modules/home/domain/usecases/korvel_kds_pedidos.h"

#include <QObject>

#include <qcoro/qcorosignal.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace testsupport {

// Holds a use case's answer until the test releases it.
class Gate final : public QObject {
    Q_OBJECT
signals:
    void released();
};

class FakePedidos final : public KorvelKdsPedidos {
public:
    QCoro::Task<PedidosResult> call(std::int64_t tempoPreparoAtencao) override
    {
        calls.push_back(tempoPreparoAtencao);
        // Copied before any wait, so a held call returns the answer that was set when it began,
        // even if next changes meanwhile.
        PedidosResult result = next;
        // Clearing held does not wake a waiting call; only the signal does, and one emitted before
        // the call waits is lost.
        if (held)
            co_await qCoro(&gate, &Gate::released);
        co_return result;
    }
    std::vector<std::int64_t> calls;
    PedidosResult next = PedidosResult::failure(std::make_shared<ExceptionError>());
    bool held = false;
    Gate gate;
};

class FakeFinalizar final : public FinalizarPedido {
public:
    QCoro::Task<FinalizarPedidoResult> call(std::int64_t kdsPedidoId) override
    {
        calls.push_back(kdsPedidoId);
        FinalizarPedidoResult result = next; // co_return of a member would move it away
        co_return result;
    }
    std::vector<std::int64_t> calls;
    FinalizarPedidoResult next = FinalizarPedidoResult::success(std::make_shared<ResponseFinalizarPedido>());
};

class FakeAlterarStatus final : public AlterarStatusItemPedido {
public:
    QCoro::Task<AlterarStatusResult> call(std::int64_t kdsItemId, std::int64_t status) override
    {
        calls.emplace_back(kdsItemId, status);
        AlterarStatusResult result = next;
        co_return result;
    }
    std::vector<std::pair<std::int64_t, std::int64_t>> calls;
    AlterarStatusResult next = AlterarStatusResult::success(std::make_shared<ResponseAlterarStatus>());
};

} // namespace testsupport
