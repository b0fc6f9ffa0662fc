#include "app/modules/configuracoes/infra/models/response_relatorio_configuracoes.h"

#include "app/shared/json/json_object_reader.h"
#include "app/shared/json/json_object_writer.h"

ResponseRelatorioConfiguracoes ResponseRelatorioConfiguracoes::fromJson(const nlohmann::json& json)
{
    const JsonObjectReader in(json);
    ResponseRelatorioConfiguracoes r;
    r.codigoRetorno = in.integer("CodigoRetorno");
    r.mensagem = in.text("Mensagem");
    r.conteudoConfiguracao = in.text("ConteudoConfiguracao");
    return r;
}

nlohmann::ordered_json ResponseRelatorioConfiguracoes::toJson() const
{
    JsonObjectWriter out;
    out.integer("CodigoRetorno", codigoRetorno);
    out.text("Mensagem", mensagem);
    out.text("ConteudoConfiguracao", conteudoConfiguracao);
    return out.take();
}
