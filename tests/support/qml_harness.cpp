/*
 * Hosts QML snippets in a shown window backed by an optional module tree. The constructor brings
 * up modules, engine, window and incubation controller, in that order; create() compiles a
 * snippet, hangs its root item under the window's content item and remembers it for deletion.
 * find() and tap() then work on what is in that window.
 */
#include "support/qml_harness.h"

#include "app/frame_incubation.h"
#include "framework/modular.h"
#include "support/test_support.h"

#include <QQmlComponent>
#include <QTest>

namespace testsupport {

QmlHarness::QmlHarness(std::unique_ptr<Module> root, QSize windowSize)
{
    if (root)
        _modular = std::make_unique<Modular>(std::move(root));
    _engine = std::make_unique<QQmlEngine>();
    _engine->addImportPath(QStringLiteral("qrc:/"));
    _window = std::make_unique<QQuickWindow>();
    _window->resize(windowSize);
    // As the display does: what QML makes asynchronously is made between frames.
    _incubation = std::make_unique<FrameIncubation>();
    _engine->setIncubationController(_incubation.get());
    _window->show();
}

QmlHarness::~QmlHarness()
{
    // Items go first, newest to oldest, while the window, engine and modules they may still refer
    // to exist.
    for (auto it = _created.rbegin(); it != _created.rend(); ++it)
        delete *it;
    _window.reset();
    _incubation.reset();
    _engine.reset();
    _modular.reset();
}

QQuickItem* QmlHarness::create(const QString& qml, const QVariantMap& properties)
{
    QQmlComponent component(_engine.get());
    const QString source = QStringLiteral("import QtQuick\nimport QtQuick.Controls\nimport Korvel\n") + qml;
    component.setData(source.toUtf8(), QUrl(QStringLiteral("qrc:/Korvel/test/Harness.qml")));
    if (component.isError()) {
        qWarning().noquote() << component.errorString();
        return nullptr;
    }
    QObject* object = component.createWithInitialProperties(properties);
    if (!object) {
        qWarning().noquote() << component.errorString();
        return nullptr;
    }
    auto* item = qobject_cast<QQuickItem*>(object);
    // A root that is no QQuickItem cannot be shown, and nothing else owns it yet, so it is deleted
    // here.
    if (!item) {
        delete object;
        return nullptr;
    }
    // This sets the visual parent, which does not own the item; the destructor deletes it through
    // _created.
    item->setParentItem(_window->contentItem());
    _created.push_back(item);
    return item;
}

QQuickItem* QmlHarness::find(const QString& objectName) const
{
    return findItem(_window->contentItem(), objectName);
}

void QmlHarness::tap(QQuickItem* item)
{
    // Scene coordinates are what the window expects: an unscaled 100x40 item at scene position
    // (10, 20) is clicked at (60, 40).
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(_window.get(), Qt::LeftButton, {}, centre.toPoint());
}

} // namespace testsupport
