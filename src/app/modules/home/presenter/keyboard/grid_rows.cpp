/*
 * Looks up a model's role by name and unwraps an order from a variant without copying it.
 */
#include "app/modules/home/presenter/keyboard/grid_rows.h"

namespace grid_rows {

int roleOf(const QAbstractItemModel& model, const QByteArray& name)
{
    const QHash<int, QByteArray> roles = model.roleNames();
    for (auto it = roles.cbegin(); it != roles.cend(); ++it) {
        if (it.value() == name)
            return it.key();
    }
    return -1;
}

// The type must match exactly; no conversion is tried, so an empty variant gives null.
const Pedidos* pedidoIn(const QVariant& value)
{
    return value.metaType() == QMetaType::fromType<Pedidos>() ? static_cast<const Pedidos*>(value.constData()) : nullptr;
}

} // namespace grid_rows
