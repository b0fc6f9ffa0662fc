#include "app/modules/home/infra/models/response_korvel_kds_pedidos.h"

#include "app/shared/json/json_object_reader.h"
#include "app/shared/json/json_object_writer.h"

ResponseKorvelKdsPedidos::Resumo ResponseKorvelKdsPedidos::Resumo::fromJson(const nlohmann::json& json)
{
    const JsonObjectReader in(json);
    Resumo r;
    r.qtdPedidos = in.number("QtdPedidos");
    r.ultimaAlteracaoDados = in.number("UltimaAlteracaoDados");
    return r;
}

nlohmann::ordered_json ResponseKorvelKdsPedidos::Resumo::toJson() const
{
    JsonObjectWriter out;
    out.number("QtdPedidos", qtdPedidos);
    out.number("UltimaAlteracaoDados", ultimaAlteracaoDados);
    return out.take();
}

ResponseKorvelKdsPedidos ResponseKorvelKdsPedidos::fromJson(const nlohmann::json& json)
{
    const JsonObjectReader in(json);
    ResponseKorvelKdsPedidos r;
    r.codigoRetorno = in.number("CodigoRetorno");
    r.mensagem = in.text("Mensagem");
    r.resumo = in.object<Resumo>("Resumo");
    r.pedidos = in.list<Pedidos>("Pedidos");
    r.produtosPlacar = in.list<ProdutosPlacar>("ProdutosPlacar");
    return r;
}

nlohmann::ordered_json ResponseKorvelKdsPedidos::toJson() const
{
    JsonObjectWriter out;
    out.number("CodigoRetorno", codigoRetorno);
    out.text("Mensagem", mensagem);
    out.object("Resumo", resumo, false);
    out.list("Pedidos", pedidos);
    out.list("ProdutosPlacar", produtosPlacar);
    return out.take();
}
