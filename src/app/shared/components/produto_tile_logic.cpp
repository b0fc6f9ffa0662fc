/*
 * Works out what one order item's tile shows and which status a tap asks for, purely from the item
 * and the panel configuration, keeping no state between calls.
 */
#include "app/shared/components/produto_tile_logic.h"

#include "app/shared/functions/fraction_converter.h"
#include "app/shared/functions/modos_preparo.h"

#include <QCoreApplication>

std::optional<QString> notasDoProduto(const DadosItemPedido& produto)
{
    return joinModosPreparo(produto, u"\n");
}

ProdutoLinha describeProduto(const DadosItemPedido& produto, bool principal, const PainelPedidos& painel)
{
    ProdutoLinha linha;
    linha.qtdText = produto.qtd ? fraction(*produto.qtd) + QStringLiteral("x - ") : QString();
    const bool qtdUm = produto.qtd && *produto.qtd == Number(1);
    // Only a further line of quantity exactly 1 can hide its quantity, and only while the panel
    // setting is off. A missing quantity leaves qtdUm false, so the line counts as visible with an
    // empty text.
    linha.qtdVisible = principal || !qtdUm || painel.qtdUmProdutoNovo();

    const bool cancelado = isFlagSet(produto.cancelado);
    const bool alterado = isFlagSet(produto.dadosAlterados);
    // Cancelled is tested before changed, here and for the colour below, so a line with both flags
    // reads "Cancelado: " in red.
    const QString prefix = cancelado ? QCoreApplication::translate("ProdutoTile", "Cancelado: ")
        : alterado                   ? QCoreApplication::translate("ProdutoTile", "Alterado: ")
                                     : QString();
    linha.descricaoText = prefix + produto.descricao.value_or(QString());
    linha.color = cancelado ? kCanceladoColor : alterado ? kAlteradoColor : kDefaultLineColor;
    linha.bold = principal;

    switch (itemStatusOf(produto.status)) {
    case ItemStatus::EmPreparo:
        linha.decoration = StatusDecoration::Underline;
        break;
    case ItemStatus::Pronto:
        linha.decoration = StatusDecoration::StrikeOut;
        break;
    case ItemStatus::Aguardando:
        break;
    }
    linha.notas = notasDoProduto(produto);
    return linha;
}

Argb tileBackground(int index)
{
    return index % 2 != 0 ? kOddTileColor : kEvenTileColor;
}

ItemStatus statusAfterTap(const std::optional<Number>& status, const PainelPedidos& painel)
{
    return nextItemStatus(itemStatusOf(status), painel.comPreparo());
}
