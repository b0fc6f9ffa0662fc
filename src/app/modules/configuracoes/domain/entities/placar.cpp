/*
 * Decodes the scoreboard's settings through one table of keys, members and fallbacks.
 */
#include "app/modules/configuracoes/domain/entities/placar.h"

#include "app/modules/configuracoes/domain/entities/display_defaults.h"
#include "app/shared/json/json_fields.h"

namespace {
using jsonfields::anyNumber;
using jsonfields::field;
namespace d = display_defaults;

// Only the font sizes have fallbacks (18, 16 and 14). A missing "UsarPlacar" stays absent, so
// mostrado() is false and the scoreboard must be switched on explicitly with "S".
constexpr auto kPlacarFields = std::tuple {
    field("CorCabecalho", &Placar::corCabecalho),
    field("CorFundo", &Placar::corFundo),
    field("UsarPlacar", &Placar::usarPlacar),
    anyNumber("TamFonteDescricao", &Placar::tamFonteDescricao, d::kPlacarTamFonteDescricao),
    anyNumber("TamFonteQtd", &Placar::tamFonteQtd, d::kPlacarTamFonteQtd),
    anyNumber("TamFonteObservacao", &Placar::tamFonteObservacao, d::kPlacarTamFonteObservacao),
};
} // namespace

Placar Placar::fromJson(const nlohmann::json& json)
{
    return jsonfields::decode<Placar>(json, kPlacarFields);
}
