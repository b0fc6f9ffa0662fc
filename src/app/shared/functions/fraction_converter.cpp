#include "app/shared/functions/fraction_converter.h"

QString fraction(const Number& qtd)
{
    // Exact equality on purpose: 0.3333 is not a third for the back office.
    if (qtd == Number(0.25))
        return QStringLiteral("1/4");
    if (qtd == Number(0.333))
        return QStringLiteral("1/3");
    if (qtd == Number(0.5))
        return QStringLiteral("1/2");
    return qtd.toText();
}
