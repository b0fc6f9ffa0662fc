/*
 * Maps the update service's reply to records and back, with one table for the outer object and one
 * for each answer in its list. Each table serves both fromJson() and toJson(), so the two
 * directions share the same keys.
 */
#include "app/modules/configuracoes/infra/models/response_verificar_atualizacao.h"

#include "app/shared/json/json_fields.h"

namespace {
using jsonfields::field;

// codigoRetorno is a plain integer with no absent state, so its key is required; otherwise a
// missing code would look like a real 0.
constexpr auto kMensagemFields = std::tuple {
    jsonfields::required("CodigoRetorno", &Mensagem::codigoRetorno),
    field("Mensagem", &Mensagem::mensagem),
    field("SessaoGuidId", &Mensagem::sessaoGuidId),
    field("PrecisaAtualizarVersao", &Mensagem::precisaAtualizarVersao),
    field("AtualizarParaVersao", &Mensagem::atualizarParaVersao),
    field("PossuiAplicativoPai", &Mensagem::possuiAplicativoPai),
    field("PrioridadeAtualizacaoVersao", &Mensagem::prioridadeAtualizacaoVersao),
    field("NomeArquivoDownloadAtualizacao", &Mensagem::nomeArquivoDownloadAtualizacao),
};

// The key "Mensagem" holds the list of answers here, but a text inside each answer. A missing list
// stays unset, distinct from an empty one.
constexpr auto kAtualizacaoFields = std::tuple {
    field("Mensagem", &ResponseVerificarAtualizacao::mensagem),
};
} // namespace

Mensagem Mensagem::fromJson(const nlohmann::json& json)
{
    return jsonfields::decode<Mensagem>(json, kMensagemFields);
}

nlohmann::ordered_json Mensagem::toJson() const
{
    return jsonfields::encode(*this, kMensagemFields);
}

ResponseVerificarAtualizacao ResponseVerificarAtualizacao::fromJson(const nlohmann::json& json)
{
    return jsonfields::decode<ResponseVerificarAtualizacao>(json, kAtualizacaoFields);
}

nlohmann::ordered_json ResponseVerificarAtualizacao::toJson() const
{
    return jsonfields::encode(*this, kAtualizacaoFields);
}
