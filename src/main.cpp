#include "app/app_module.h"
#include "app/app_widget.h"
#include "app/keys/learn_keys.h"
#include "framework/modular.h"

#include <QGuiApplication>
#include <QQuickStyle>

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("korvel-kds"));
    QGuiApplication::setApplicationDisplayName(QString::fromLatin1(AppWidget::kTitle));
    QQuickStyle::setStyle(QStringLiteral("Material"));
    if (learn_keys::requested(argc, argv))
        return learn_keys::run();

    Modular modular(std::make_unique<AppModule>());
    AppWidget widget(modular);
    if (!widget.build())
        return 1;
    return QGuiApplication::exec();
}
