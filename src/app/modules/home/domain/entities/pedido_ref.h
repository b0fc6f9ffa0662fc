#pragma once

#include "app/modules/home/domain/entities/pedidos.h"

#include <QVariant>

#include <memory>

// An order as the grid hands it to its card. A Pedidos in a QVariant is copied whole each time a
// script reads it, so a card kept three copies of its order (the cell's, its script value, its
// state's); this one copy is shared by all of them.
struct PedidoRef final {
    std::shared_ptr<const Pedidos> pedido;

    friend bool operator==(const PedidoRef& a, const PedidoRef& b)
    {
        return a.pedido == b.pedido || (a.pedido && b.pedido && *a.pedido == *b.pedido);
    }
};

// The order `value` holds, as a PedidoRef or as a Pedidos (copied once); null for anything else.
[[nodiscard]] std::shared_ptr<const Pedidos> pedidoOf(const QVariant& value);

// Lets value<Pedidos>() read an order handed on as a PedidoRef.
void registerPedidoRef();
