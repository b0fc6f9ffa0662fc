#pragma once

#include "framework/module.h"

// The settings screen; made afresh at every visit.
class ConfiguracoesModule final : public Module {
public:
    ConfiguracoesModule();
};
