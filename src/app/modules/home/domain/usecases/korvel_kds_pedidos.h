/*
 * Puts the fetching of the open orders behind an interface, with an implementation that asks a
 * HomeRepository.
 */
#pragma once

#include "app/modules/home/domain/repositories/home_repository.h"

// Fetches the open orders of this station.
class KorvelKdsPedidos {
public:
    virtual ~KorvelKdsPedidos() = default;
    virtual QCoro::Task<PedidosResult> call(std::int64_t tempoPreparoAtencao) = 0;
};

class KorvelKdsPedidosImpl final : public KorvelKdsPedidos {
public:
    explicit KorvelKdsPedidosImpl(HomeRepository& repository) : _repository(repository) {}
    QCoro::Task<PedidosResult> call(std::int64_t tempoPreparoAtencao) override;

private:
    // Not owned; the repository must stay alive for as long as call can be used.
    HomeRepository& _repository;
};
