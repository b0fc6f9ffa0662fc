/*
 * Parses the configuration text once and hands each of its three sections to the record that
 * decodes it. An error thrown in one section ends the whole decoding, so a half-filled
 * configuration is never returned.
 */
#include "app/modules/configuracoes/domain/entities/display_configuration.h"

#include "app/shared/json/json_decode_error.h"
#include "app/shared/json/json_text.h"

namespace {
// A null section is refused like a missing one. The result refers into document, which must
// outlive it.
const nlohmann::json& member(const nlohmann::json& document, const char* key)
{
    const auto it = document.find(key);
    if (it == document.end() || !it->is_object())
        throw JsonDecodeError(std::string("\"") + key + "\": expected an object");
    return *it;
}
} // namespace

DisplayConfiguration decodeDisplayConfiguration(const QString& text)
{
    const nlohmann::json document = jsontext::parse(text.toStdString());
    if (!document.is_object())
        throw JsonDecodeError("expected a JSON object");
    return DisplayConfiguration {
        PainelPedidos::fromJson(member(document, "PanelPedidos1")),
        PainelPedidos::fromJson(member(document, "PanelPedidos2")),
        Placar::fromJson(member(document, "Placar")),
    };
}
