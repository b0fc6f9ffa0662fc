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

void AppBloc::changeDisplayConfiguration(DisplayConfiguration configuration)
{
    changePainelPedidos1(std::move(configuration.painelPedidos1));
    changePainelPedidos2(std::move(configuration.painelPedidos2));
    changePlacar(std::move(configuration.placar));
}
