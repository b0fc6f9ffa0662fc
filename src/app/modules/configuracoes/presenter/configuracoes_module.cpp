#include "app/modules/configuracoes/presenter/configuracoes_module.h"

#include "app/page_url.h"

ConfiguracoesModule::ConfiguracoesModule()
{
    route(QStringLiteral("/"), pageUrl(QStringLiteral("app/modules/configuracoes/presenter/ConfiguracoesPage.qml")));
}
