#pragma once

#include "framework/module.h"

#include <QString>

#include <map>
#include <memory>

class Router;

// The running module tree: the root module for the whole run, feature modules while one of their
// routes is on the stack. Global lookups search every started module, the root first.
class Modular final {
public:
    explicit Modular(std::unique_ptr<Module> root);
    Modular(const Modular&) = delete;
    Modular& operator=(const Modular&) = delete;
    ~Modular();

    // The tree of this run; nullptr before it exists or after it ended.
    [[nodiscard]] static Modular* current();

    template <class T>
    [[nodiscard]] static T& get()
    {
        if (T* found = current() ? current()->find<T>() : nullptr)
            return *found;
        throw BindingNotFound(typeid(T));
    }

    template <class T>
    [[nodiscard]] T* find()
    {
        if (T* found = _root->find<T>())
            return found;
        for (auto& [mount, started] : _features) {
            if (void* instance = started.module->resolveHere(std::type_index(typeid(T))))
                return static_cast<T*>(instance);
        }
        return nullptr;
    }

    [[nodiscard]] Module& root() { return *_root; }
    [[nodiscard]] Router& router() { return *_router; }

    // Feature modules by mount path: started on first use, released with the last reference.
    Module* acquire(const QString& mountPath);
    void release(const QString& mountPath);
    [[nodiscard]] bool isStarted(const QString& mountPath) const { return _features.count(mountPath) != 0; }

    // Splits a route path into the mount path of its feature module and the path inside it.
    [[nodiscard]] std::pair<QString, QString> resolve(const QString& path) const;

private:
    struct Started {
        std::unique_ptr<Module> module;
        int references = 0;
    };
    std::unique_ptr<Module> _root;
    std::map<QString, Started> _features;
    std::unique_ptr<Router> _router;
};
