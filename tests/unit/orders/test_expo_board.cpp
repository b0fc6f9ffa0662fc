// The expo board over three locations' orders states, each on fake requests: how their polls go
// out over a period, where a tap and a finish go, the two-press finish and a refusal, and a location
// that stops answering.
#include "app/modules/configuracoes/domain/errors/failure.h"
#include "app/modules/home/domain/usecases/alterar_status_item_pedido.h"
#include "app/modules/home/domain/usecases/finalizar_pedido.h"
#include "app/modules/home/domain/usecases/korvel_kds_pedidos.h"
#include "app/modules/home/presenter/expo/expo_board.h"
#include "app/modules/home/presenter/board/home_bloc.h"
#include "fake_order_requests.h"

#include <QSignalSpy>
#include <QTest>

#include <nlohmann/json.hpp>

#include "support/test_main.h"

namespace test_expo_board {

namespace {
using Status = ResponseState::Status;

using testsupport::FakeAlterarStatus;
using testsupport::FakeFinalizar;
using testsupport::FakePedidos;

struct Requests {
    FakePedidos pedidos;
    FakeFinalizar finalizar;
    FakeAlterarStatus alterar;
};

PedidosResult orders(const char* pedidos)
{
    const auto json = nlohmann::json::parse(std::string("{\"CodigoRetorno\":1,\"Pedidos\":") + pedidos + "}");
    return PedidosResult::success(std::make_shared<ResponseKorvelKdsPedidos>(ResponseKorvelKdsPedidos::fromJson(json)));
}

// Sale 500 at locations 1 (order 10: line 101 waiting) and 2 (order 20: line 201 ready, 202
// waiting); location 3 has its own order 30.
const char* kAt1 = R"([{"PedidoId":500,"KDSPedidoId":10,"ItensPedido":[{"KDSItemId":101,"Sequencia":1,"NovoProduto":1,"Status":0}]}])";
const char* kAt2 = R"([{"PedidoId":500,"KDSPedidoId":20,"ItensPedido":[{"KDSItemId":201,"Sequencia":1,"NovoProduto":1,"Status":2},
    {"KDSItemId":202,"Sequencia":2,"NovoProduto":1,"Status":0}]}])";
const char* kAt3 = R"([{"PedidoId":600,"KDSPedidoId":30,"ItensPedido":[{"KDSItemId":301,"Sequencia":1,"NovoProduto":1,"Status":0}]}])";

// Three locations on fake requests, queueing as the display does by default.
struct Expo {
    std::vector<Requests*> requests;
    std::unique_ptr<ExpoBoard> board;

    Expo()
    {
        std::vector<ExpoBoard::Location> locations;
        for (int i = 1; i <= 3; ++i) {
            auto owned = std::make_shared<Requests>();
            requests.push_back(owned.get());
            auto bloc = std::make_unique<HomeBloc>(owned->pedidos, owned->finalizar, owned->alterar, nullptr);
            bloc->setQueueing(true);
            locations.push_back({QString::number(i), QStringLiteral("Local %1").arg(i), owned, std::move(bloc)});
        }
        requests[0]->pedidos.next = orders(kAt1);
        requests[1]->pedidos.next = orders(kAt2);
        requests[2]->pedidos.next = orders(kAt3);
        board = std::make_unique<ExpoBoard>(std::move(locations));
    }
    Requests& at(int location) { return *requests[std::size_t(location - 1)]; }

    // Every location polled once and answered.
    bool pollAll()
    {
        const std::size_t before[3] = {at(1).pedidos.calls.size(), at(2).pedidos.calls.size(), at(3).pedidos.calls.size()};
        board->poll(0, std::chrono::milliseconds(30));
        return QTest::qWaitFor([&] {
            return at(1).pedidos.calls.size() > before[0] && at(2).pedidos.calls.size() > before[1]
                && at(3).pedidos.calls.size() > before[2]
                && !board->location(0).pedidosPending() && !board->location(1).pedidosPending()
                && !board->location(2).pedidosPending();
        });
    }
    [[nodiscard]] std::shared_ptr<ResponseKorvelKdsPedidos> shown()
    {
        return board->pedidosValue().dataAs<ResponseKorvelKdsPedidos>();
    }
    void finish(std::int64_t cardId) { QCoro::waitFor(board->postFinalizarPedido(Number(cardId))); }
};

QStringList cardIds(const ResponseKorvelKdsPedidos& reply)
{
    QStringList ids;
    for (const Pedidos& p : reply.pedidos.value_or(std::vector<Pedidos>()))
        ids << p.kdsPedidoId->toText() + (p.expo ? "*" : "");
    return ids;
}

} // namespace

class TestExpoBoard : public QObject {
    Q_OBJECT

private slots:
    // The locations' polls are spread over the period, and a location whose poll still waits gets
    // no second one.
    void pollsSpreadOverThePeriod()
    {
        Expo expo;
        expo.at(1).pedidos.held = true;
        expo.board->poll(0, std::chrono::milliseconds(600));
        QCOMPARE(expo.at(1).pedidos.calls.size(), std::size_t(1));
        QCOMPARE(expo.at(2).pedidos.calls.size(), std::size_t(0));
        QCOMPARE(expo.at(3).pedidos.calls.size(), std::size_t(0));
        QTRY_COMPARE(expo.at(2).pedidos.calls.size(), std::size_t(1));
        QTRY_COMPARE(expo.at(3).pedidos.calls.size(), std::size_t(1));
        // Location 1 has not answered: the next period asks only the others.
        expo.board->poll(0, std::chrono::milliseconds(60));
        QTRY_COMPARE(expo.at(3).pedidos.calls.size(), std::size_t(2));
        QCOMPARE(expo.at(2).pedidos.calls.size(), std::size_t(2));
        QCOMPARE(expo.at(1).pedidos.calls.size(), std::size_t(1));
        emit expo.at(1).pedidos.gate.released();
        QTRY_VERIFY(!expo.board->location(0).pedidosPending());
    }

    void sharedCardAndRouting()
    {
        Expo expo;
        QVERIFY(expo.pollAll());
        QTRY_COMPARE(cardIds(*expo.shown()), (QStringList {"10*", "30"}));
        // A tap on location 2's line goes to location 2.
        QCoro::waitFor(expo.board->postAlterarStatusItemPedido(202, 1, 10));
        QCOMPARE(expo.at(2).alterar.calls, (std::vector<std::pair<std::int64_t, std::int64_t>> {{202, 1}}));
        QVERIFY(expo.at(1).alterar.calls.empty());
        // A line the card does not hold goes nowhere.
        QCoro::waitFor(expo.board->postAlterarStatusItemPedido(999, 1, 10));
        QCOMPARE(expo.at(2).alterar.calls.size(), std::size_t(1));
    }

    // Lines not ready: the first press warns and sends nothing; the second finishes each location's
    // order with its own id, as asked by key when it was.
    void twoPressFinish()
    {
        Expo expo;
        QVERIFY(expo.pollAll());
        QTRY_VERIFY(expo.board->finishWarning(10).isEmpty() && expo.shown());
        QSignalSpy byKey1(&expo.board->location(0), &HomeBloc::finishedHere);
        QSignalSpy byKey2(&expo.board->location(1), &HomeBloc::finishedHere);

        expo.board->finishByKey(10);
        expo.finish(10);
        QCOMPARE(expo.board->finishWarning(10), QStringLiteral("2 linhas ainda em preparo — pressione de novo"));
        QVERIFY(expo.at(1).finalizar.calls.empty() && expo.at(2).finalizar.calls.empty());

        expo.board->finishByKey(10);
        expo.finish(10);
        QCOMPARE(expo.at(1).finalizar.calls, std::vector<std::int64_t> {10});
        QCOMPARE(expo.at(2).finalizar.calls, std::vector<std::int64_t> {20});
        QVERIFY(expo.at(3).finalizar.calls.empty());
        QVERIFY(expo.board->finishWarning(10).isEmpty());
        QCOMPARE(byKey1.size(), 1);
        QCOMPARE(byKey1.at(0).at(1).toBool(), true);
        QCOMPARE(byKey2.size(), 1);
        QCOMPARE(expo.board->finalizarPedidoStream().value()->status(), Status::SUCCESS);
        // Both parts leave the screen.
        QTRY_COMPARE_WITH_TIMEOUT(cardIds(*expo.shown()), QStringList {"30"}, 3000);
    }

    // The warning lasts kConfirmacao; a press after it warns again rather than finish.
    void warningExpires()
    {
        Expo expo;
        QVERIFY(expo.pollAll());
        QTRY_VERIFY(expo.shown());
        expo.finish(10);
        QVERIFY(!expo.board->finishWarning(10).isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(expo.board->finishWarning(10).isEmpty(), 10'000);
        expo.finish(10);
        QVERIFY(!expo.board->finishWarning(10).isEmpty());
        QVERIFY(expo.at(1).finalizar.calls.empty() && expo.at(2).finalizar.calls.empty());
    }

    // A location that refuses keeps its part; the card says which and why.
    void oneLocationRefuses()
    {
        Expo expo;
        expo.at(2).finalizar.next = FinalizarPedidoResult::failure(std::make_shared<ServerError>(QStringLiteral("Pedido bloqueado")));
        QVERIFY(expo.pollAll());
        QTRY_VERIFY(expo.shown());
        expo.finish(10);
        expo.finish(10);
        QCOMPARE(expo.at(1).finalizar.calls.size(), std::size_t(1));
        QCOMPARE(expo.at(2).finalizar.calls.size(), std::size_t(1));
        QCOMPARE(expo.board->finishWarning(10), QStringLiteral("Local 2: Pedido bloqueado"));
        QCOMPARE(expo.board->finalizarPedidoStream().value()->status(), Status::ERROR);
        // Location 1's part shrinks away; the card stays with location 2's.
        QTRY_COMPARE_WITH_TIMEOUT(expo.shown()->pedidos->front().itensPedido->size(), std::size_t(2), 3000);
        QCOMPARE(cardIds(*expo.shown()), (QStringList {"10*", "30"}));
        const auto& lines = *expo.shown()->pedidos->front().itensPedido;
        QCOMPARE(lines.front().estacao.value_or(QString()), QStringLiteral("Local 2"));
    }

    // A location whose polls fail keeps its orders marked; the others go on; before any location
    // answered, the failure is the screen's.
    void locationDown()
    {
        Expo expo;
        for (int i = 1; i <= 3; ++i)
            expo.at(i).pedidos.next = PedidosResult::failure(std::make_shared<ExceptionError>());
        QVERIFY(expo.pollAll());
        QTRY_COMPARE(expo.board->pedidosValue().status(), Status::ERROR);

        expo.at(1).pedidos.next = orders(kAt1);
        expo.at(2).pedidos.next = orders(kAt2);
        expo.at(3).pedidos.next = orders(kAt3);
        QVERIFY(expo.pollAll());
        QTRY_COMPARE(cardIds(*expo.shown()), (QStringList {"10*", "30"}));

        expo.at(2).pedidos.next = PedidosResult::failure(std::make_shared<ExceptionError>());
        QVERIFY(expo.pollAll());
        QTRY_VERIFY(expo.shown()->pedidos->front().itensPedido->at(1).estacaoSemResposta);
        QVERIFY(expo.shown()->pedidos->front().itensPedido->at(1).estacao->contains(QStringLiteral("sem resposta")));
        QVERIFY(!expo.board->outageSince().isValid());
        QVERIFY(!*expo.board->outageStream().value());

        // Every location down: the banner's outage.
        expo.at(1).pedidos.next = PedidosResult::failure(std::make_shared<ExceptionError>());
        expo.at(3).pedidos.next = PedidosResult::failure(std::make_shared<ExceptionError>());
        QVERIFY(expo.pollAll());
        QTRY_VERIFY(*expo.board->outageStream().value());
        QCOMPARE(expo.board->pedidosValue().status(), Status::SUCCESS);
    }
};

KDS_TEST_GUILESS_MAIN(TestExpoBoard)
} // namespace test_expo_board
#include "test_expo_board.moc"
