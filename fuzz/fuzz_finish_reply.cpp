// The reply to finishing an order.
#include "fuzz_support.h"

#include "app/modules/home/infra/models/response_finalizar_pedido.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Bytes that replyObject refuses are an ordinary case, so the target still returns 0; a
    // changed round trip aborts.
    if (const auto object = fuzzsupport::replyObject(data, size))
        (void)fuzzsupport::decodeAndRoundTrip<ResponseFinalizarPedido>(*object);
    return 0;
}
