#include "app/modules/home/domain/entities/pedidos.h"

#include "app/shared/json/json_object_reader.h"
#include "app/shared/json/json_object_writer.h"

Pedidos Pedidos::fromJson(const nlohmann::json& json)
{
    const JsonObjectReader in(json);
    Pedidos p;
    p.pedidoId = in.number("PedidoId");
    p.kdsPedidoId = in.number("KDSPedidoId");
    p.vendaId = in.number("VendaId");
    p.origem = in.text("Origem");
    p.identificacao = in.text("Identificacao");
    p.subIdentificacao = in.text("SubIdentificacao");
    p.senhaPainel = in.number("SenhaPainel");
    p.local = in.number("Local");
    p.sequencia = in.number("Sequencia");
    p.qtdItensPedido = in.number("QtdItensPedido");
    p.itensPedido = in.list<ItensPedido>("ItensPedido");
    return p;
}

nlohmann::ordered_json Pedidos::toJson() const
{
    JsonObjectWriter out;
    out.number("PedidoId", pedidoId);
    out.number("KDSPedidoId", kdsPedidoId);
    out.number("VendaId", vendaId);
    out.text("Origem", origem);
    out.text("Identificacao", identificacao);
    out.text("SubIdentificacao", subIdentificacao);
    out.number("SenhaPainel", senhaPainel);
    out.number("Local", local);
    out.number("Sequencia", sequencia);
    out.number("QtdItensPedido", qtdItensPedido);
    out.list("ItensPedido", itensPedido);
    return out.take();
}
