#include "app/modules/painel/painel_module.h"

#include "app/app_bloc.h"
#include "app/modules/home/presenter/actions/station_requests.h"
#include "app/modules/painel/painel_board.h"
#include "app/modules/painel/painel_chime.h"
#include "app/page_url.h"
#include "app/shared/custom_dio.h"
#include "app/shared/install_layout.h"
#include "app/shared/localstorage/local_storage_interface.h"
#include "framework/modular.h"

#include <chrono>

PainelModule::PainelModule()
{
    // A root binding (a test's counter) is found first.
    lazySingleton<MediaPainelChime, IPainelChime>(
        [](Module&) { return std::make_unique<MediaPainelChime>(InstallLayout::detect().chime()); });
    lazySingleton<PainelBoard>([](Module& scope) {
        AppBloc& app = Modular::get<AppBloc>();
        CustomDio& dio = scope.get<CustomDio>();
        ILocalStorage& storage = Modular::get<ILocalStorage>();
        QStringList ids = app.stations();
        if (ids.isEmpty())
            ids << QString();
        std::vector<PainelBoard::Station> stations;
        for (const QString& id : ids) {
            auto services = std::make_shared<StationServices>(dio, storage, id);
            KorvelKdsPedidos* pedidos = &services->pedidos;
            stations.push_back({id, pedidos, services});
        }
        const painel::PainelSettings& settings = app.painelSettings();
        auto board = std::make_unique<PainelBoard>(std::move(stations),
            [] {
                return std::chrono::duration_cast<std::chrono::milliseconds>(
                    std::chrono::steady_clock::now().time_since_epoch());
            },
            std::chrono::duration_cast<std::chrono::milliseconds>(settings.tempoPronto), &Modular::get<IPainelChime>());
        board->setChimeOn(settings.som);
        return board;
    });
    route(QStringLiteral("/"), pageUrl(QStringLiteral("app/modules/painel/PainelPage.qml")));
}
