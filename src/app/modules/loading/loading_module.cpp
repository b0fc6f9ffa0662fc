/*
 * Maps the module's root path to the loading page's QML.
 */
#include "app/modules/loading/loading_module.h"

#include "app/page_url.h"

LoadingModule::LoadingModule()
{
    route(QStringLiteral("/"), pageUrl(QStringLiteral("app/modules/loading/LoadingPage.qml")));
}
