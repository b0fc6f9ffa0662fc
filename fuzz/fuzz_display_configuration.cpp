// The display configuration text, as the settings store keeps it and the loading screen reads it,
// and the colours and sizes the display then takes from it.
#include "fuzz_support.h"

#include "app/modules/configuracoes/domain/entities/display_configuration.h"
#include "app/modules/home/presenter/home_rules.h"
#include "app/shared/json/number.h"
#include "app/shared/components/card_kds_logic.h"
#include "app/shared/functions/config_color.h"
#include "app/shared/functions/discover_background_color.h"

#include <QString>

#include <array>

namespace {
void checkDefaults(const PainelPedidos& painel)
{
    // Decoding fills every defaulted field; only a record made without decoding lacks them.
    if (!painel.tempoEntreAtualizacoes || !painel.tamFonteProdutoDescricao || !painel.tamFonteObservacao
        || !painel.tamFonteQtdProduto || !painel.tamFonteCabecalhoCard || !painel.usarComPreparo
        || !painel.usarSomNovoPedido || !painel.tempoPreparoAtencao)
        fuzzsupport::broken("a decoded panel lacks a defaulted field", {});
}

void drawHeaders(const PainelPedidos& painel)
{
    static const std::array<std::optional<QString>, 5> origens = {
        QStringLiteral("M"), QStringLiteral("A"), QStringLiteral("E"), QStringLiteral("C"), std::nullopt};
    for (const auto& origem : origens) {
        for (const WaitingStage stage : {WaitingStage::WithinTime, WaitingStage::Attention, WaitingStage::Late}) {
            const Argb background = configColorOr(painel.*(corFundoKey(origem, stage).field));
            (void)discoverTextColorByBgColor(background);
        }
    }
    (void)cardHeight(1080, painel.qtdLinhasPanelPedidos);
}

// What the home screen takes from the first panel: timer, grid and the attention time it sends.
void layOutHome(const PainelPedidos& painel, const QString& storedAttention)
{
    const int period = home_rules::pollIntervalMs(painel.tempoEntreAtualizacoes);
    if (period <= 0)
        fuzzsupport::broken("a polling period that is not positive", std::to_string(period));
    const int columns = home_rules::gridColumns(painel.qtdColunasPanelPedidos);
    if (columns < 1)
        fuzzsupport::broken("a grid without columns", {});
    (void)home_rules::entryDelayMs(10 * columns - 1, columns);
    const double height = cardHeight(1080, painel.qtdLinhasPanelPedidos);
    if (!(height >= 0))
        fuzzsupport::broken("a card of negative height", std::to_string(height));
    for (const auto& margin : {painel.margemEsquerdaPedido, painel.margemDireitaPedido, painel.margemSuperiorPedido,
             painel.margemInferiorPedido})
        (void)home_rules::gridMargin(margin);
    const auto configured = painel.tempoPreparoAtencao
        ? std::optional<std::int64_t>(Number(*painel.tempoPreparoAtencao).toInt())
        : std::nullopt;
    (void)home_rules::attentionTime(storedAttention, configured);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    std::optional<DisplayConfiguration> configuracao;
    try {
        configuracao = decodeDisplayConfiguration(text);
    } catch (const JsonDecodeError&) {
        return 0;
    }
    checkDefaults(configuracao->painelPedidos1);
    checkDefaults(configuracao->painelPedidos2);
    drawHeaders(configuracao->painelPedidos1);
    // The stored attention time is a text typed on the settings screen; any text will do here.
    layOutHome(configuracao->painelPedidos1, text.left(24));
    const Placar& placar = configuracao->placar;
    if (!placar.tamFonteDescricao || !placar.tamFonteQtd || !placar.tamFonteObservacao)
        fuzzsupport::broken("a decoded scoreboard lacks a defaulted field", {});
    (void)discoverTextColorByBgColor(configColorOr(placar.corCabecalho));
    (void)discoverTextColorByBgColor(configColorOr(placar.corFundo));
    return 0;
}
