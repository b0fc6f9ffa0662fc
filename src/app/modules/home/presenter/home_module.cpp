#include "app/modules/home/presenter/home_module.h"

#include "app/app_bloc.h"
#include "app/modules/home/presenter/home_bindings.h"
#include "app/modules/home/presenter/sound/media_sound_player.h"
#include "app/page_url.h"
#include "app/shared/install_layout.h"
#include "framework/modular.h"

HomeModule::HomeModule()
{
    bindHomeOrderServices(*this);
    // Several printing locations make an expo; the settings screen opens the display afresh when
    // that changes.
    const QStringList stations = Modular::get<AppBloc>().stations();
    if (stations.size() > 1)
        bindExpoBoard(*this, stations);
    else
        bindHomeBloc(*this);
    bindHistoryFeed(*this);
    // The new-order beep; a root binding for ISoundPlayer (a test's counter) is found first.
    lazySingleton<MediaSoundPlayer, ISoundPlayer>(
        [](Module&) { return std::make_unique<MediaSoundPlayer>(InstallLayout::detect().beep()); });

    route(QStringLiteral("/"), pageUrl(QStringLiteral("app/modules/home/presenter/HomePage.qml")));
}
