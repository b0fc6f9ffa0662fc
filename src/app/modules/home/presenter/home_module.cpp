#include "app/modules/home/presenter/home_module.h"

#include "app/modules/home/presenter/home_bindings.h"
#include "app/modules/home/presenter/media_sound_player.h"
#include "app/page_url.h"
#include "app/shared/install_layout.h"

HomeModule::HomeModule()
{
    bindHomeOrderServices(*this);
    bindHomeBloc(*this);
    // The new-order beep; a root binding for ISoundPlayer (a test's counter) is found first.
    lazySingleton<MediaSoundPlayer, ISoundPlayer>(
        [](Module&) { return std::make_unique<MediaSoundPlayer>(InstallLayout::detect().beep()); });

    route(QStringLiteral("/"), pageUrl(QStringLiteral("app/modules/home/presenter/HomePage.qml")));
}
