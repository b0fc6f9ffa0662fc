#include "app/modules/configuracoes/infra/models/response_verificar_atualizacao.h"

#include "app/shared/json/json_object_reader.h"
#include "app/shared/json/json_object_writer.h"

Mensagem Mensagem::fromJson(const nlohmann::json& json)
{
    const JsonObjectReader in(json);
    Mensagem m;
    const auto codigo = in.integer("CodigoRetorno");
    if (!codigo)
        throw JsonDecodeError("\"CodigoRetorno\": required");
    m.codigoRetorno = *codigo;
    m.mensagem = in.text("Mensagem");
    m.sessaoGuidId = in.text("SessaoGuidId");
    m.precisaAtualizarVersao = in.integer("PrecisaAtualizarVersao");
    m.atualizarParaVersao = in.text("AtualizarParaVersao");
    m.possuiAplicativoPai = in.integer("PossuiAplicativoPai");
    m.prioridadeAtualizacaoVersao = in.integer("PrioridadeAtualizacaoVersao");
    m.nomeArquivoDownloadAtualizacao = in.text("NomeArquivoDownloadAtualizacao");
    return m;
}

nlohmann::ordered_json Mensagem::toJson() const
{
    JsonObjectWriter out;
    out.integer("CodigoRetorno", codigoRetorno);
    out.text("Mensagem", mensagem);
    out.text("SessaoGuidId", sessaoGuidId);
    out.integer("PrecisaAtualizarVersao", precisaAtualizarVersao);
    out.text("AtualizarParaVersao", atualizarParaVersao);
    out.integer("PossuiAplicativoPai", possuiAplicativoPai);
    out.integer("PrioridadeAtualizacaoVersao", prioridadeAtualizacaoVersao);
    out.text("NomeArquivoDownloadAtualizacao", nomeArquivoDownloadAtualizacao);
    return out.take();
}

ResponseVerificarAtualizacao ResponseVerificarAtualizacao::fromJson(const nlohmann::json& json)
{
    const JsonObjectReader in(json);
    ResponseVerificarAtualizacao r;
    r.mensagem = in.list<Mensagem>("Mensagem");
    return r;
}

nlohmann::ordered_json ResponseVerificarAtualizacao::toJson() const
{
    JsonObjectWriter out;
    out.list("Mensagem", mensagem);
    return out.take();
}
