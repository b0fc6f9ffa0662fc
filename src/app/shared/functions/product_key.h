#pragma once

#include "app/modules/home/domain/entities/dados_produto.h"
#include "app/shared/functions/modos_preparo.h"

#include <QString>

// Which product a line or a scoreboard row is, as the scoreboard tells them apart: the product
// (its id, or its description when it has none) with its preparation notes, so "X-Burger / SEM
// CEBOLA" and a plain "X-Burger" are two products.
[[nodiscard]] inline QString productKey(const DadosProduto& produto)
{
    const QString product = produto.produtoId ? QStringLiteral("#") + produto.produtoId->toText()
                                              : QStringLiteral("=") + produto.descricao.value_or(QString());
    return product + QLatin1Char('\n') + joinModosPreparo(produto, u"; ").value_or(QString());
}
