#pragma once

#include "framework/module.h"

// The order-ready board: one request chain per station it reads, the board that polls them, the
// call chime and the board's web page when a port is set.
class PainelModule final : public Module {
public:
    PainelModule();
};
