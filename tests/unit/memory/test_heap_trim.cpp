// The periodic trim has the script engine collect: an object nothing refers to any more goes within
// an interval, not when the engine's heap has grown enough to collect by itself.
#include "app/heap_trim/heap_trim.h"

#include <QJSEngine>
#include <QPointer>
#include <QTest>

using namespace std::chrono_literals;

class TestHeapTrim final : public QObject {
    Q_OBJECT

private:
    // An object handed to scripts and then dropped by them: only a collection deletes it.
    static QPointer<QObject> droppedByScripts(QJSEngine& engine)
    {
        QPointer<QObject> dropped = new QObject;
        engine.globalObject().setProperty(QStringLiteral("held"), engine.newQObject(dropped));
        engine.globalObject().setProperty(QStringLiteral("held"), QJSValue());
        return dropped;
    }

private slots:
    void droppedScriptObjectsGoWithinAnInterval()
    {
        QJSEngine engine;
        const QPointer<QObject> dropped = droppedByScripts(engine);
        QVERIFY(QJSEngine::objectOwnership(dropped) == QJSEngine::JavaScriptOwnership);
        // On its own the engine keeps it: its heap is far too small to collect.
        QTest::qWait(300);
        QVERIFY(dropped);

        HeapTrim trim(&engine, nullptr, 50ms);
        QTRY_VERIFY_WITH_TIMEOUT(dropped.isNull(), 5000);
    }

};

QTEST_MAIN(TestHeapTrim)
#include "test_heap_trim.moc"
