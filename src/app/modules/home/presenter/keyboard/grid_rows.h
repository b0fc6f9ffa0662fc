#pragma once

#include "app/modules/home/domain/entities/pedidos.h"

#include <QAbstractItemModel>
#include <QByteArray>
#include <QVariant>

// Reading the order grid's model from beside it (the bump bar, the recall list): by role name, so
// they follow whatever model the page hands them.
namespace grid_rows {

// The role called `name`; -1 when the model has none.
[[nodiscard]] int roleOf(const QAbstractItemModel& model, const QByteArray& name);

// The order a "pedido" value holds, or null. It points into `value`, so the value must outlive it:
// a temporary is refused.
[[nodiscard]] const Pedidos* pedidoIn(const QVariant& value);
const Pedidos* pedidoIn(QVariant&& value) = delete;

// Calls `slot` on `receiver` after every change of the model's rows or their data.
template <typename Receiver, typename Slot>
void followRows(QAbstractItemModel* model, Receiver* receiver, Slot slot)
{
    QObject::connect(model, &QAbstractItemModel::dataChanged, receiver, slot);
    QObject::connect(model, &QAbstractItemModel::rowsInserted, receiver, slot);
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, receiver, slot);
    QObject::connect(model, &QAbstractItemModel::modelReset, receiver, slot);
}

} // namespace grid_rows
