#pragma once

#include "backoffice_sim.h"

#include <QString>
#include <QStringList>

#include <variant>

class QCommandLineParser;

namespace sim {

// Declares the command-line options of the simulator on the parser (with --help).
void declareOptions(QCommandLineParser& parser);

// Reads the parsed options; a text explains the first bad value.
[[nodiscard]] std::variant<SimOptions, QString> readOptions(const QCommandLineParser& parser);

} // namespace sim
