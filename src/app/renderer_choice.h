#pragma once

#include <QString>

#include <functional>
#include <optional>

// Which scene graph draws the display.
enum class Renderer {
    Software, // Qt Quick's own software scene graph
    OpenGL,
    AsEnvironment, // QT_QUICK_BACKEND or QSG_RHI_BACKEND already says; Qt's own choice stays
};

struct RendererChoice final {
    Renderer renderer = Renderer::Software;
    QString reason; // why, for the start-up console line
};

// The GL_RENDERER text of the machine's OpenGL, or nothing when no OpenGL context can be made.
using OpenGlProbe = std::function<std::optional<QString>()>;

// The settings that bear on the choice, as the environment gives them.
struct RendererSettings final {
    QString kdsRenderer; // KDS_RENDERER: "software" or "opengl" forces either
    QString qtBackend; // QT_QUICK_BACKEND or QSG_RHI_BACKEND, when set
};

// A kitchen PC often has no graphics chip worth the name, and OpenGL through a software rasterizer
// draws this display at more than twice the memory of the software scene graph, no faster. So:
// KDS_RENDERER forces either; a backend that Qt's own variables ask for stays; otherwise a real GPU
// keeps OpenGL and a software rasterizer (or no OpenGL at all) gives the software scene graph. The
// probe runs only when nothing else decides.
[[nodiscard]] RendererChoice chooseRenderer(const RendererSettings& settings, const OpenGlProbe& probe);

// llvmpipe, softpipe, swrast and their kin: OpenGL drawn by the CPU.
[[nodiscard]] bool isSoftwareRasterizer(const QString& glRenderer);

// Makes a throw-away OpenGL context on an offscreen surface and reads its GL_RENDERER. Needs the
// application object. Loading the OpenGL driver costs a process some 35 MiB that never come back
// (llvmpipe brings all of LLVM), so the display asks a short-lived copy of itself instead:
[[nodiscard]] std::optional<QString> probeOpenGlRenderer();

// Runs this executable again as the probe (it answers with its GL_RENDERER on standard output and
// ends), so none of the driver stays in the display. Nothing when it fails or takes too long.
[[nodiscard]] std::optional<QString> probeOpenGlRendererApart();
// Whether this process is such a probe, and its whole work when it is (returns the exit code).
[[nodiscard]] bool isOpenGlProbeProcess();
int runOpenGlProbeProcess(int argc, char* argv[]);

// The settings from the process environment.
[[nodiscard]] RendererSettings rendererSettingsFromEnvironment();

// Sets the choice for every window made afterwards.
void applyRenderer(Renderer renderer);

// "Renderização: software (…)" and its siblings, one line.
[[nodiscard]] QString rendererConsoleLine(const RendererChoice& choice);
