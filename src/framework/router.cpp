/*
 * Turns paths into stack entries, each tied to a module acquired for it, and asks the QML side
 * through signals to show or drop pages. push() and replace() both go through open(); replace()
 * and pop() park the departing entry in _leaving, and pageGone() later gives its module back.
 */
#include "framework/router.h"

#include "framework/modular.h"

#include <QJSEngine>
#include <QPointer>
#include <QTimer>

#include <algorithm>

Router::Router(Modular& modular) : _modular(modular) {}

Router::~Router() = default;

Router* Router::create(QQmlEngine*, QJSEngine*)
{
    Modular* modular = Modular::current();
    if (!modular)
        return nullptr;
    Router* router = &modular->router();
    // Modular's router is not the QML engine's to delete.
    QJSEngine::setObjectOwnership(router, QJSEngine::CppOwnership);
    return router;
}

bool Router::open(const QString& path, Entry& entry, QUrl& page)
{
    const auto [mount, inner] = _modular.resolve(path);
    if (mount.isEmpty())
        return false;
    Module* module = _modular.acquire(mount);
    if (!module)
        return false;
    page = module->pageFor(inner);
    // The module is already acquired here, so a path without a page has to release it again.
    if (page.isEmpty()) {
        _modular.release(mount);
        return false;
    }
    entry = Entry{_nextId++, path, mount};
    return true;
}

bool Router::push(const QString& path)
{
    Entry entry;
    QUrl page;
    if (!open(path, entry, page))
        return false;
    _stack.push_back(entry);
    emit stackChanged();
    emit pushRequested(page, path, entry.id);
    return true;
}

bool Router::replace(const QString& path)
{
    if (_stack.empty())
        return push(path);
    Entry entry;
    QUrl page;
    if (!open(path, entry, page))
        return false;
    // The new module is acquired before the old one is released, so replacing a page with another
    // from the same mount keeps that module referenced throughout.
    _leaving.push_back(_stack.back());
    _stack.back() = entry;
    emit stackChanged();
    emit replaceRequested(page, path, entry.id);
    return true;
}

bool Router::pop()
{
    if (_stack.size() <= 1)
        return false;
    _leaving.push_back(_stack.back());
    _stack.pop_back();
    emit stackChanged();
    emit popRequested();
    return true;
}

bool Router::isTopmost(const QString& path) const
{
    return !_stack.empty() && _stack.back().path == path;
}

QString Router::currentPath() const
{
    return _stack.empty() ? QString() : _stack.back().path;
}

void Router::pageGone(int entryId)
{
    const auto it = std::find_if(_leaving.begin(), _leaving.end(), [&](const Entry& e) { return e.id == entryId; });
    // An unknown or repeated id releases nothing.
    if (it == _leaving.end())
        return;
    // Copied because erase() invalidates the iterator.
    const QString mount = it->mount;
    _leaving.erase(it);
    releaseSoon(mount);
}

void Router::releaseSoon(const QString& mount)
{
    // The page's item is still being torn down; drop its module once that has finished.
    QTimer::singleShot(0, this, [this, mount] { _modular.release(mount); });
}
