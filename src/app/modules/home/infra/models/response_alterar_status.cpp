#include "app/modules/home/infra/models/response_alterar_status.h"

#include "app/shared/json/json_object_reader.h"
#include "app/shared/json/json_object_writer.h"

InfoItemPedido InfoItemPedido::fromJson(const nlohmann::json& json)
{
    const JsonObjectReader in(json);
    InfoItemPedido info;
    info.kdsItemId = in.integer("KDSItemId");
    info.status = in.integer("Status");
    return info;
}

nlohmann::ordered_json InfoItemPedido::toJson() const
{
    JsonObjectWriter out;
    out.integer("KDSItemId", kdsItemId);
    out.integer("Status", status);
    return out.take();
}

ResponseAlterarStatus::Resumo ResponseAlterarStatus::Resumo::fromJson(const nlohmann::json& json)
{
    const JsonObjectReader in(json);
    Resumo r;
    r.ultimaAlteracaoDados = in.real("UltimaAlteracaoDados");
    return r;
}

nlohmann::ordered_json ResponseAlterarStatus::Resumo::toJson() const
{
    JsonObjectWriter out;
    out.real("UltimaAlteracaoDados", ultimaAlteracaoDados);
    return out.take();
}

ResponseAlterarStatus ResponseAlterarStatus::fromJson(const nlohmann::json& json)
{
    const JsonObjectReader in(json);
    ResponseAlterarStatus r;
    r.codigoRetorno = in.integer("CodigoRetorno");
    r.mensagem = in.text("Mensagem");
    r.resumo = in.object<Resumo>("Resumo");
    r.infoItemPedido = in.object<InfoItemPedido>("InfoItemPedido");
    return r;
}

nlohmann::ordered_json ResponseAlterarStatus::toJson() const
{
    JsonObjectWriter out;
    out.integer("CodigoRetorno", codigoRetorno);
    out.text("Mensagem", mensagem);
    out.object("Resumo", resumo, true);
    out.object("InfoItemPedido", infoItemPedido, true);
    return out.take();
}
