/*
 * Feeds the scoreboard column from two sides: the list written to produtosPlacar becomes model
 * rows, and the app-wide configuration becomes colours and sizes. Each side has its own change
 * signal.
 */
#include "app/modules/home/presenter/placar_column_state.h"

#include "app/app_bloc.h"
#include "framework/modular.h"

#include <vector>

PlacarColumnState::PlacarColumnState(QObject* parent)
    : QObject(parent), _appBloc(Modular::get<AppBloc>()), _aparencia(placarAparencia(_appBloc.placar()))
{
    _placarSubscription = _appBloc.placarStream().listen([this](const Placar&) { applyPlacar(); });
}

void PlacarColumnState::applyPlacar()
{
    const PlacarAparencia aparencia = placarAparencia(_appBloc.placar());
    // A republished configuration that gives the same look emits nothing, so bindings are not run
    // again.
    if (aparencia == _aparencia)
        return;
    _aparencia = aparencia;
    emit aparenciaChanged();
}

void PlacarColumnState::setProdutosPlacar(const QVariant& produtos)
{
    _produtosPlacar = produtos;
    std::vector<PlacarLinha> linhas;
    if (_produtosPlacar.metaType() == QMetaType::fromType<ProdutosPlacarLista>()) {
        // The cast holds only because the exact meta type was checked just above.
        const auto& lista = static_cast<const ProdutosPlacarLista*>(_produtosPlacar.constData())->produtos;
        linhas.reserve(lista.size());
        for (const ProdutosPlacar& produto : lista)
            linhas.push_back(placarLinha(produto));
    }
    _model.update(std::move(linhas));
    emit produtosPlacarChanged();
}
