// The reply to an item-status change.
#include "fuzz_support.h"

#include "app/modules/home/infra/models/response_alterar_status.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The decoded record is dropped because the check is the round trip itself, which aborts when
    // the two texts differ.
    if (const auto object = fuzzsupport::replyObject(data, size))
        (void)fuzzsupport::decodeAndRoundTrip<ResponseAlterarStatus>(*object);
    return 0;
}
