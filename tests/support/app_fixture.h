#pragma once

#include "framework/modular.h"

#include <QString>

#include <memory>

class AppWidget;
class Module;
class NoticeHost;
class QQuickItem;
class QQuickWindow;

namespace testsupport {

// The whole application (root module, root window, routes) in an offscreen window, driven the way
// a cook would: taps on items found by objectName, texts typed into inputs.
class AppFixture final {
public:
    // The real root module unless a test hands in one built on it.
    explicit AppFixture(std::unique_ptr<Module> root = nullptr);
    ~AppFixture();

    // Builds the window and waits until it is on screen (the loading screen first).
    [[nodiscard]] bool show();
    // Waits until the loading screen has handed over to the kitchen display.
    [[nodiscard]] bool waitForHome();
    // Both of the above.
    [[nodiscard]] bool start() { return show() && waitForHome(); }
    // Pushes a route and waits until its page has slid into place and been laid out.
    [[nodiscard]] bool open(const QString& path, const char* readyItem);

    [[nodiscard]] QQuickItem* find(const char* name) const;
    [[nodiscard]] QString textOf(const char* input) const;
    void setText(const char* input, const QString& text);
    // Taps the input, selects what it holds and types the text over it, key by key.
    [[nodiscard]] bool type(const char* input, const QString& text);
    // Clicks the centre of the item through the window; false when the item is missing.
    [[nodiscard]] bool tap(const char* name);
    [[nodiscard]] bool tap(QQuickItem* item);

    [[nodiscard]] QString stored(const char* key) const;
    void store(const char* key, const QString& value);

    [[nodiscard]] Modular& modular() { return _modular; }
    [[nodiscard]] QQuickWindow* window() const { return _window; }
    [[nodiscard]] QString path() const;
    [[nodiscard]] NoticeHost* notices() const;

    // Deletes the settings store of the current HOME, so the next application starts on a first run.
    static bool removeStore();

private:
    [[nodiscard]] bool settled() const;

    Modular _modular;
    std::unique_ptr<AppWidget> _widget;
    QQuickWindow* _window = nullptr;
};

} // namespace testsupport
