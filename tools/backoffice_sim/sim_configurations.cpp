/*
 * Builds the display configurations the simulator can publish, as JSON text. Each named
 * configuration has a function that assembles its document, most of them through fullPanel(),
 * scoreboard() and addColours(), and the published table ties names to functions.
 * configurationNames() lists that table and configurationText() searches it, building the document
 * anew on each call. The JSON type is the ordered one, so keys appear in the text in the order in
 * which the code assigns them.
 */
#include "sim_configurations.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <array>
#include <cstdlib>

namespace sim {
namespace {

using Json = nlohmann::ordered_json;

// Header colours of one kind of order: within time, attention, late.
struct Stages final {
    // Colours are six hex digits, red first, without a leading "#".
    const char* normal;
    const char* atencao;
    const char* atraso;
};

struct Palette final {
    Stages mesa;
    Stages atId;
    Stages entrega;
    Stages checkOut;
};

// Black or white, whichever reads better on the colour (the display picks its texts the same way).
std::string textColourOn(const std::string& rrggbb)
{
    const unsigned long rgb = std::strtoul(rrggbb.c_str(), nullptr, 16);
    // Weighted brightness from 0 to 1, green counting most. "FFB300" gives (0.299 * 255 + 0.587 *
    // 179) / 255, about 0.71, so black text; "43A047" gives about 0.48, so white.
    const double luminance =
        (0.299 * ((rgb >> 16) & 0xFF) + 0.587 * ((rgb >> 8) & 0xFF) + 0.114 * (rgb & 0xFF)) / 255.0;
    return luminance > 0.5 ? "000000" : "FFFFFF";
}

// Writes 24 keys: four kinds by three stages, first as backgrounds and then as the font colours
// computed from them. The key is prefix, kind and stage suffix, with no suffix for the normal
// stage, as in "CorFundoInformacoesPedidoMesaAtencao".
void addColours(Json& panel, const Palette& palette)
{
    const std::array<std::pair<const char*, const Stages*>, 4> kinds{{
        {"Mesa", &palette.mesa},
        {"AtId", &palette.atId},
        {"Entrega", &palette.entrega},
        {"CheckOut", &palette.checkOut},
    }};
    for (const auto& [kind, stages] : kinds) {
        const std::string base = std::string("CorFundoInformacoesPedido") + kind;
        panel[base] = stages->normal;
        panel[base + "Atencao"] = stages->atencao;
        panel[base + "Atraso"] = stages->atraso;
    }
    for (const auto& [kind, stages] : kinds) {
        const std::string base = std::string("CorFonteInformacoesPedido") + kind;
        panel[base] = textColourOn(stages->normal);
        panel[base + "Atencao"] = textColourOn(stages->atencao);
        panel[base + "Atraso"] = textColourOn(stages->atraso);
    }
}

// Filled by position below, so the field order matters: {5, 20, 4, 2, 4.5, 8, ...} is a refresh of
// 5 seconds, a delay of 20 minutes, 4 columns, 2 rows, spacing 4.5 and margin 8. Swapping two
// numbers of the same type would compile unnoticed.
struct PanelLook final {
    int refreshSeconds;
    int delayMinutes;
    int columns;
    int rows;
    double lineSpacing;
    double margin;
    double descriptionFont;
    double notesFont;
    double quantityFont;
    double headerFont;
    const char* withPreparation;
    const char* newOrderSound;
    const char* showQuantityOne;
    int attentionMinutes;
};

// The single margin goes to all four sides. Sizes held as double are written with a decimal point,
// so a margin of 8 appears as 8.0. The switches are the texts "S" and "N", not JSON booleans.
Json fullPanel(const PanelLook& look, const Palette& palette)
{
    Json panel;
    panel["TempoEntreAtualizacoes"] = look.refreshSeconds;
    panel["TempoAtraso"] = look.delayMinutes;
    panel["QtdColunasPanelPedidos"] = look.columns;
    panel["QtdLinhasPanelPedidos"] = look.rows;
    panel["EspacamentoEntreLinhasItensPedido"] = look.lineSpacing;
    panel["MargemEsquerdaPedido"] = look.margin;
    panel["MargemDireitaPedido"] = look.margin;
    panel["MargemSuperiorPedido"] = look.margin;
    panel["MargemInferiorPedido"] = look.margin;
    panel["TamFonteProdutoDescricao"] = look.descriptionFont;
    panel["TamFonteObservacao"] = look.notesFont;
    panel["TamFonteQtdProduto"] = look.quantityFont;
    panel["TamFonteCabecalhoCard"] = look.headerFont;
    panel["UsarComPreparo"] = look.withPreparation;
    panel["UsarSomNovoPedido"] = look.newOrderSound;
    addColours(panel, palette);
    panel["ExibirQtdUmProdutoNovo"] = look.showQuantityOne;
    panel["TempoPreparoAtencao"] = look.attentionMinutes;
    return panel;
}

Json scoreboard(const char* header, const char* background, const char* enabled, double description,
                double quantity, double notes)
{
    Json placar;
    placar["CorCabecalho"] = header;
    placar["CorFundo"] = background;
    placar["UsarPlacar"] = enabled;
    placar["TamFonteDescricao"] = description;
    placar["TamFonteQtd"] = quantity;
    placar["TamFonteObservacao"] = notes;
    return placar;
}

// Rows follow Palette (mesa, atId, entrega, checkOut) and columns follow Stages (normal, atencao,
// atraso).
const Palette material{
    {"43A047", "FFB300", "E53935"},
    {"1E88E5", "FB8C00", "C62828"},
    {"8E24AA", "FDD835", "B71C1C"},
    {"546E7A", "FFA000", "D32F2F"},
};

const Palette strong{
    {"1B5E20", "F9A825", "B71C1C"},
    {"0D47A1", "EF6C00", "880E4F"},
    {"4A148C", "FFEB3B", "BF360C"},
    {"263238", "FFCA28", "C62828"},
};

// The two panels differ in columns (4 and 3) and line spacing (4.5 and 4), so a display that mixes
// them up shows it.
Json teste()
{
    Json document;
    document["PanelPedidos1"] =
        fullPanel({5, 20, 4, 2, 4.5, 8, 18, 14, 18, 18, "S", "S", "N", 10}, material);
    document["PanelPedidos2"] =
        fullPanel({5, 20, 3, 2, 4, 8, 18, 14, 18, 18, "S", "S", "N", 10}, material);
    document["Placar"] = scoreboard("263238", "ECEFF1", "S", 18, 16, 14);
    return document;
}

// The only configuration with the strong palette, and the only one whose scoreboard is switched
// off with "N".
Json cozinha()
{
    Json document;
    document["PanelPedidos1"] =
        fullPanel({3, 25, 3, 2, 6, 12, 22, 16, 22, 20, "S", "S", "S", 8}, strong);
    document["PanelPedidos2"] =
        fullPanel({3, 25, 3, 2, 6, 12, 22, 16, 22, 20, "S", "S", "S", 8}, strong);
    document["Placar"] = scoreboard("37474F", "FAFAFA", "N", 18, 16, 14);
    return document;
}

// A station at its busiest: a grid of five columns and three rows beside the scoreboard, large
// fonts. The pictures and the layout tests use it to crowd the screen.
Json movimento()
{
    Json document;
    document["PanelPedidos1"] =
        fullPanel({5, 20, 5, 3, 4, 6, 20, 16, 20, 20, "S", "S", "S", 10}, material);
    document["PanelPedidos2"] =
        fullPanel({5, 20, 5, 3, 4, 6, 20, 16, 20, 20, "S", "S", "S", 10}, material);
    document["Placar"] = scoreboard("263238", "ECEFF1", "S", 20, 18, 16);
    return document;
}

// A lean configuration that leaves most sizes to the display's defaults.
Json bar()
{
    Json panel;
    panel["QtdColunasPanelPedidos"] = 5;
    panel["QtdLinhasPanelPedidos"] = 3;
    panel["TempoAtraso"] = 10;
    // An integer here, so it is written as 2, where fullPanel() would write 2.0; a reader has to
    // accept both forms.
    panel["EspacamentoEntreLinhasItensPedido"] = 2;
    panel["MargemEsquerdaPedido"] = 4;
    panel["MargemDireitaPedido"] = 4;
    panel["MargemSuperiorPedido"] = 4;
    panel["MargemInferiorPedido"] = 4;
    panel["UsarComPreparo"] = "N";
    // Writes the key with a JSON null, which is a different case for a reader than a missing key.
    panel["UsarSomNovoPedido"] = nullptr;
    addColours(panel, material);
    Json document;
    document["PanelPedidos1"] = std::move(panel);
    // An explicit empty object gives {}; a default-constructed Json would be written as null.
    document["PanelPedidos2"] = Json::object();
    Json placar;
    placar["CorCabecalho"] = "004D40";
    placar["CorFundo"] = "E0F2F1";
    placar["UsarPlacar"] = "S";
    document["Placar"] = std::move(placar);
    return document;
}

// A record someone half-filled in the back office: published with success, but no display can read
// it (the panel is a text, the other parts are missing).
Json defeituosa()
{
    Json document;
    document["PanelPedidos1"] = "configurar depois";
    return document;
}

struct Named final {
    const char* name;
    Json (*make)();
};

// The array size must equal the number of entries: with a larger size, the spare entries would
// hold null pointers that the functions below use unchecked.
constexpr std::array<Named, 5> published{
    {{"Teste", teste}, {"Cozinha", cozinha}, {"Bar", bar}, {"Movimento", movimento}, {"Defeituosa", defeituosa}}};

} // namespace

std::vector<std::string> configurationNames()
{
    std::vector<std::string> names;
    for (const Named& named : published)
        names.emplace_back(named.name);
    return names;
}

// Ignores case, so "BAR" finds "Bar". An unknown name gives nullopt, while "Defeituosa" still
// returns valid JSON text. The text is compact, on one line, because dump() is called without an
// indent.
std::optional<std::string> configurationText(const std::string& name)
{
    const QString wanted = QString::fromStdString(name);
    for (const Named& named : published)
        if (wanted.compare(QString::fromLatin1(named.name), Qt::CaseInsensitive) == 0)
            return named.make().dump();
    return std::nullopt;
}

} // namespace sim
