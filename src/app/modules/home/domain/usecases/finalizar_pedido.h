/*
 * Puts the finishing of an order behind an interface, with an implementation that works through a
 * HomeRepository.
 */
#pragma once

#include "app/modules/home/domain/repositories/home_repository.h"

// Asks the server to finish one order.
class FinalizarPedido {
public:
    virtual ~FinalizarPedido() = default;
    virtual QCoro::Task<FinalizarPedidoResult> call(std::int64_t kdsPedidoId) = 0;
};

class FinalizarPedidoImpl final : public FinalizarPedido {
public:
    explicit FinalizarPedidoImpl(HomeRepository& repository) : _repository(repository) {}
    QCoro::Task<FinalizarPedidoResult> call(std::int64_t kdsPedidoId) override;

private:
    // Held by reference and not owned, so the repository must outlive this object.
    HomeRepository& _repository;
};
