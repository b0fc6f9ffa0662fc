/*
 * Runs a real HomeBloc over fake requests and watches how the objects attached to it react. Board
 * feeds the bloc one prepared poll reply at a time. The banner's text follows those replies, the
 * notices answer a signal of the bloc, and the sound cue leaves the last order count in it.
 * PollClock needs no bloc, just two callbacks. The clock and banner tests wait on real time, while
 * the notice and sound tests check their results straight after the call.
 */
#include "app/modules/configuracoes/domain/errors/failure.h"
#include "app/modules/home/presenter/board/home_bloc.h"
#include "app/modules/home/presenter/board/outage_banner.h"
#include "app/modules/home/presenter/board/poll_clock.h"
#include "app/modules/home/presenter/board/refusal_notices.h"
#include "app/modules/home/presenter/sound/sound_cue.h"
#include "app/modules/home/presenter/sound/sound_player.h"
#include "app/shared/components/notice_host.h"
#include "fake_order_requests.h"

#include <QSignalSpy>
#include <QTest>

#include <qcoro/qcorotask.h>

#include "support/test_main.h"

namespace test_home_page_parts {

namespace {
using testsupport::FakeAlterarStatus;
using testsupport::FakeFinalizar;
using testsupport::FakePedidos;

// Goes through fromJson, so the bloc gets orders decoded the usual way. orders(2) gives ids 10 and
// 11 with sequences 1 and 2, each with an empty item list.
std::shared_ptr<ResponseKorvelKdsPedidos> orders(int count)
{
    // Starts as an array because a default json value is null: with a count of 0 the list would
    // otherwise be null instead of empty.
    nlohmann::json pedidos = nlohmann::json::array();
    for (int i = 0; i < count; ++i)
        pedidos.push_back({{"KDSPedidoId", 10 + i}, {"Sequencia", 1 + i}, {"ItensPedido", nlohmann::json::array()}});
    return std::make_shared<ResponseKorvelKdsPedidos>(
        ResponseKorvelKdsPedidos::fromJson({{"CodigoRetorno", 1}, {"Pedidos", pedidos}}));
}

// Members are built in declaration order and destroyed in reverse, so bloc must stay below the
// three fakes it is given.
struct Board {
    FakePedidos pedidos;
    FakeFinalizar finalizar;
    FakeAlterarStatus alterar;
    HomeBloc bloc {pedidos, finalizar, alterar};

    // One whole poll: sets the fake's next result, then blocks until the coroutine has finished,
    // so callers can check the outcome on the next line. No argument means a successful reply with
    // two orders.
    void answer(std::shared_ptr<const Failure> failure = nullptr)
    {
        pedidos.next = failure ? PedidosResult::failure(std::move(failure)) : PedidosResult::success(orders(2));
        QCoro::waitFor(bloc.getPedidosKds(0));
    }
};

class CountingPlayer final : public ISoundPlayer {
public:
    void playSound() override { ++plays; }
    int plays = 0;
};
} // namespace

// The parts the home page is made of, each on its own: the polling rhythm, the outage banner, the
// notices of refused queued taps and the new-order beep.
class TestHomePageParts final : public QObject {
    Q_OBJECT

private slots:
    // Ticks poll only while the display is the page on top, each with the period it runs at.
    void pollClockPollsOnlyWhileTopmost()
    {
        bool topmost = true;
        std::vector<std::chrono::milliseconds> polls;
        // Both lambdas capture by reference, so topmost and polls are declared before the clock
        // and outlive it.
        PollClock clock([&] { return topmost; }, [&](std::chrono::milliseconds period) { polls.push_back(period); });
        QCOMPARE(clock.interval(), 0);
        // Attached before start, so the first tick is recorded too.
        QSignalSpy ticks(&clock, &PollClock::ticked);

        clock.start(20);
        QCOMPARE(clock.interval(), 20);
        // Waits for at least two polls, not an exact number, since timer delivery varies with the
        // machine's load.
        QTRY_VERIFY(polls.size() >= 2);
        QCOMPARE(polls.front(), std::chrono::milliseconds(20));
        QVERIFY(ticks.last().at(0).toBool());

        topmost = false;
        // No events run between the flip of topmost and this reading, so no tick can slip in and
        // spoil the count.
        const std::size_t before = polls.size();
        ticks.clear();
        // The clock goes on ticking under another page; only the poll callback is skipped, and the
        // signal's argument turns false.
        QTRY_VERIFY(ticks.size() >= 2);
        QVERIFY(!ticks.last().at(0).toBool());
        QCOMPARE(polls.size(), before);

        // Created after start, so the single change counted below is the one to 0 made by stop.
        QSignalSpy interval(&clock, &PollClock::intervalChanged);
        clock.stop();
        QCOMPARE(clock.interval(), 0);
        QCOMPARE(interval.size(), 1);
        ticks.clear();
        // 60 ms spans three of the 20 ms periods, enough for a running clock to show itself.
        QTest::qWait(60); // the behaviour is itself a duration: a stopped clock ticks no more
        QCOMPARE(ticks.size(), 0);
    }

    void outageBannerFollowsTheFailedPolls_data()
    {
        // An empty refusal selects ExceptionError, a filled one ServerError with that text. The
        // second column is just a prefix, because the time follows it.
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("says");
        QTest::newRow("no connection") << QString() << QStringLiteral("Sem conexão com o servidor desde");
        QTest::newRow("the server's refusal") << QStringLiteral("Banco fora do ar") << QStringLiteral("Banco fora do ar — desde");
    }
    // Orders shown, then polls fail: the banner says what failed, its clock runs every second, and
    // the next answered poll takes it away.
    void outageBannerFollowsTheFailedPolls()
    {
        QFETCH(QString, refusal);
        QFETCH(QString, says);
        Board board;
        board.bloc.setQueueing(true);
        OutageBanner banner(board.bloc);
        board.answer();
        QVERIFY(!banner.outage());
        QVERIFY(banner.text().isEmpty());

        // The explicit shared_ptr<const Failure> gives both branches a common type; pointers to
        // the two error classes would not convert to each other.
        board.answer(refusal.isEmpty() ? std::shared_ptr<const Failure>(std::make_shared<ExceptionError>())
                                       : std::make_shared<ServerError>(refusal));
        QVERIFY(banner.outage());
        QVERIFY2(banner.text().startsWith(says), qPrintable(banner.text()));
        const QString first = banner.text();
        // The prefix is the same before and after, so the change must come from the part behind
        // it. The limit of 3000 ms leaves room for a clock that moves each second.
        QTRY_VERIFY_WITH_TIMEOUT(banner.text() != first, 3000);
        QVERIFY(banner.text().startsWith(says));

        board.answer();
        QVERIFY(!banner.outage());
        QVERIFY(banner.text().isEmpty());
    }

    // Without queueing a failed poll is an error on screen, not an outage: no banner.
    void outageBannerStaysAwayWithoutQueueing()
    {
        // setQueueing is not called: the test relies on a new bloc starting with queueing off.
        Board board;
        OutageBanner banner(board.bloc);
        board.answer();
        board.answer(std::make_shared<ExceptionError>());
        QVERIFY(!banner.outage());
        QVERIFY(banner.text().isEmpty());
    }

    void refusalNoticeText_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("text");
        QTest::newRow("with the server's message") << QStringLiteral("Pedido cancelado") << QStringLiteral("Mesa 12: Pedido cancelado");
        QTest::newRow("without a message") << QString() << QStringLiteral("Mesa 12");
        // Two spaces count as no message, so the colon goes as well and the label stands alone.
        QTest::newRow("blank message") << QStringLiteral("  ") << QStringLiteral("Mesa 12");
    }
    void refusalNoticeText()
    {
        QFETCH(QString, message);
        QFETCH(QString, text);
        Board board;
        NoticeHost host;
        bool hosted = true;
        // The host is asked for through a callback, which lets the test take it away after the
        // notices were built.
        RefusalNotices notices(board.bloc, [&]() -> NoticeHost* { return hosted ? &host : nullptr; });
        QSignalSpy shown(&host, &NoticeHost::shown);
        emit board.bloc.queuedActionRefused(QStringLiteral("Mesa 12"), message);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.at(0).at(0).value<NoticeHost::Kind>(), NoticeHost::Kind::Error);
        QCOMPARE(shown.at(0).at(1).toString(), text);
        // No host (the page is not in an engine): nothing to show, nothing breaks.
        hosted = false;
        emit board.bloc.queuedActionRefused(QStringLiteral("Mesa 12"), message);
        QCOMPARE(shown.size(), 1);
    }

    void soundCueRingsWhenOrdersGrow_data()
    {
        QTest::addColumn<bool>("soundOn");
        QTest::addColumn<QList<int>>("counts");
        QTest::addColumn<int>("plays");
        QTest::newRow("the first list never rings") << true << QList<int> {3} << 0;
        QTest::newRow("more orders ring") << true << QList<int> {3, 4} << 1;
        QTest::newRow("as many do not") << true << QList<int> {3, 3} << 0;
        QTest::newRow("fewer do not") << true << QList<int> {3, 2} << 0;
        // 1 is the first list and silent, 2 rings, the second 2 does not, and 5 rings once
        // although three orders came: two plays.
        QTest::newRow("each growth rings") << true << QList<int> {1, 2, 2, 5} << 2;
        QTest::newRow("sound off never rings") << false << QList<int> {1, 2, 5} << 0;
    }
    void soundCueRingsWhenOrdersGrow()
    {
        QFETCH(bool, soundOn);
        QFETCH(QList<int>, counts);
        QFETCH(int, plays);
        Board board;
        CountingPlayer player;
        SoundCue cue(board.bloc, player, [soundOn] { return soundOn; });
        for (const int count : counts)
            cue.shown(count);
        QCOMPARE(player.plays, plays);
        // The count before is the orders state's, for the next list whoever shows it.
        QCOMPARE(board.bloc.qtdPedidosAntigo(), std::int64_t(counts.last()));
    }
};

KDS_TEST_GUILESS_MAIN(TestHomePageParts)
} // namespace test_home_page_parts
#include "test_home_page_parts.moc"
