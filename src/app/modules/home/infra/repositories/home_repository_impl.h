/*
 * Turns the throwing data source into Result values: a reply with return code 1 becomes a success,
 * a refusal or an exception becomes a failure.
 */
#pragma once

#include "app/modules/home/domain/repositories/home_repository.h"
#include "app/modules/home/infra/datasource/datasource.h"

class HomeRepositoryImpl final : public HomeRepository {
public:
    explicit HomeRepositoryImpl(home::Datasource& datasource);

    QCoro::Task<PedidosResult> korvelKdsPedidos(std::int64_t tempoPreparoAtencao) override;
    QCoro::Task<AlterarStatusResult> alterarStatusItemPedido(std::int64_t kdsItemId, std::int64_t status) override;
    QCoro::Task<FinalizarPedidoResult> finalizarPedido(std::int64_t kdsPedidoId) override;

private:
    /* Not owned; it must be alive when an operation starts. */
    home::Datasource& _datasource;
};
