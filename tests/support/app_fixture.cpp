/*
 * Drives the whole application through its real window, so a test acts on items found by name and
 * reads results from them or from the settings store. show() sets the window that find(), tap(),
 * type() and notices() all work through, so it has to succeed before them. Navigation goes through
 * the router, and both waitForHome() and open() poll until the page transition is over. Storage
 * calls go through the global module lookup and block until their task ends.
 */
#include "support/app_fixture.h"

#include "app/app_module.h"
#include "app/app_widget.h"
#include "app/shared/components/notice_host.h"
#include "app/shared/localstorage/local_storage_hive.h"
#include "framework/router.h"
#include "support/test_support.h"

#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQuickTest/quicktest.h>

#include <qcoro/qcorotask.h>

namespace testsupport {

// The widget is built from _modular, so _modular must stay declared first: members are constructed
// in declaration order and destroyed in reverse.
AppFixture::AppFixture(std::unique_ptr<Module> root)
    : _modular(root ? std::move(root) : std::make_unique<AppModule>()), _widget(std::make_unique<AppWidget>(_modular))
{
}

AppFixture::~AppFixture() = default;

bool AppFixture::show()
{
    if (!_widget->build())
        return false;
    _window = qobject_cast<QQuickWindow*>(_widget->window());
    return _window && QTest::qWaitForWindowExposed(_window);
}

bool AppFixture::waitForHome()
{
    // Until the display has slid into place: a tap during the transition lands beside its target.
    return QTest::qWaitFor([this] { return path() == QLatin1String("/home/") && settled(); }, 5000);
}

bool AppFixture::settled() const
{
    // A missing stack counts as not settled, so polling simply goes on until the page stack
    // exists.
    QQuickItem* stack = find("routerStack");
    return stack && !stack->property("busy").toBool();
}

bool AppFixture::open(const QString& route, const char* readyItem)
{
    if (!_modular.router().push(route))
        return false;
    // Being visible is not enough, since a page can be visible while still sliding; the polish
    // wait afterwards lets pending layout finish.
    return QTest::qWaitFor([this, readyItem] {
        QQuickItem* item = find(readyItem);
        return item && item->isVisible() && settled();
    }, 5000)
        && QQuickTest::qWaitForPolish(_window);
}

QQuickItem* AppFixture::find(const char* name) const
{
    return findItem(_window->contentItem(), QString::fromLatin1(name));
}

QString AppFixture::textOf(const char* input) const
{
    QQuickItem* item = find(input);
    return item ? item->property("text").toString() : QString();
}

void AppFixture::setText(const char* input, const QString& text)
{
    if (QQuickItem* item = find(input))
        item->setProperty("text", text);
}

bool AppFixture::type(const char* input, const QString& text)
{
    QQuickItem* item = find(input);
    if (!item || !tap(item))
        return false;
    // Key events reach whichever item holds focus, so typing waits for active focus; otherwise the
    // first characters could be lost.
    _window->requestActivate();
    if (!QTest::qWaitFor([item] { return item->hasActiveFocus(); }, 2000))
        return false;
    QMetaObject::invokeMethod(item, "selectAll");
    for (const QChar c : text) {
        // For 'a' (0x61) the upper-case code 0x41 equals Qt::Key_A; for 'é' (0xE9) the key is
        // unknown and only the text carries the character.
        const auto key = c.unicode() < 0x80 ? Qt::Key(c.toUpper().unicode()) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, _window, key, QString(c), Qt::NoModifier);
    }
    return item->property("text").toString() == text;
}

bool AppFixture::tap(const char* name) { return tap(find(name)); }

bool AppFixture::tap(QQuickItem* item)
{
    if (!item)
        return false;
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(_window, Qt::LeftButton, {}, centre.toPoint());
    return true;
}

QString AppFixture::stored(const char* key) const
{
    return QCoro::waitFor(Modular::get<ILocalStorage>().get(QString::fromLatin1(key)));
}

void AppFixture::store(const char* key, const QString& value)
{
    QCoro::waitFor(Modular::get<ILocalStorage>().put(QString::fromLatin1(key), value));
}

QString AppFixture::path() const
{
    return const_cast<Modular&>(_modular).router().currentPath();
}

NoticeHost* AppFixture::notices() const
{
    return NoticeHost::of(_window->contentItem());
}

bool AppFixture::removeStore()
{
    QDir documents(LocalStorageHive::defaultDirectory());
    // The trailing wildcard also catches companion files such as db.sqlite-wal. With no match the
    // loop is skipped and the result is true.
    const QStringList files = documents.entryList({QStringLiteral("db.sqlite*")}, QDir::Files);
    for (const QString& file : files) {
        if (!documents.remove(file))
            return false;
    }
    return true;
}

} // namespace testsupport
