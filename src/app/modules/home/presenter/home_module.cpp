#include "app/modules/home/presenter/home_module.h"

#include "app/page_url.h"

HomeModule::HomeModule()
{
    route(QStringLiteral("/"), pageUrl(QStringLiteral("app/modules/home/presenter/HomePage.qml")));
}
