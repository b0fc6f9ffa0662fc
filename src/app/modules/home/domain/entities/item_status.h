#pragma once

#include "app/shared/json/number.h"

#include <optional>

// Preparation status of an item, as the server codes it.
enum class ItemStatus : int { Aguardando = 0, EmPreparo = 1, Pronto = 2 };

// Codes other than 1 and 2, and a missing status, read as waiting.
[[nodiscard]] ItemStatus itemStatusOf(const std::optional<Number>& status);

// "Cancelado" and "DadosAlterados" count as set only when they equal 1.
[[nodiscard]] bool isFlagSet(const std::optional<Number>& flag);

// The status a tap moves an item to: ready goes back to waiting, in preparation becomes ready,
// and waiting passes through in preparation only when the kitchen uses that step.
[[nodiscard]] ItemStatus nextItemStatus(ItemStatus current, bool usarComPreparo);
