/*
 * Pairs order ids with cards in order of entry, at most one entry per card.
 */
#include "app/shared/components/card_registry.h"

#include "app/shared/components/card_kds_state.h"

#include <algorithm>

void CardRegistry::enter(std::int64_t kdsPedidoId, CardKdsState* card)
{
    // Moves a card that enters again to the newest end; a null card only sweeps out destroyed
    // ones.
    leave(card);
    if (card)
        _cards.emplace_back(kdsPedidoId, card);
}

void CardRegistry::leave(CardKdsState* card)
{
    std::erase_if(_cards, [card](const auto& entry) { return entry.second.isNull() || entry.second == card; });
}

CardKdsState* CardRegistry::cardOf(std::int64_t kdsPedidoId) const
{
    // Searched from the newest entry back.
    const auto found = std::find_if(_cards.rbegin(), _cards.rend(),
        [kdsPedidoId](const auto& entry) { return entry.first == kdsPedidoId && !entry.second.isNull(); });
    return found == _cards.rend() ? nullptr : found->second.data();
}
