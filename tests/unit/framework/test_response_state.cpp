#include "app/modules/configuracoes/domain/errors/failure.h"
#include "app/modules/home/infra/models/response_korvel_kds_pedidos.h"
#include "app/modules/home/infra/models/response_finalizar_pedido.h"
#include "app/shared/response_state.h"
#include "support/stdout_capture.h"

#include <QTest>

#include "support/test_main.h"

namespace test_response_state {

using Status = ResponseState::Status;

// What a published state gives its readers: the reply of a SUCCESS, the Failure of an ERROR, and
// never a silent nothing for data read as the wrong type.
class TestResponseState final : public QObject {
    Q_OBJECT

private slots:
    void readersGetWhatWasPublished()
    {
        const auto orders = std::make_shared<ResponseKorvelKdsPedidos>();
        const std::shared_ptr<const Failure> refusal = std::make_shared<ServerError>(QStringLiteral("não"));

        const ResponseState success(Status::SUCCESS, std::nullopt, std::any(orders));
        QCOMPARE(success.reply<ResponseKorvelKdsPedidos>(), orders);
        QCOMPARE(success.failure(), std::shared_ptr<const Failure>());

        const ResponseState error(Status::ERROR, std::nullopt, std::any(refusal));
        QCOMPARE(error.failure(), refusal);
        QVERIFY(error.failure()->refused());
        // An ERROR has no reply to give, and asking for one is no mistake.
        testsupport::StdoutCapture quiet;
        QCOMPARE(error.reply<ResponseKorvelKdsPedidos>(), std::shared_ptr<ResponseKorvelKdsPedidos>());
        QCOMPARE(ResponseState(Status::LOADING).failure(), std::shared_ptr<const Failure>());
        QCOMPARE(ResponseState(Status::NON).reply<ResponseKorvelKdsPedidos>(), std::shared_ptr<ResponseKorvelKdsPedidos>());
        QCOMPARE(quiet.take(), QByteArray());
    }

    // Read as another type, data is said to be misread on the console rather than taken for none.
    void aMisreadIsSaid()
    {
        const ResponseState finished(Status::SUCCESS, std::nullopt, std::any(std::make_shared<ResponseFinalizarPedido>()));
        testsupport::StdoutCapture console;
        QCOMPARE(finished.reply<ResponseKorvelKdsPedidos>(), std::shared_ptr<ResponseKorvelKdsPedidos>());
        // A Failure published without its const is still a misread, not a missing failure.
        const ResponseState error(Status::ERROR, std::nullopt, std::any(std::make_shared<ExceptionError>()));
        QCOMPARE(error.failure(), std::shared_ptr<const Failure>());
        const QString said = QString::fromUtf8(console.take());
        QCOMPARE(said.count(QStringLiteral("ResponseState: data of type")), 2);
    }
};

KDS_TEST_MAIN(TestResponseState)
} // namespace test_response_state
#include "test_response_state.moc"
