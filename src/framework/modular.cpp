/*
 * Runs the module tree: the root lives as long as the tree, while a feature is started by the
 * first acquire of its mount path and destroyed by the release that brings its count to zero. Each
 * successful acquire therefore needs one release, with the same mount path that resolve yields.
 */
#include "framework/modular.h"

#include "framework/router.h"

namespace {
Modular* g_current = nullptr;
}

Modular::Modular(std::unique_ptr<Module> root) : _root(std::move(root))
{
    g_current = this;
    _router = std::make_unique<Router>(*this);
    // Comes last so that eager bindings can already reach this tree and its router through
    // current().
    _root->start(nullptr);
}

Modular::~Modular()
{
    _router.reset();
    // Features before the root: their instances may use the root's.
    _features.clear();
    _root.reset();
    if (g_current == this)
        g_current = nullptr;
}

Modular* Modular::current()
{
    return g_current;
}

Module* Modular::acquire(const QString& mountPath)
{
    auto it = _features.find(mountPath);
    if (it == _features.end()) {
        for (const auto& mount : _root->mounts()) {
            if (mount.path != mountPath)
                continue;
            Started started{mount.factory(), 0};
            Module* module = started.module.get();
            // Entered before start() so that lookups made while the module starts can find it; a
            // throwing start takes the entry out again.
            it = _features.emplace(mountPath, std::move(started)).first;
            try {
                module->start(_root.get());
            } catch (...) {
                _features.erase(it);
                throw;
            }
            break;
        }
        if (it == _features.end())
            return nullptr;
    }
    ++it->second.references;
    return it->second.module.get();
}

void Modular::release(const QString& mountPath)
{
    auto it = _features.find(mountPath);
    if (it == _features.end())
        return;
    if (--it->second.references <= 0)
        _features.erase(it);
}

std::pair<QString, QString> Modular::resolve(const QString& path) const
{
    QString bestMount;
    bool found = false;
    for (const auto& mount : _root->mounts()) {
        const QString& m = mount.path;
        const bool matches = path == m || m == QLatin1String("/")
            || path.startsWith(m.endsWith(QLatin1Char('/')) ? m : m + QLatin1Char('/'));
        // The longest mount wins: with "/" and "/orders", "/orders/5" gives {"/orders", "/5"},
        // while "/orders2" falls to "/".
        if (matches && (!found || m.size() > bestMount.size())) {
            bestMount = m;
            found = true;
        }
    }
    if (!found)
        return {};
    QString rest = bestMount == QLatin1String("/") ? path : path.mid(bestMount.size());
    if (rest.isEmpty())
        rest = QStringLiteral("/");
    return {bestMount, rest};
}
