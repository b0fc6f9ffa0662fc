/*
 * Registers the factories that put the home module's objects together. The order services build on
 * each other, from data source to repository to use cases, and HomeBloc is made from those use
 * cases. ExpoBoard instead gets one HomeBloc per station, each with services of its own. Both
 * boards are bound under the same two interfaces, so the history feed asks for OrdersBoard and
 * works with either.
 */
#include "app/modules/home/presenter/home_bindings.h"

#include "app/history/history_store.h"
#include "app/modules/home/domain/usecases/alterar_status_item_pedido.h"
#include "app/modules/home/domain/usecases/finalizar_pedido.h"
#include "app/modules/home/domain/usecases/korvel_kds_pedidos.h"
#include "app/modules/home/external/home_datasource.h"
#include "app/modules/home/infra/repositories/home_repository_impl.h"
#include "app/modules/home/presenter/actions/action_queue.h"
#include "app/modules/home/presenter/actions/outage_mode.h"
#include "app/modules/home/presenter/actions/station_requests.h"
#include "app/modules/home/presenter/expo/expo_board.h"
#include "app/modules/home/presenter/board/history_feed.h"
#include "app/modules/home/presenter/board/home_bloc.h"
#include "app/shared/custom_dio.h"
#include "app/shared/http_client.h"
#include "app/shared/localstorage/local_storage_hive.h"
#include "app/shared/localstorage/local_storage_interface.h"
#include "framework/modular.h"

#include <QDir>
#include <QFile>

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
    // One object stands behind all three types, so the cards' actions reach the same state that
    // shows the orders.
    module.lazySingleton<HomeBloc, OrdersBoard, IPedidoActions>([](Module& scope) {
        CustomDio& dio = scope.get<CustomDio>();
        ILocalStorage& storage = Modular::get<ILocalStorage>();
        auto bloc = std::make_unique<HomeBloc>(scope.get<KorvelKdsPedidos>(), scope.get<FinalizarPedido>(),
            scope.get<AlterarStatusItemPedido>(), &storage);
        bloc->setQueueing(outage_mode::keepsOrders());
        bloc->setReplyWait(dio.client().replyTimeout());
        // Actions queued for another location (before a station change, or in expo) still go there.
        bloc->setStationRequests(std::make_shared<StationRequests>(dio, storage));
        return bloc;
    });
}

namespace {
std::map<QString, QString> stationNames()
{
    const QString directory = LocalStorageHive::defaultDirectory();
    // An empty path would make QDir mean the working directory, and a names file lying there would
    // be read.
    if (directory.isEmpty())
        return {};
    QFile file(QDir(directory).filePath(QString::fromLatin1(expo::kStationNamesFile)));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Reads at most 65536 bytes; what lies beyond that in a larger file is ignored.
    return expo::parseStationNames(file.read(64 * 1024));
}
} // namespace

void bindExpoBoard(Module& module, const QStringList& stations)
{
    // The stations are captured by value because the factory can run after this function has
    // returned, when a reference to the caller's list might no longer hold.
    module.lazySingleton<ExpoBoard, OrdersBoard, IPedidoActions>([stations](Module& scope) {
        CustomDio& dio = scope.get<CustomDio>();
        ILocalStorage& storage = Modular::get<ILocalStorage>();
        // Read once as the board is built, so a later edit of the names file does not reach these
        // labels. Without the file the map is empty and the board is built all the same.
        const std::map<QString, QString> names = stationNames();
        std::vector<ExpoBoard::Location> locations;
        // One queue for every location, as on a single-location display; each location's orders
        // state sends its own actions, the first one those of locations not shown here.
        auto queue = std::make_shared<ActionQueue>(&storage);
        (void)queue->load();
        auto others = std::make_shared<StationRequests>(dio, storage);
        for (const QString& station : stations) {
            // The orders state is given use cases that belong to this object, so the location
            // below keeps a share of it beside the state.
            auto services = std::make_shared<StationServices>(dio, storage, station);
            auto bloc = std::make_unique<HomeBloc>(services->pedidos, services->finalizar, services->alterarStatus,
                &storage, queue, station);
            bloc->setQueueing(outage_mode::keepsOrders());
            bloc->setReplyWait(dio.client().replyTimeout());
            QStringList siblings = stations;
            siblings.removeAll(station);
            // The list is empty only on the first pass, as the location is added after this call.
            // With stations A, B and C, A gets the shared requests and the siblings B and C, while
            // B gets none and the siblings A and C. Adding the location earlier would leave no
            // state with those requests.
            bloc->setStationRequests(locations.empty() ? others : nullptr, siblings);
            locations.push_back({station, expo::stationLabel(station, names), services, std::move(bloc)});
        }
        return std::make_unique<ExpoBoard>(std::move(locations));
    });
}

void bindHistoryFeed(Module& module)
{
    module.lazySingleton<HistoryFeed>([](Module& scope) {
        // The store is looked up with find rather than get because the feed is also made when
        // there is no history store.
        return std::make_unique<HistoryFeed>(scope.get<OrdersBoard>(), scope.find<HistoryStore>(), Modular::get<ILocalStorage>());
    });
}
