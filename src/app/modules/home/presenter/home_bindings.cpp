/*
 * Wires the home module's order handling as a chain of factories, each fetching what it needs from
 * the scope it is handed. A request goes from the bloc through a use case and the repository to
 * the data source, and each layer asks for the next by its interface.
 */
#include "app/modules/home/presenter/home_bindings.h"

#include "app/modules/home/domain/usecases/alterar_status_item_pedido.h"
#include "app/modules/home/domain/usecases/finalizar_pedido.h"
#include "app/modules/home/domain/usecases/korvel_kds_pedidos.h"
#include "app/modules/home/external/home_datasource.h"
#include "app/modules/home/infra/repositories/home_repository_impl.h"
#include "app/modules/home/presenter/actions/outage_mode.h"
#include "app/modules/home/presenter/home_bloc.h"
#include "app/shared/custom_dio.h"
#include "app/shared/localstorage/local_storage_interface.h"
#include "framework/modular.h"

void bindHomeOrderServices(Module& module)
{
    module.lazySingleton<HomeDatasource, home::Datasource>([](Module& scope) {
        return std::make_unique<HomeDatasource>(scope.get<CustomDio>(), Modular::get<ILocalStorage>());
    });
    module.lazySingleton<HomeRepositoryImpl, HomeRepository>(
        [](Module& scope) { return std::make_unique<HomeRepositoryImpl>(scope.get<home::Datasource>()); });
    module.lazySingleton<KorvelKdsPedidosImpl, KorvelKdsPedidos>(
        [](Module& scope) { return std::make_unique<KorvelKdsPedidosImpl>(scope.get<HomeRepository>()); });
    module.lazySingleton<FinalizarPedidoImpl, FinalizarPedido>(
        [](Module& scope) { return std::make_unique<FinalizarPedidoImpl>(scope.get<HomeRepository>()); });
    module.lazySingleton<AlterarStatusItemPedidoImpl, AlterarStatusItemPedido>(
        [](Module& scope) { return std::make_unique<AlterarStatusItemPedidoImpl>(scope.get<HomeRepository>()); });
}

void bindHomeBloc(Module& module)
{
    module.lazySingleton<HomeBloc, IPedidoActions>([](Module& scope) {
        // The bloc keeps references to the use cases, so they must outlive it. The store goes in
        // as a pointer because the bloc also accepts null, and the constructor already starts
        // reading the saved queue from it.
        auto bloc = std::make_unique<HomeBloc>(scope.get<KorvelKdsPedidos>(), scope.get<FinalizarPedido>(),
            scope.get<AlterarStatusItemPedido>(), &Modular::get<ILocalStorage>());
        // Read once, when the bloc is built. Even when off, actions left by an earlier run are
        // still loaded, judged by the next answered poll and sent.
        bloc->setQueueing(outage_mode::keepsOrders());
        return bloc;
    });
}
