// The reply to a request for a named display configuration: the envelope, then (as the settings
// repository does on a return code of 1) the configuration text it carries.
#include "fuzz_support.h"

#include "app/modules/configuracoes/domain/entities/display_configuration.h"
#include "app/modules/configuracoes/infra/models/response_relatorio_configuracoes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto object = fuzzsupport::replyObject(data, size);
    if (!object)
        return 0;
    // The data source writes every reply to the console as JSON text.
    (void)object->dump();
    const auto reply = fuzzsupport::decodeAndRoundTrip<ResponseRelatorioConfiguracoes>(*object);
    if (!reply || reply->codigoRetorno != 1 || !reply->conteudoConfiguracao)
        return 0;
    try {
        (void)decodeDisplayConfiguration(*reply->conteudoConfiguracao);
    } catch (const JsonDecodeError&) {
    }
    return 0;
}
