/*
 * Serves the grid's cells to QML through one table of roles, which data(), roleNames() and
 * update() share. The entry delay is the exception: it is not stored in a cell but worked out from
 * the row and the column count on each read, and setColumns() reports its change.
 */
#include "app/modules/home/presenter/grid/pedidos_grid_model.h"

#include "app/modules/home/domain/entities/pedido_ref.h"

namespace {

const std::vector<ListRole<PedidosGridModel::Cell>>& cellRoles()
{
    using Cell = PedidosGridModel::Cell;
    static const std::vector<ListRole<Cell>> roles {
        {PedidosGridModel::KindRole, "kind", [](const Cell& c) { return QVariant(static_cast<int>(c.kind)); },
            [](const Cell& a, const Cell& b) { return a.kind != b.kind; }},
        // One shared copy of the order for the cell, its card and the card's state.
        {PedidosGridModel::PedidoRole, "pedido",
            [](const Cell& c) {
                // The reader gets a const cell, which is why the cached copy is mutable. A changed
                // order gets a new copy and the old one is not written to, so whoever still holds
                // it reads a steady order.
                if (!c.handed || !(*c.handed == c.pedido))
                    c.handed = std::make_shared<const Pedidos>(c.pedido);
                return QVariant::fromValue(PedidoRef {c.handed});
            },
            [](const Cell& a, const Cell& b) { return !(a.pedido == b.pedido); }},
        fieldRole(PedidosGridModel::LateArrivalRole, "lateArrival", &Cell::lateArrivalMinutes),
        // Follows the position and the column count (see data()).
        {PedidosGridModel::EntryDelayRole, "entryDelay", {}, {}},
    };
    return roles;
}

} // namespace

PedidosGridModel::PedidosGridModel(QObject* parent) : InPlaceListModel(parent)
{
    registerPedidoRef();
}

QVariant PedidosGridModel::data(const QModelIndex& index, int role) const
{
    // Answered before the table is used, as this role's entry there has no reader.
    if (role == EntryDelayRole) {
        if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
            return {};
        return home_rules::entryDelayMs(index.row(), _columns);
    }
    return valueOf(_cells, cellRoles(), index, role);
}

QHash<int, QByteArray> PedidosGridModel::roleNames() const
{
    return namesOf(cellRoles());
}

void PedidosGridModel::update(std::vector<Cell> cells)
{
    updateRows(_cells, std::move(cells), cellRoles());
}

void PedidosGridModel::setColumns(int columns)
{
    if (columns == _columns)
        return;
    _columns = columns;
    emit columnsChanged();
    // An empty grid has no first or last row to name in the signal.
    if (!_cells.empty())
        emit dataChanged(index(0), index(count() - 1), {EntryDelayRole});
}
