/*
 * Decides which scene graph draws the display and explains the choice in one console line.
 * chooseRenderer takes the settings and a probe and touches neither the environment nor OpenGL
 * itself, so its rules can be exercised with made-up inputs. The real probe starts this executable
 * again with a marker variable set; the copy recognises the marker, prints its GL_RENDERER and
 * exits, and the parent reads that text. applyRenderer then hands the result to Qt Quick.
 */
#include "app/renderer_choice.h"

#include "app/shared/console/console.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QProcess>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <array>
#include <cstdio>

namespace {
// Set in the probe's environment only; the display itself never sees it.
constexpr char kProbeVariable[] = "KDS_OPENGL_PROBE";
// A driver that hangs must not hold the display's start for long.
constexpr int kProbeTimeoutMs = 10000;
} // namespace

bool isSoftwareRasterizer(const QString& glRenderer)
{
    // Matched as fragments in any letter case, since drivers surround the name with versions and
    // vendors: "Microsoft Basic Render Driver" matches "basic render driver".
    static constexpr std::array kSoftware {
        "llvmpipe", "softpipe", "swrast", "software rasterizer", "gdi generic", "basic render driver"};
    for (const char* name : kSoftware) {
        if (glRenderer.contains(QLatin1String(name), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

RendererChoice chooseRenderer(const RendererSettings& settings, const OpenGlProbe& probe)
{
    const QString forced = settings.kdsRenderer.trimmed().toLower();
    if (forced == QLatin1String("software"))
        return {Renderer::Software, QStringLiteral("KDS_RENDERER=software")};
    if (forced == QLatin1String("opengl"))
        return {Renderer::OpenGL, QStringLiteral("KDS_RENDERER=opengl")};
    // A misspelt value does not stop the start: it is ignored, and this text is put before
    // whichever reason is found below so that the console shows it.
    const QString unknown = forced.isEmpty()
        ? QString()
        : QStringLiteral("KDS_RENDERER=\"%1\" desconhecido, use software ou opengl; ").arg(settings.kdsRenderer);

    if (!settings.qtBackend.isEmpty())
        return {Renderer::AsEnvironment, unknown + QStringLiteral("como a variável do Qt pede: ") + settings.qtBackend};

    // An empty probe function counts as having no OpenGL, as does a probe that returns nothing or
    // an empty text.
    const std::optional<QString> glRenderer = probe ? probe() : std::nullopt;
    if (!glRenderer || glRenderer->isEmpty())
        return {Renderer::Software, unknown + QStringLiteral("sem OpenGL")};
    if (isSoftwareRasterizer(*glRenderer))
        return {Renderer::Software, unknown + QStringLiteral("OpenGL só por software: ") + *glRenderer};
    return {Renderer::OpenGL, unknown + QStringLiteral("placa de vídeo: ") + *glRenderer};
}

std::optional<QString> probeOpenGlRenderer()
{
    QOffscreenSurface surface;
    surface.create();
    QOpenGLContext context;
    if (!context.create() || !context.makeCurrent(&surface))
        return std::nullopt;
    // glGetString answers only while the context is current and may return null. The text belongs
    // to the driver, so it is copied into a QString before doneCurrent().
    const auto* text = reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER));
    std::optional<QString> renderer;
    if (text)
        renderer = QString::fromUtf8(text);
    context.doneCurrent();
    return renderer;
}

bool isOpenGlProbeProcess()
{
    // Only the variable's presence counts, not its value. This has to be asked before the display
    // starts, because the copy is launched with no arguments and nothing else tells it apart.
    return qEnvironmentVariableIsSet(kProbeVariable);
}

int runOpenGlProbeProcess(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    const std::optional<QString> renderer = probeOpenGlRenderer();
    if (!renderer)
        return 1;
    console::out(*renderer);
    return 0;
}

std::optional<QString> probeOpenGlRendererApart()
{
    QProcess probe;
    // Starts from the full environment so that the copy finds the same screen and driver settings
    // as the display.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kProbeVariable), QStringLiteral("1"));
    probe.setProcessEnvironment(environment);
    probe.setProcessChannelMode(QProcess::SeparateChannels);
    // Driver messages on standard error are discarded; mixed into standard output they would be
    // taken for part of the renderer's name.
    probe.setStandardErrorFile(QProcess::nullDevice());
    probe.start(QCoreApplication::applicationFilePath(), {});
    // Also false when the process could not start, in which case kill() has nothing to do. The
    // second wait lets a killed copy end before the QProcess is destroyed.
    if (!probe.waitForFinished(kProbeTimeoutMs)) {
        probe.kill();
        probe.waitForFinished();
        return std::nullopt;
    }
    // A driver that crashes takes down only the copy and counts as no OpenGL, just like exit code
    // 1, which the copy returns when it gets no context.
    if (probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0)
        return std::nullopt;
    const QString renderer = QString::fromUtf8(probe.readAllStandardOutput()).trimmed();
    if (renderer.isEmpty())
        return std::nullopt;
    return renderer;
}

RendererSettings rendererSettingsFromEnvironment()
{
    RendererSettings settings;
    settings.kdsRenderer = qEnvironmentVariable("KDS_RENDERER");
    // The first variable that is set wins: with both present, only QT_QUICK_BACKEND is reported.
    // The name is kept with the value, as in "QT_QUICK_BACKEND=software", for the console line.
    for (const char* name : {"QT_QUICK_BACKEND", "QSG_RHI_BACKEND"}) {
        const QString value = qEnvironmentVariable(name);
        if (!value.isEmpty() && settings.qtBackend.isEmpty())
            settings.qtBackend = QString::fromLatin1(name) + QLatin1Char('=') + value;
    }
    return settings;
}

// Qt requires the graphics API to be set before the first Quick window is created, so this has to
// run before any QML window loads.
void applyRenderer(Renderer renderer)
{
    switch (renderer) {
    case Renderer::Software:
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        break;
    case Renderer::OpenGL:
        QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
        break;
    // Setting nothing leaves Qt to follow its own variables.
    case Renderer::AsEnvironment:
        break;
    }
}

QString rendererConsoleLine(const RendererChoice& choice)
{
    QString name;
    switch (choice.renderer) {
    case Renderer::Software:
        name = QStringLiteral("software");
        break;
    case Renderer::OpenGL:
        name = QStringLiteral("OpenGL");
        break;
    case Renderer::AsEnvironment:
        name = QStringLiteral("padrão do Qt");
        break;
    }
    return QStringLiteral("Renderização: %1 (%2)").arg(name, choice.reason);
}
