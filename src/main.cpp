#include "app/app_module.h"
#include "app/app_widget.h"
#include "app/renderer_choice.h"
#include "framework/modular.h"

#include <QGuiApplication>
#include <QQuickStyle>
#include <QTextStream>

int main(int argc, char* argv[])
{
    if (isOpenGlProbeProcess())
        return runOpenGlProbeProcess(argc, argv);

    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("korvel-kds"));
    QGuiApplication::setApplicationDisplayName(QString::fromLatin1(AppWidget::kTitle));
    QQuickStyle::setStyle(QStringLiteral("Material"));

    const RendererChoice renderer = chooseRenderer(rendererSettingsFromEnvironment(), probeOpenGlRendererApart);
    applyRenderer(renderer.renderer);
    QTextStream(stdout) << rendererConsoleLine(renderer) << Qt::endl;

    Modular modular(std::make_unique<AppModule>());
    AppWidget widget(modular);
    if (!widget.build())
        return 1;
    return QGuiApplication::exec();
}
