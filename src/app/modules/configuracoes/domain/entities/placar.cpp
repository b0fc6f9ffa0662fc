#include "app/modules/configuracoes/domain/entities/placar.h"

#include "app/shared/json/json_object_reader.h"

namespace {
double numberOr(const JsonObjectReader& in, const char* key, double fallback)
{
    const auto n = in.number(key);
    return n ? n->toDouble() : fallback;
}
} // namespace

Placar Placar::fromJson(const nlohmann::json& json)
{
    const JsonObjectReader in(json);
    Placar p;
    p.corCabecalho = in.text("CorCabecalho");
    p.corFundo = in.text("CorFundo");
    p.usarPlacar = in.text("UsarPlacar");
    p.tamFonteDescricao = numberOr(in, "TamFonteDescricao", 18);
    p.tamFonteQtd = numberOr(in, "TamFonteQtd", 16);
    p.tamFonteObservacao = numberOr(in, "TamFonteObservacao", 14);
    return p;
}
