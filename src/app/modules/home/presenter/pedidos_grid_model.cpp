/*
 * Serves the order cells to the grid view as a flat list with three roles. Each update compares
 * the new cells with the old ones row by row and reports only the differences, so the view can
 * keep its existing cards instead of rebuilding them after a reset.
 */
#include "app/modules/home/presenter/pedidos_grid_model.h"

PedidosGridModel::PedidosGridModel(QObject* parent) : QAbstractListModel(parent) {}

int PedidosGridModel::rowCount(const QModelIndex& parent) const
{
    // A list has no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : count();
}

QVariant PedidosGridModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Cell& cell = _cells[static_cast<std::size_t>(index.row())];
    switch (role) {
    case KindRole:
        return static_cast<int>(cell.kind);
    case PedidoRole:
        return cell.pedido;
    case EntryDelayRole:
        // Worked out on each read from the row and the column count, not stored in the cell.
        return home_rules::entryDelayMs(index.row(), _columns);
    default:
        return {};
    }
}

QHash<int, QByteArray> PedidosGridModel::roleNames() const
{
    return {{KindRole, "kind"}, {PedidoRole, "pedido"}, {EntryDelayRole, "entryDelay"}};
}

void PedidosGridModel::update(std::vector<Cell> cells)
{
    const int oldCount = count();
    const int newCount = static_cast<int>(cells.size());
    // Rows present in both lists are updated in place; only the surplus is added or removed at the
    // end.
    const int common = std::min(oldCount, newCount);

    for (int row = 0; row < common; ++row) {
        Cell& current = _cells[static_cast<std::size_t>(row)];
        Cell& incoming = cells[static_cast<std::size_t>(row)];
        QList<int> changed;
        if (current.kind != incoming.kind)
            changed << KindRole;
        // The fingerprint stands for the order's content: if it is equal, no change of the order
        // is announced.
        if (current.fingerprint != incoming.fingerprint)
            changed << PedidoRole;
        // Only after both comparisons, since it overwrites the old cell and empties the incoming
        // one.
        current = std::move(incoming);
        if (!changed.isEmpty()) {
            const QModelIndex at = index(row);
            emit dataChanged(at, at, changed);
        }
    }

    if (newCount > oldCount) {
        // Must come before the cells change, as Qt requires; the last row is inclusive, so going
        // from 3 to 5 announces 3 to 4.
        beginInsertRows(QModelIndex(), oldCount, newCount - 1);
        for (int row = oldCount; row < newCount; ++row)
            _cells.push_back(std::move(cells[static_cast<std::size_t>(row)]));
        endInsertRows();
        emit countChanged();
    } else if (newCount < oldCount) {
        beginRemoveRows(QModelIndex(), newCount, oldCount - 1);
        _cells.resize(static_cast<std::size_t>(newCount));
        endRemoveRows();
        emit countChanged();
    }
}

void PedidosGridModel::setColumns(int columns)
{
    if (columns == _columns)
        return;
    _columns = columns;
    emit columnsChanged();
    // Only the entry delay depends on the columns. An empty list has no first or last index to
    // report.
    if (!_cells.empty())
        emit dataChanged(index(0), index(count() - 1), {EntryDelayRole});
}
