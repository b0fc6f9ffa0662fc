#include "framework/owned_pause.h"

#include <QTest>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>

#include "support/test_main.h"

namespace test_owned_pause {

using namespace std::chrono_literals;

namespace {

// What a waiting coroutine saw, and a token its frame holds while it exists.
struct Trace {
    bool resumed = false;
    bool ownerThere = false;
};

QCoro::Task<> pauseThenLook(QObject* owner, std::chrono::milliseconds pause, std::shared_ptr<Trace> trace,
                            std::shared_ptr<int> frameToken)
{
    QPointer<QObject> self(owner);
    co_await OwnedPause(owner, pause);
    trace->resumed = true;
    trace->ownerThere = !self.isNull();
    (void)frameToken;
}

} // namespace

class TestOwnedPause final : public QObject {
    Q_OBJECT

private slots:
    void resumesAfterThePause()
    {
        QObject owner;
        auto trace = std::make_shared<Trace>();
        auto token = std::make_shared<int>(0);
        std::weak_ptr<int> frame = token;
        (void)pauseThenLook(&owner, 50ms, trace, std::exchange(token, nullptr));
        QVERIFY(!trace->resumed);
        QVERIFY(!frame.expired());
        QTRY_VERIFY(trace->resumed);
        QVERIFY(trace->ownerThere);
        QVERIFY(frame.expired());
        // Its timer is gone too.
        QTRY_COMPARE(owner.findChildren<QTimer*>().size(), 0);
    }

    // The owner destroyed during the pause: the coroutine resumes at once, sees it gone, ends, and
    // its frame with all it holds is freed (a plain timer pause would keep it suspended for good).
    void ownerGoneDuringThePauseEndsTheCoroutine()
    {
        auto owner = std::make_unique<QObject>();
        auto trace = std::make_shared<Trace>();
        auto token = std::make_shared<int>(0);
        std::weak_ptr<int> frame = token;
        (void)pauseThenLook(owner.get(), 60s, trace, std::exchange(token, nullptr));
        QVERIFY(!trace->resumed);
        owner.reset();
        QVERIFY(trace->resumed);
        QVERIFY(!trace->ownerThere);
        QVERIFY(frame.expired());
    }

    void ownerAlreadyGoneDoesNotWait()
    {
        auto trace = std::make_shared<Trace>();
        (void)pauseThenLook(nullptr, 60s, trace, nullptr);
        QVERIFY(trace->resumed);
        QVERIFY(!trace->ownerThere);
    }
};

KDS_TEST_GUILESS_MAIN(TestOwnedPause)
} // namespace test_owned_pause
#include "test_owned_pause.moc"
