#pragma once

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <QVariantMap>

#include <memory>

class FrameIncubation;
class Modular;
class Module;

namespace testsupport {

// Real QML components of the Korvel module in a real (offscreen) window. Optionally runs a module
// tree so that state objects find their bindings through the global lookup, as in the application.
class QmlHarness final {
public:
    explicit QmlHarness(std::unique_ptr<Module> root = nullptr, QSize windowSize = QSize(1280, 800));
    ~QmlHarness();

    [[nodiscard]] QQmlEngine& engine() { return *_engine; }
    [[nodiscard]] QQuickWindow& window() { return *_window; }
    [[nodiscard]] Modular* modular() { return _modular.get(); }

    // Builds `qml` (a document that may use every Korvel type; "import QtQuick" and "import Korvel"
    // are added) with the given initial properties, shown in the window. Fails the test on errors.
    QQuickItem* create(const QString& qml, const QVariantMap& properties = {});

    // Finds a child by objectName anywhere below the window's content item.
    [[nodiscard]] QQuickItem* find(const QString& objectName) const;

    // A pointer tap at the centre of the item, through the window as a cook's finger would.
    void tap(QQuickItem* item);

private:
    std::unique_ptr<Modular> _modular;
    std::unique_ptr<QQmlEngine> _engine;
    std::unique_ptr<FrameIncubation> _incubation;
    std::unique_ptr<QQuickWindow> _window;
    std::vector<QObject*> _created;
};

} // namespace testsupport
