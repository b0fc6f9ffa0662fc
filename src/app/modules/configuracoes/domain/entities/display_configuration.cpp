#include "app/modules/configuracoes/domain/entities/display_configuration.h"

#include "app/shared/json/json_decode_error.h"

namespace {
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
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(text.toStdString());
    } catch (const nlohmann::json::exception& e) {
        throw JsonDecodeError(e.what());
    }
    if (!document.is_object())
        throw JsonDecodeError("expected a JSON object");
    return DisplayConfiguration {
        PainelPedidos::fromJson(member(document, "PanelPedidos1")),
        PainelPedidos::fromJson(member(document, "PanelPedidos2")),
        Placar::fromJson(member(document, "Placar")),
    };
}
