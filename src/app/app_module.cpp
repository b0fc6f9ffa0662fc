#include "app/app_module.h"

#include "app/app_bloc.h"
#include "app/appliance/service_status.h"
#include "app/history/history_store.h"
#include "app/shared/custom_dio.h"

#include "app/modules/configuracoes/presenter/configuracoes_module.h"
#include "app/modules/home/presenter/home_module.h"
#include "app/modules/loading/loading_module.h"
#include "app/modules/painel/painel_module.h"
#include "app/shared/localstorage/local_storage_hive.h"
#include "app/shared/marks/warning_marks.h"
#include "app/shared/text/line_measures.h"

AppModule::AppModule()
{
    lazySingleton<LocalStorageHive, ILocalStorage>([](Module&) { return std::make_unique<LocalStorageHive>(); });
    bindServerAccess(*this);
    lazySingleton<AppBloc>([](Module&) { return std::make_unique<AppBloc>(); });
    // What the display tells systemd of itself.
    lazySingleton<ServiceStatus>([](Module&) { return std::make_unique<ServiceStatus>(); });
    // What the cards' text fitting has measured, shared by every card of the run.
    bindLineMeasures(*this);
    // The warning marks: the word list read once, the switch from the store and the environment.
    bindWarningMarks(*this);
    // The order history beside the settings store; made when the home screen first asks for it.
    lazySingleton<HistoryStore>([](Module&) {
        return std::make_unique<HistoryStore>(LocalStorageHive::defaultDirectory(), QDateTime::currentDateTime());
    });

    module(QStringLiteral("/"), [] { return std::make_unique<LoadingModule>(); });
    module(QStringLiteral("/home"), [] { return std::make_unique<HomeModule>(); });
    module(QStringLiteral("/configuracoes"), [] { return std::make_unique<ConfiguracoesModule>(); });
    module(QStringLiteral("/painel"), [] { return std::make_unique<PainelModule>(); });
}
