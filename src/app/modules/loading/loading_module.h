#pragma once

#include "framework/module.h"

// The first screen; no bindings, lives only while the loading screen is shown.
class LoadingModule final : public Module {
public:
    LoadingModule();
};
