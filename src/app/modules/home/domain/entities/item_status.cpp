/*
 * Interprets the numeric codes of an item and picks the status that follows a tap.
 */
#include "app/modules/home/domain/entities/item_status.h"

ItemStatus itemStatusOf(const std::optional<Number>& status)
{
    if (status && *status == Number(1))
        return ItemStatus::EmPreparo;
    if (status && *status == Number(2))
        return ItemStatus::Pronto;
    return ItemStatus::Aguardando;
}

bool isFlagSet(const std::optional<Number>& flag)
{
    return flag && *flag == Number(1);
}

ItemStatus nextItemStatus(ItemStatus current, bool usarComPreparo)
{
    switch (current) {
    case ItemStatus::EmPreparo:
        return ItemStatus::Pronto;
    case ItemStatus::Pronto:
        return ItemStatus::Aguardando;
    case ItemStatus::Aguardando:
        break;
    }
    // With usarComPreparo, taps cycle 0, 1, 2, 0; without it 0, 2, 0, though an item already at 1
    // still moves to 2.
    return usarComPreparo ? ItemStatus::EmPreparo : ItemStatus::Pronto;
}
