/*
 * Creates a module's bindings on demand and hands them out by type. Both the eager pass in start()
 * and the lookup in resolveHere() go through instanceOf(), which builds an instance once and keeps
 * it until the module is destroyed.
 */
#include "framework/module.h"

#include <stdexcept>

Module::~Module()
{
    // Later instances may hold references to earlier ones: release newest first.
    for (auto& binding : _bindings)
        binding.instance.reset();
    // The bindings gave up their references above, so popping this list sets the order of release.
    while (!_creationOrder.empty())
        _creationOrder.pop_back();
}

void Module::start(Module* parent)
{
    _parent = parent;
    for (auto& binding : _bindings) {
        if (binding.eager)
            instanceOf(binding, 0);
    }
}

void* Module::resolveHere(std::type_index type, bool make)
{
    for (auto& binding : _bindings) {
        for (std::size_t i = 0; i < binding.answers.size(); ++i) {
            if (binding.answers[i] != type)
                continue;
            if (!binding.instance && !make)
                return nullptr;
            return instanceOf(binding, i);
        }
    }
    return nullptr;
}

void* Module::instanceOf(Binding& binding, std::size_t answerIndex)
{
    if (!binding.instance) {
        if (binding.making)
            throw std::logic_error("binding depends on itself");
        // Makes a factory that asks for its own binding, directly or through others, throw instead
        // of recursing endlessly.
        binding.making = true;
        void* impl = nullptr;
        try {
            binding.instance = binding.make(*this, impl);
        } catch (...) {
            binding.making = false;
            throw;
        }
        binding.making = false;
        binding.implPtr = impl;
        // Appended after make returns, so dependencies built inside it stand earlier.
        _creationOrder.push_back(binding.instance);
    }
    return binding.casts[answerIndex](binding.implPtr);
}

QUrl Module::pageFor(const QString& path) const
{
    for (const auto& route : _routes) {
        if (route.path == path)
            return route.page;
    }
    return {};
}
