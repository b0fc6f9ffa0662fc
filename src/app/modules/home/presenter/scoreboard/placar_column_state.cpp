/*
 * Turns the latest scoreboard list into display rows and hands them to the model, all at once or
 * in steps. A new list or a switch of the warnings rebuilds every row through describeRows(),
 * while showRows() alone decides how many of them the model gets. Colours and sizes follow the
 * configuration on a separate path and leave the rows alone.
 */
#include "app/modules/home/presenter/scoreboard/placar_column_state.h"

#include "app/app_bloc.h"
#include "app/shared/marks/warning_marks.h"
#include "framework/modular.h"

#include <algorithm>
#include <cstddef>
#include <vector>

PlacarColumnState::PlacarColumnState(QObject* parent)
    : QObject(parent), _appBloc(Modular::get<AppBloc>()), _aparencia(placarAparencia(_appBloc.placar()))
{
    // The published value is not used: applyPlacar() reads the configuration back from the bloc,
    // the same way the initial look is made.
    _placarSubscription = _appBloc.placarStream().listen([this](const Placar&) { applyPlacar(); });
    _marks = WarningMarks::ofRun();
    if (_marks)
        connect(_marks, &WarningMarks::enabledChanged, this, [this] { describeRows(); });
}

void PlacarColumnState::applyPlacar()
{
    const PlacarAparencia aparencia = placarAparencia(_appBloc.placar());
    if (aparencia == _aparencia)
        return;
    _aparencia = aparencia;
    emit aparenciaChanged();
}

void PlacarColumnState::setProdutosPlacar(const QVariant& produtos)
{
    _produtosPlacar = produtos;
    describeRows();
    emit produtosPlacarChanged();
}

void PlacarColumnState::describeRows()
{
    std::vector<PlacarLinha> linhas;
    // The cast below is valid only for exactly this type; any other value leaves the rows empty.
    if (_produtosPlacar.metaType() == QMetaType::fromType<ProdutosPlacarLista>()) {
        const auto& lista = static_cast<const ProdutosPlacarLista*>(_produtosPlacar.constData())->produtos;
        linhas.reserve(lista.size());
        for (const ProdutosPlacar& produto : lista) {
            PlacarLinha linha = placarLinha(produto);
            if (_marks) {
                const warning_marks::Hits hits
                    = warning_marks::hitsOfLine(produto, [this](const QString& text) { return _marks->hits(text); });
                linha.alergia = hits.allergies.join(QStringLiteral(", "));
                linha.sem = hits.without.join(QStringLiteral(", "));
            }
            linhas.push_back(std::move(linha));
        }
    }
    _linhas = std::move(linhas);
    showRows();
}

void PlacarColumnState::setRowStep(int step)
{
    step = std::max(0, step);
    if (step == _rowStep)
        return;
    _rowStep = step;
    emit rowStepChanged();
    // Rows held back come in at once when stepping is turned off. Another step size waits for the
    // next showRows().
    if (_rowStep == 0)
        showRows();
}

void PlacarColumnState::showMoreRows()
{
    if (_rowsPending)
        showRows();
}

// The rows already shown follow the latest list at once (updated in place, or gone with a shorter
// list); at most `rowStep` rows are added.
void PlacarColumnState::showRows()
{
    std::size_t count = _linhas.size();
    // With 10 rows in the list, 4 in the model and a step of 3, the model gets 7 and rows stay
    // pending. A list cut to 2 rows gives 2.
    if (_rowStep > 0)
        count = std::min(count, static_cast<std::size_t>(_model.count()) + static_cast<std::size_t>(_rowStep));
    _model.update(std::vector<PlacarLinha>(_linhas.begin(), _linhas.begin() + static_cast<std::ptrdiff_t>(count)));
    const bool pending = count < _linhas.size();
    if (pending != _rowsPending) {
        _rowsPending = pending;
        emit rowsPendingChanged();
    }
}
