/*
 * Runs the simulator as a console program. The options become either a SimOptions or an error
 * text; the simulator is started and its ports are printed before the event loop begins, which
 * then delivers the commands typed on standard input. Exit code 2 means bad options, 1 a failed
 * start.
 */
#include "backoffice_sim.h"
#include "sim_commands.h"
#include "sim_options.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTime>

#include <cstdio>
#include <variant>

namespace {

void printLine(const std::string& line)
{
    const std::string stamped = QTime::currentTime().toString(QStringLiteral("HH:mm:ss.zzz")).toStdString() + " " +
                                line + "\n";
    std::fputs(stamped.c_str(), stdout);
    // On a pipe or file, stdio would otherwise hold lines back until its buffer fills.
    std::fflush(stdout);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("backoffice-sim"));

    QCommandLineParser parser;
    sim::declareOptions(parser);
    parser.process(app);
    auto options = sim::readOptions(parser);
    if (const QString* problem = std::get_if<QString>(&options)) {
        std::fprintf(stderr, "backoffice-sim: %s\n", qPrintable(*problem));
        return 2;
    }

    sim::BackofficeSim simulator(std::get<sim::SimOptions>(std::move(options)), printLine);
    QObject::connect(&simulator, &sim::BackofficeSim::quitRequested, &app, &QCoreApplication::quit);
    QString error;
    if (!simulator.start(&error)) {
        std::fprintf(stderr, "backoffice-sim: %s\n", qPrintable(error));
        return 1;
    }
    for (const quint16 port : simulator.ports())
        printLine("listening on 127.0.0.1:" + std::to_string(port));
    if (const auto control = simulator.controlPort())
        printLine("control on 127.0.0.1:" + std::to_string(*control));

    // Declared after the simulator it refers to, so it is destroyed first.
    sim::StdinCommands commands(simulator);
    return QCoreApplication::exec();
}
