#include "app/app_widget.h"

#include "app/keep_awake/keep_awake.h"
#include "framework/modular.h"
#include "framework/router.h"

#include <QQuickStyle>

AppWidget::AppWidget(Modular& modular, QObject* parent)
    : QObject(parent), _modular(modular), _keepAwake(new KeepAwake(this))
{
}

AppWidget::~AppWidget() = default;

bool AppWidget::build()
{
    _keepAwake->request();
    // The Korvel module is packed at qrc:/Korvel.
    _engine.addImportPath(QStringLiteral("qrc:/"));
    _engine.load(QUrl(QStringLiteral("qrc:/Korvel/app/AppWidget.qml")));
    if (_engine.rootObjects().isEmpty())
        return false;
    _modular.router().push(QStringLiteral("/"));
    return true;
}

QObject* AppWidget::window() const
{
    const auto roots = _engine.rootObjects();
    return roots.isEmpty() ? nullptr : roots.first();
}
