#pragma once

#include "app/modules/home/domain/repositories/home_repository.h"

// Asks the server to move one item to a new preparation status.
class AlterarStatusItemPedido {
public:
    virtual ~AlterarStatusItemPedido() = default;
    virtual QCoro::Task<AlterarStatusResult> call(std::int64_t kdsItemId, std::int64_t status) = 0;
};

class AlterarStatusItemPedidoImpl final : public AlterarStatusItemPedido {
public:
    explicit AlterarStatusItemPedidoImpl(HomeRepository& repository) : _repository(repository) {}
    QCoro::Task<AlterarStatusResult> call(std::int64_t kdsItemId, std::int64_t status) override;

private:
    HomeRepository& _repository;
};
