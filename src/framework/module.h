#pragma once

#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

class Module;

// Thrown when nothing in the module chain answers for a type: a wiring mistake, not a runtime state.
class BindingNotFound final : public std::runtime_error {
public:
    explicit BindingNotFound(const std::type_info& type)
        : std::runtime_error(std::string("no binding answers for ") + type.name())
    {
    }
};

using ModuleFactory = std::function<std::unique_ptr<Module>()>;

// A unit of dependency bindings and routes. Bindings are kept in declaration order and answer by
// type: a binding answers for its implementation type and for every interface listed with it.
// Instances live as long as the module and are destroyed in reverse order of creation.
class Module {
public:
    Module() = default;
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;
    virtual ~Module();

    // Made at the first request for one of its types inside this module's scope.
    template <class Impl, class... Interfaces>
    void lazySingleton(std::function<std::unique_ptr<Impl>(Module&)> maker)
    {
        addBinding<Impl, Interfaces...>(std::move(maker), false);
    }

    // Made as soon as the module starts, without anybody asking for it.
    template <class Impl, class... Interfaces>
    void eagerSingleton(std::function<std::unique_ptr<Impl>(Module&)> maker)
    {
        addBinding<Impl, Interfaces...>(std::move(maker), true);
    }

    // A page of this module: its path inside the module ("/") and the QML file that draws it.
    void route(const QString& path, const QUrl& page) { _routes.push_back({path, page}); }

    // A feature module mounted under a path of this (root) module.
    void module(const QString& mountPath, ModuleFactory factory) { _mounts.push_back({mountPath, std::move(factory)}); }

    // Looks T up in this module's bindings, then in the enclosing modules'.
    template <class T>
    [[nodiscard]] T& get()
    {
        if (T* found = find<T>())
            return *found;
        throw BindingNotFound(typeid(T));
    }

    // Like get(), but nullptr when nothing answers.
    template <class T>
    [[nodiscard]] T* find()
    {
        for (Module* scope = this; scope; scope = scope->_parent) {
            if (void* instance = scope->resolveHere(std::type_index(typeid(T))))
                return static_cast<T*>(instance);
        }
        return nullptr;
    }

    // Makes the eager bindings, in declaration order. Called once by the framework.
    void start(Module* parent);

    [[nodiscard]] Module* parent() const { return _parent; }
    [[nodiscard]] QUrl pageFor(const QString& path) const;

    struct Mount {
        QString path;
        ModuleFactory factory;
    };
    [[nodiscard]] const std::vector<Mount>& mounts() const { return _mounts; }

    // Number of instances made so far (for diagnostics and tests).
    [[nodiscard]] std::size_t instanceCount() const { return _creationOrder.size(); }

    // The instance for T made in this module only (no enclosing scope, nothing made); for tests.
    [[nodiscard]] void* resolveHere(std::type_index type, bool make = true);

private:
    struct Binding {
        std::vector<std::type_index> answers;
        std::vector<std::function<void*(void*)>> casts;
        std::function<std::shared_ptr<void>(Module&, void*&)> make;
        bool eager = false;
        std::shared_ptr<void> instance;
        void* implPtr = nullptr;
        bool making = false;
    };
    struct Route {
        QString path;
        QUrl page;
    };

    template <class Impl, class... Interfaces>
    void addBinding(std::function<std::unique_ptr<Impl>(Module&)> maker, bool eager)
    {
        Binding binding;
        binding.eager = eager;
        binding.answers.emplace_back(typeid(Impl));
        binding.casts.emplace_back([](void* p) -> void* { return p; });
        (binding.answers.emplace_back(typeid(Interfaces)), ...);
        (binding.casts.emplace_back([](void* p) -> void* {
            return static_cast<Interfaces*>(static_cast<Impl*>(p));
        }),
            ...);
        binding.make = [maker = std::move(maker)](Module& scope, void*& impl) -> std::shared_ptr<void> {
            std::shared_ptr<Impl> made(maker(scope).release());
            impl = made.get();
            return made;
        };
        _bindings.push_back(std::move(binding));
    }

    void* instanceOf(Binding& binding, std::size_t answerIndex);

    Module* _parent = nullptr;
    std::vector<Binding> _bindings;
    std::vector<Route> _routes;
    std::vector<Mount> _mounts;
    std::vector<std::shared_ptr<void>> _creationOrder;
};
