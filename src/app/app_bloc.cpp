/*
 * Publishes whole configuration records; the first panel starts with a default record, the other
 * two streams start empty.
 */
#include "app/app_bloc.h"

AppBloc::AppBloc() : _painelPedidos1(PainelPedidos{}) {}

void AppBloc::changePainelPedidos1(PainelPedidos value)
{
    _painelPedidos1.add(std::move(value));
}

void AppBloc::changePainelPedidos2(PainelPedidos value)
{
    _painelPedidos2.add(std::move(value));
}

void AppBloc::changePlacar(Placar value)
{
    _placar.add(std::move(value));
}
