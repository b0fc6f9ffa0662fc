#pragma once

#include "app/modules/configuracoes/domain/entities/painel_pedidos1.h"
#include "app/modules/configuracoes/domain/entities/placar.h"

#include <QString>

// The three records of one display configuration, all decoded before anyone publishes them.
struct DisplayConfiguration final {
    PainelPedidos painelPedidos1;
    PainelPedidos painelPedidos2;
    Placar placar;
};

// Decodes the configuration text as the server sends it and the store keeps it. Throws
// JsonDecodeError when the text is not JSON, lacks "PanelPedidos1", "PanelPedidos2" or "Placar",
// has one of them that is not an object, or holds a value of the wrong kind anywhere.
[[nodiscard]] DisplayConfiguration decodeDisplayConfiguration(const QString& text);
