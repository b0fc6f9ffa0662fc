// The update service's reply.
#include "fuzz_support.h"

#include "app/modules/configuracoes/infra/models/response_verificar_atualizacao.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto object = fuzzsupport::replyObject(data, size);
    if (!object)
        return 0;
    // The data source writes every reply to the console as JSON text.
    (void)object->dump();
    (void)fuzzsupport::decodeAndRoundTrip<ResponseVerificarAtualizacao>(*object);
    return 0;
}
