#include "app/modules/home/domain/entities/pedido_ref.h"

#include <QMetaType>

std::shared_ptr<const Pedidos> pedidoOf(const QVariant& value)
{
    if (value.metaType() == QMetaType::fromType<PedidoRef>())
        return static_cast<const PedidoRef*>(value.constData())->pedido;
    if (value.metaType() == QMetaType::fromType<Pedidos>())
        return std::make_shared<const Pedidos>(*static_cast<const Pedidos*>(value.constData()));
    return nullptr;
}

void registerPedidoRef()
{
    static const bool registered = QMetaType::registerConverter<PedidoRef, Pedidos>(
        [](const PedidoRef& ref) { return ref.pedido ? *ref.pedido : Pedidos(); });
    (void)registered;
}
