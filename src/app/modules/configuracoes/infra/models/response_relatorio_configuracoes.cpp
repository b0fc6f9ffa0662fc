/*
 * Reads and writes the configuration reply through one table, so a key added there serves both
 * directions.
 */
#include "app/modules/configuracoes/infra/models/response_relatorio_configuracoes.h"

#include "app/shared/json/json_fields.h"

namespace {
using jsonfields::field;

// No row has a fallback: a missing "CodigoRetorno" stays absent, which the repository's comparison
// with 1 treats as a refusal.
constexpr auto kRelatorioFields = std::tuple {
    field("CodigoRetorno", &ResponseRelatorioConfiguracoes::codigoRetorno),
    field("Mensagem", &ResponseRelatorioConfiguracoes::mensagem),
    field("ConteudoConfiguracao", &ResponseRelatorioConfiguracoes::conteudoConfiguracao),
};
} // namespace

ResponseRelatorioConfiguracoes ResponseRelatorioConfiguracoes::fromJson(const nlohmann::json& json)
{
    return jsonfields::decode<ResponseRelatorioConfiguracoes>(json, kRelatorioFields);
}

nlohmann::ordered_json ResponseRelatorioConfiguracoes::toJson() const
{
    return jsonfields::encode(*this, kRelatorioFields);
}
