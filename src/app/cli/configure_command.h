#pragma once

#include "app/cli/command_line.h"

#include <QString>

class Modular;

// `korvel-kds --configure`: the settings screen's "Salvar" without the screen, for installers who
// set up displays from a shell.
struct ConfigureOutcome {
    bool saved = false;
    // The notice the screen would show on failure (the server's refusal, the connection message).
    QString message;
};

// Fills the settings screen's fields with the arguments and saves them through the screen's own
// state, so the same request, checks and store writes happen. The attention time keeps its stored
// value when the arguments leave it out, as the untouched field would. Needs a running Qt
// application object; returns once the save is over and its writes are on disk.
[[nodiscard]] ConfigureOutcome configureDisplay(Modular& modular, const ConfigureArguments& arguments);

// Runs configureDisplay on the application's own modules, prints a failure on standard error and
// returns the process exit status (0 saved, 1 not saved).
[[nodiscard]] int runConfigure(const ConfigureArguments& arguments);
