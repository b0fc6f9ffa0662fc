#pragma once

#include "framework/module.h"

// The root module: the objects that live for the whole run and the three feature modules. Open for
// acceptance tests, which add a binding (the sound player) in front of the real ones.
class AppModule : public Module {
public:
    AppModule();
};
