#pragma once

#include "app/modules/home/domain/usecases/korvel_kds_pedidos.h"
#include "app/modules/home/infra/models/response_korvel_kds_pedidos.h"

#include <QByteArray>
#include <QList>
#include <QTcpSocket>

#include <memory>
#include <vector>

// The orders a station's poll answers with, set by the test; or a failure.
class ScriptedPedidos final : public KorvelKdsPedidos {
public:
    struct Order {
        int senha;
        std::vector<int> lines;
    };
    void answer(const std::vector<Order>& orders);
    QCoro::Task<PedidosResult> call(std::int64_t) override;
    int calls = 0;

private:
    ResponseKorvelKdsPedidos _reply;
};

// One request written as it is on a connection of its own; the reply's status and headers.
struct RawReply {
    int status = 0;
    QByteArray head;
    QByteArray body;
    bool closed = false;
};
[[nodiscard]] RawReply rawRequest(quint16 port, const QByteArray& request, int timeoutMs = 5000);
