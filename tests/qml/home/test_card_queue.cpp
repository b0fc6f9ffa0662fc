#include "framework/module.h"
#include "support/qml_harness.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "support/test_main.h"

namespace test_card_queue {

using testsupport::QmlHarness;

namespace {
// A stand-in for a grid cell: all the queue touches is its "turn".
std::unique_ptr<QObject> cell()
{
    auto made = std::make_unique<QObject>();
    made->setProperty("turn", false);
    return made;
}

bool turn(const std::unique_ptr<QObject>& c) { return c->property("turn").toBool(); }

QObject* queueIn(QQuickItem* holder) { return holder ? holder->property("queue").value<QObject*>() : nullptr; }

bool request(QObject* queue, QObject* c, int index)
{
    bool waits = false;
    QMetaObject::invokeMethod(queue, "request", Q_RETURN_ARG(bool, waits), Q_ARG(QObject*, c), Q_ARG(int, index));
    return waits;
}

void release(QObject* queue, QObject* c) { QMetaObject::invokeMethod(queue, "release", Q_ARG(QObject*, c)); }

const QString kHolder = QStringLiteral("Item { property CardQueue queue: CardQueue {} }");
} // namespace

class TestCardQueue final : public QObject {
    Q_OBJECT

private slots:
    // One turn at a time, the lowest place in the grid first, whatever order the cells asked in.
    void turnsFollowTheGridOrder()
    {
        QmlHarness harness;
        QObject* queue = queueIn(harness.create(kHolder));
        QVERIFY(queue);
        auto third = cell();
        auto first = cell();
        auto second = cell();
        QVERIFY(request(queue, third.get(), 2));
        QVERIFY(turn(third)); // nobody was making a card
        QVERIFY(request(queue, first.get(), 0));
        QVERIFY(request(queue, second.get(), 1));
        QVERIFY(!turn(first) && !turn(second));
        QCOMPARE(queue->property("pending").toInt(), 3);

        QSignalSpy pendingChanges(queue, SIGNAL(pendingChanged()));
        release(queue, third.get());
        QCOMPARE(pendingChanges.count(), 1);
        QVERIFY(turn(first));
        QVERIFY(!turn(second));
        release(queue, first.get());
        QVERIFY(turn(second));
        release(queue, second.get());
        QCOMPARE(queue->property("pending").toInt(), 0);
    }

    // A cell that goes, making its card or still waiting, never holds the others up.
    void cellsThatGoFreeTheirPlace()
    {
        QmlHarness harness;
        QObject* queue = queueIn(harness.create(kHolder));
        QVERIFY(queue);
        auto making = cell();
        auto waiting = cell();
        auto last = cell();
        QVERIFY(request(queue, making.get(), 0));
        QVERIFY(request(queue, waiting.get(), 1));
        QVERIFY(request(queue, last.get(), 2));

        waiting.reset(); // scrolled away before its turn
        QCOMPARE(queue->property("pending").toInt(), 2);
        QVERIFY(!turn(last));
        making.reset(); // gone while making its card
        QVERIFY(turn(last));
        QCOMPARE(queue->property("pending").toInt(), 1);
    }

    // A cell selected while the grid made it has its card before it asks for a turn (seen when
    // End scrolled to a new page while cards were being made): queued, it took a turn it never
    // handed back and the cells behind it stayed empty. A waiting cell whose card a key made
    // before its turn is passed over the same way.
    void cellsWithACardTakeNoTurn()
    {
        QmlHarness harness;
        QObject* queue = queueIn(harness.create(kHolder));
        QVERIFY(queue);
        auto making = cell();
        auto keyed = cell();
        auto behind = cell();
        auto selected = cell();
        QVERIFY(request(queue, making.get(), 0));
        QVERIFY(request(queue, keyed.get(), 1));
        QVERIFY(request(queue, behind.get(), 3));

        selected->setProperty("made", true);
        QVERIFY(!request(queue, selected.get(), 2));
        QVERIFY(!turn(selected));
        QCOMPARE(queue->property("pending").toInt(), 3);

        keyed->setProperty("made", true);
        release(queue, making.get());
        QVERIFY(!turn(keyed));
        QVERIFY(turn(behind));
        QCOMPARE(queue->property("pending").toInt(), 1);
    }

    // Without a window lending its frames to the engine nothing would ever be made between them:
    // the cell is told to make its card at once.
    void withoutIncubationCardsAreMadeAtOnce()
    {
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(&engine);
        component.setData("import Korvel\nCardQueue {}", QUrl(QStringLiteral("qrc:/Korvel/test/Queue.qml")));
        std::unique_ptr<QObject> queue(component.create());
        QVERIFY2(queue, qPrintable(component.errorString()));
        auto c = cell();
        QVERIFY(!request(queue.get(), c.get(), 0));
        QVERIFY(!turn(c));
        QCOMPARE(queue->property("pending").toInt(), 0);
    }
};

KDS_TEST_MAIN(TestCardQueue)
} // namespace test_card_queue
#include "test_card_queue.moc"
