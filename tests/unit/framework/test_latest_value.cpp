/*
 * Pins how LatestValue treats its listeners: a stored value is handed over during listen(), an
 * accepted add() reaches them before it returns, and delivery ends once the Subscription is
 * dropped or cancelled or the stream is closed. The tests share no state and check right after the
 * call, without an event loop.
 */
#include "framework/latest_value.h"

#include <QTest>

#include <memory>
#include <vector>

#include "support/test_main.h"

namespace test_latest_value {

class TestLatestValue final : public QObject {
    Q_OBJECT

private slots:
    void newListenerGetsOnlyTheLatestValueAtOnce()
    {
        LatestValue<int> stream(1);
        stream.add(2);
        stream.add(3);
        std::vector<int> seen;
        auto sub = stream.listen([&](const int& v) { seen.push_back(v); });
        QCOMPARE(seen, std::vector<int>{3});
        stream.add(4);
        QCOMPARE(seen, (std::vector<int>{3, 4}));
    }

    void streamWithoutValueReplaysNothing()
    {
        LatestValue<int> stream;
        int calls = 0;
        auto sub = stream.listen([&](const int&) { ++calls; });
        QCOMPARE(calls, 0);
        QVERIFY(!stream.hasValue());
    }

    void sameObjectIsDeliveredAgain()
    {
        auto shared = std::make_shared<int>(7);
        LatestValue<std::shared_ptr<int>> stream;
        std::vector<int*> seen;
        auto sub = stream.listen([&](const std::shared_ptr<int>& v) { seen.push_back(v.get()); });
        stream.add(shared);
        *shared = 8;
        // Same pointer as before, so a stream that skipped equal values would leave one entry in
        // seen instead of two.
        stream.add(shared);
        QCOMPARE(seen.size(), 2u);
        QCOMPARE(seen[0], seen[1]);
        QCOMPARE(**stream.value(), 8);
    }

    void droppedSubscriptionStopsDelivery()
    {
        LatestValue<int> stream(0);
        int calls = 0;
        {
            auto sub = stream.listen([&](const int&) { ++calls; });
        }
        stream.add(1);
        // The one call is the replay of 0 inside the block; add(1) finds no listener.
        QCOMPARE(calls, 1);
    }

    void listenerMayUnsubscribeOthersWhileDelivering()
    {
        LatestValue<int> stream;
        int second = 0;
        Subscription subB;
        // With no stored value neither listen() replays, so subB is cancelled during add(1)
        // itself, while its turn in that round is still to come.
        auto subA = stream.listen([&](const int&) { subB.cancel(); });
        subB = stream.listen([&](const int&) { ++second; });
        stream.add(1);
        QCOMPARE(second, 0);
    }

    void closedStreamIgnoresPublications()
    {
        LatestValue<int> stream(1);
        int calls = 0;
        auto sub = stream.listen([&](const int&) { ++calls; });
        stream.close();
        stream.add(2);
        QCOMPARE(calls, 1);
        QCOMPARE(*stream.value(), 1);
    }
};

KDS_TEST_GUILESS_MAIN(TestLatestValue)
} // namespace test_latest_value
#include "test_latest_value.moc"
