#pragma once

#include "framework/module.h"

// The settings screen and the objects behind it; made afresh at every visit.
class ConfiguracoesModule final : public Module {
public:
    ConfiguracoesModule();
};
