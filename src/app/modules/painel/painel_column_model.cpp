/*
 * Turns a list of numbers into the cells a column shows. New numbers and a new capacity both end
 * in refresh, which builds the complete cell list with cellsFor and passes it with the present
 * rows to updateRows. The role table in _roles serves data, roleNames and that update alike.
 */
#include "app/modules/painel/painel_column_model.h"

#include <algorithm>

PainelColumnModel::PainelColumnModel(QObject* parent)
    : InPlaceListModel(parent),
      _roles {fieldRole(TextoRole, "texto", &Cell::texto), fieldRole(DestaqueRole, "destaque", &Cell::destaque),
          fieldRole(MarcadorRole, "marcador", &Cell::marcador)}
{
}

QVariant PainelColumnModel::data(const QModelIndex& index, int role) const
{
    return valueOf(_cells, _roles, index, role);
}

QHash<int, QByteArray> PainelColumnModel::roleNames() const
{
    return namesOf(_roles);
}

// Five numbers at capacity 3 give two number cells and "+3"; three numbers at capacity 3 give
// three cells and no marker. At capacity 1, two or more numbers leave the marker alone.
std::vector<PainelColumnModel::Cell> PainelColumnModel::cellsFor(const std::vector<painel::Senha>& senhas, int capacity)
{
    capacity = std::max(capacity, 1);
    const auto total = static_cast<int>(senhas.size());
    // Newest first: what does not fit are the oldest, counted by the marker in the last cell.
    const int shown = total <= capacity ? total : capacity - 1;
    std::vector<Cell> cells;
    cells.reserve(static_cast<std::size_t>(std::min(total, capacity)));
    for (int i = 0; i < shown; ++i) {
        const painel::Senha& senha = senhas[static_cast<std::size_t>(i)];
        cells.push_back(Cell {QString::number(senha.numero), senha.destaque, false});
    }
    if (shown < total)
        cells.push_back(Cell {QStringLiteral("+%1").arg(total - shown), false, true});
    return cells;
}

void PainelColumnModel::update(std::vector<painel::Senha> senhas)
{
    // Read before _senhas is replaced, since total() counts it.
    const int before = total();
    _senhas = std::move(senhas);
    refresh();
    // The marker's count changes the total without a row more or less.
    if (before != total())
        emit countChanged();
}

void PainelColumnModel::setCapacity(int capacity)
{
    // Same floor as in cellsFor, so 0 after 1 counts as no change.
    capacity = std::max(capacity, 1);
    if (capacity == _capacity)
        return;
    _capacity = capacity;
    refresh();
}

void PainelColumnModel::refresh()
{
    updateRows(_cells, cellsFor(_senhas, _capacity), _roles);
}
