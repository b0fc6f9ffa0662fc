/*
 * Turns the command line into one run and its outcome into the exit code. A process started as the
 * OpenGL probe branches off before any parsing; help, version and invalid input only print text;
 * configure and history work without a window; the display and key learning share runDisplay.
 * Those last four create their own application object, and Qt allows one at a time, so none may
 * exist before the switch.
 */
#include "app/app_bloc.h"
#include "app/app_module.h"
#include "app/app_widget.h"
#include "app/cli/command_line.h"
#include "app/cli/configure_command.h"
#include "app/cli/history_command.h"
#include "app/keys/learn_keys.h"
#include "app/language/display_language.h"
#include "app/renderer_choice.h"
#include "app/shared/console/console.h"
#include "app/shared/localstorage/local_storage_interface.h"
#include "framework/modular.h"

#include <QCoreApplication>
#include <QApplication>
#include <QGuiApplication>
#include <QQuickStyle>

#include <cstdio>

namespace {
// Works before any application object exists, when QCoreApplication::arguments() cannot be used
// yet. The program name stays at index 0.
QStringList argumentsOf(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

int runDisplay(int argc, char* argv[], bool learnKeys, bool painel)
{
    // Touch-only panels type through the on-screen keyboard inside the window; a desktop's own
    // input method, when one is set, is left alone.
    if (qEnvironmentVariableIsEmpty("QT_IM_MODULE"))
        qputenv("QT_IM_MODULE", "qtvirtualkeyboard");
    // The keyboard lives in the display's window, never in a window of its own.
    qputenv("QT_VIRTUALKEYBOARD_DESKTOP_DISABLE", "1");

    // Qt picks its input method while this object is constructed, so the variables above have to
    // be set by now.
    QApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("korvel-kds"));
    QGuiApplication::setApplicationDisplayName(QString::fromLatin1(AppWidget::kTitle));
    QQuickStyle::setStyle(QStringLiteral("Material"));
    if (learnKeys)
        return learn_keys::run();

    // Settled before the widget exists, because Qt Quick fixes its graphics backend with the first
    // window.
    const RendererChoice renderer = chooseRenderer(rendererSettingsFromEnvironment(), probeOpenGlRendererApart);
    applyRenderer(renderer.renderer);
    console::info(kdsUi, rendererConsoleLine(renderer));

    // Declared before the widget so that it is destroyed after it: the widget is given a reference
    // to this tree. The static get() calls below also need it, as they throw BindingNotFound while
    // no tree exists.
    Modular modular(std::make_unique<AppModule>());
    Modular::get<AppBloc>().setPainelOption(painel);
    AppWidget widget(modular);
    DisplayLanguage language;
    // Runs events until the coroutine ends, so build() starts only after it.
    QCoro::waitFor(language.follow(qEnvironmentVariable("KDS_LANGUAGE"), Modular::get<ILocalStorage>()));
    if (!widget.build())
        return 1;
    return QGuiApplication::exec();
}
} // namespace

int main(int argc, char* argv[])
{
    if (isOpenGlProbeProcess())
        return runOpenGlProbeProcess(argc, argv);

    const CommandLine line = parseCommandLine(argumentsOf(argc, argv));
    switch (line.mode) {
    case CommandLine::Mode::Help:
    case CommandLine::Mode::Version:
        console::out(line.text);
        return 0;
    case CommandLine::Mode::Invalid:
        console::err(QStringLiteral("korvel-kds: %1\nkorvel-kds --help lista as opções.").arg(line.text));
        return 2;
    case CommandLine::Mode::Configure: {
        // No window: a provisioning shell may have no screen at all.
        QCoreApplication app(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("korvel-kds"));
        return runConfigure(line.configure);
    }
    case CommandLine::Mode::History: {
        QCoreApplication app(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("korvel-kds"));
        return runHistory(HistoryArguments {line.historyFrom, line.historyTo, line.csvSeparator});
    }
    case CommandLine::Mode::Display:
    case CommandLine::Mode::LearnKeys:
        break;
    }
    // With learnKeys set, runDisplay returns before it reads painel.
    return runDisplay(argc, argv, line.mode == CommandLine::Mode::LearnKeys, line.painel);
}
