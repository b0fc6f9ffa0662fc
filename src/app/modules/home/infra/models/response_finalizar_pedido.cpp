#include "app/modules/home/infra/models/response_finalizar_pedido.h"

#include "app/shared/json/json_object_reader.h"
#include "app/shared/json/json_object_writer.h"

ResponseFinalizarPedido::Resumo ResponseFinalizarPedido::Resumo::fromJson(const nlohmann::json& json)
{
    const JsonObjectReader in(json);
    Resumo r;
    r.ultimaAlteracaoDados = in.real("UltimaAlteracaoDados");
    return r;
}

nlohmann::ordered_json ResponseFinalizarPedido::Resumo::toJson() const
{
    JsonObjectWriter out;
    out.real("UltimaAlteracaoDados", ultimaAlteracaoDados);
    return out.take();
}

ResponseFinalizarPedido ResponseFinalizarPedido::fromJson(const nlohmann::json& json)
{
    const JsonObjectReader in(json);
    ResponseFinalizarPedido r;
    r.codigoRetorno = in.integer("CodigoRetorno");
    r.mensagem = in.text("Mensagem");
    r.resumo = in.object<Resumo>("Resumo");
    return r;
}

nlohmann::ordered_json ResponseFinalizarPedido::toJson() const
{
    JsonObjectWriter out;
    out.integer("CodigoRetorno", codigoRetorno);
    out.text("Mensagem", mensagem);
    out.object("Resumo", resumo, true);
    return out.take();
}
