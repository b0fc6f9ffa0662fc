#include "app/app_widget.h"

#include "app/appliance/restart_marker.h"
#include "app/appliance/service_status.h"
#include "app/appliance/service_watchdog.h"
#include "app/frame_incubation.h"
#include "app/heap_trim/heap_trim.h"
#include "app/keep_awake/keep_awake.h"
#include "app/shared/console/console.h"
#include "framework/modular.h"
#include "framework/router.h"

#include <QGuiApplication>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QScreen>
#include <QTimer>

AppWidget::AppWidget(Modular& modular, QObject* parent)
    : QObject(parent), _modular(modular), _keepAwake(new KeepAwake(this))
{
    // No pointer is kept because nothing here calls it again; the parent owns it.
    new HeapTrim(this);
}

AppWidget::~AppWidget() = default;

bool AppWidget::build()
{
    _keepAwake->request();
    // The Korvel module is packed at qrc:/Korvel.
    _engine.addImportPath(QStringLiteral("qrc:/"));
    // Before the window is made, which would lend the engine Qt's own controller.
    _incubation = std::make_unique<FrameIncubation>();
    _engine.setIncubationController(_incubation.get());
    _engine.load(QUrl(QStringLiteral("qrc:/Korvel/app/AppWidget.qml")));
    if (_engine.rootObjects().isEmpty())
        return false;
    _modular.router().push(QStringLiteral("/"));
    if (qEnvironmentVariableIsSet("KDS_WINDOW_REPORT"))
        reportWindowWhenShown();
    watchOverService();
    return true;
}

QObject* AppWidget::window() const
{
    const auto roots = _engine.rootObjects();
    return roots.isEmpty() ? nullptr : roots.first();
}

void AppWidget::watchOverService()
{
    auto* window = qobject_cast<QQuickWindow*>(this->window());
    if (!window)
        return;
    auto& status = Modular::get<ServiceStatus>();
    // The queue and the history are on disk already; what the kitchen needs to hear is why the
    // screen went away for a moment.
    if (restart_marker::take(qEnvironmentVariable("STATE_DIRECTORY")))
        status.noteRestartedByWatchdog();
    _watchdog = std::make_unique<ServiceWatchdog>(*window, [&status] { return status.line(); });
}

namespace {
QString visibilityText(QWindow::Visibility visibility)
{
    switch (visibility) {
    case QWindow::FullScreen:
        return QStringLiteral(", tela cheia");
    case QWindow::Maximized:
        return QStringLiteral(", maximizada");
    // Every other state, hidden and minimized included, is reported as a plain window.
    default:
        return QStringLiteral(", em janela");
    }
}
} // namespace

void AppWidget::reportWindowWhenShown()
{
    auto* window = qobject_cast<QQuickWindow*>(this->window());
    if (!window)
        return;
    // For installers checking a kiosk without looking at it: where the window ended up, once the
    // compositor has shown it.
    // Checked on a short timer: the software renderer does not announce its frames.
    auto* check = new QTimer(this);
    check->setInterval(200);
    connect(check, &QTimer::timeout, this, [window, check] {
        if (!window->isExposed())
            return;
        check->deleteLater();
        const QScreen* screen = window->screen();
        const QSize screenSize = screen ? screen->size() : QSize();
        console::info(kdsUi, QStringLiteral("janela: %1, %2x%3 na tela %4x%5%6")
                                 .arg(QGuiApplication::platformName())
                                 .arg(window->width())
                                 .arg(window->height())
                                 .arg(screenSize.width())
                                 .arg(screenSize.height())
                                 .arg(visibilityText(window->visibility())));
    });
    check->start();
}
