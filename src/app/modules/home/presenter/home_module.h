#pragma once

#include "framework/module.h"

// The kitchen display: its order services and state, alive from the first show to the end of the run.
class HomeModule final : public Module {
public:
    HomeModule();
};
