#pragma once

#include "framework/module.h"

// The root module: the objects that live for the whole run and the three feature modules.
class AppModule final : public Module {
public:
    AppModule();
};
