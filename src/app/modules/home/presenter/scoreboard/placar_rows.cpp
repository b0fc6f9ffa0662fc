/*
 * Works out what the scoreboard draws: a product becomes a row of ready texts, and the
 * configuration, if there is one, becomes colours and font sizes.
 */
#include "app/modules/home/presenter/scoreboard/placar_rows.h"

#include "app/shared/functions/config_color.h"
#include "app/shared/functions/discover_background_color.h"
#include "app/shared/functions/fraction_converter.h"
#include "app/shared/functions/modos_preparo.h"

PlacarLinha placarLinha(const ProdutosPlacar& produto)
{
    // The values go by position. The last two, the warnings, stay empty here and are filled in by
    // PlacarColumnState.
    return PlacarLinha {
        produto.descricao.value_or(QString()),
        joinModosPreparo(produto, u"; "),
        produto.qtd ? fraction(*produto.qtd) : QString(),
        QString(),
        QString(),
    };
}

PlacarAparencia placarAparencia(const Placar* placar)
{
    PlacarAparencia aparencia;
    aparencia.corFundo = configColorOr(placar ? placar->corFundo : std::nullopt);
    aparencia.corCabecalho = configColorOr(placar ? placar->corCabecalho : std::nullopt);
    // The text colours are derived from the backgrounds, so those must be set first.
    aparencia.corTextoCabecalho = discoverTextColorByBgColor(aparencia.corCabecalho);
    aparencia.corTextoLinhas = discoverTextColorByBgColor(aparencia.corFundo);
    // Without a configuration the struct's own sizes stay; one that lacks a size gets that size's
    // default.
    if (placar) {
        aparencia.tamFonteDescricao = placar->tamFonteDescricao.value_or(display_defaults::kPlacarTamFonteDescricao);
        aparencia.tamFonteQtd = placar->tamFonteQtd.value_or(display_defaults::kPlacarTamFonteQtd);
        aparencia.tamFonteObservacao = placar->tamFonteObservacao.value_or(display_defaults::kPlacarTamFonteObservacao);
    }
    return aparencia;
}
