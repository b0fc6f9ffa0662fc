#pragma once

#include "app/modules/home/domain/usecases/alterar_status_item_pedido.h"
#include "app/modules/home/domain/usecases/finalizar_pedido.h"
#include "app/modules/home/domain/usecases/korvel_kds_pedidos.h"
#include "app/modules/home/external/home_datasource.h"
#include "app/modules/home/infra/repositories/home_repository_impl.h"

#include <QString>

#include <map>
#include <memory>

class CustomDio;
class ILocalStorage;

// One printing location's requests, from the data source to the use cases.
struct StationServices final {
    StationServices(CustomDio& dio, ILocalStorage& storage, const QString& station);

    HomeDatasource datasource;
    HomeRepositoryImpl repository;
    KorvelKdsPedidosImpl pedidos;
    FinalizarPedidoImpl finalizar;
    AlterarStatusItemPedidoImpl alterarStatus;
};

// The requests of any printing location, made the first time a location is named and kept for the
// rest of the run: a queued action goes to its own location with its own "LocImpId", whatever the
// display asks for now.
class StationRequests final {
public:
    StationRequests(CustomDio& dio, ILocalStorage& storage) : _dio(dio), _storage(storage) {}

    [[nodiscard]] KorvelKdsPedidos& pedidos(const QString& station) { return of(station).pedidos; }
    [[nodiscard]] FinalizarPedido& finalizar(const QString& station) { return of(station).finalizar; }
    [[nodiscard]] AlterarStatusItemPedido& alterarStatus(const QString& station) { return of(station).alterarStatus; }

private:
    StationServices& of(const QString& station);

    CustomDio& _dio;
    ILocalStorage& _storage;
    std::map<QString, std::unique_ptr<StationServices>> _byStation;
};
