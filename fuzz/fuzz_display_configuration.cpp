// The display configuration text, as the settings store keeps it and the loading screen reads it,
// and the colours and sizes the display then takes from it.
#include "fuzz_support.h"

#include "app/modules/configuracoes/domain/entities/display_configuration.h"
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
            const QRgb background = configColorOr(painel.*(corFundoKey(origem, stage).field));
            (void)discoverTextColorByBgColor(background);
        }
    }
    (void)cardHeight(1080, painel.qtdLinhasPanelPedidos);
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
    const Placar& placar = configuracao->placar;
    if (!placar.tamFonteDescricao || !placar.tamFonteQtd || !placar.tamFonteObservacao)
        fuzzsupport::broken("a decoded scoreboard lacks a defaulted field", {});
    (void)discoverTextColorByBgColor(configColorOr(placar.corCabecalho));
    (void)discoverTextColorByBgColor(configColorOr(placar.corFundo));
    return 0;
}
