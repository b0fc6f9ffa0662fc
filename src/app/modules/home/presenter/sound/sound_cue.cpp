/*
 * Compares the count of the list being shown with the one kept on the board, and plays the sound
 * when the home rule says so.
 */
#include "app/modules/home/presenter/sound/sound_cue.h"

#include "app/modules/home/presenter/board/orders_board.h"
#include "app/modules/home/presenter/home_rules.h"
#include "app/modules/home/presenter/sound/sound_player.h"

SoundCue::SoundCue(OrdersBoard& board, ISoundPlayer& player, std::function<bool()> soundOn)
    : _board(board), _player(player), _soundOn(std::move(soundOn))
{
}

bool SoundCue::shown(std::int64_t count)
{
    const bool ring = home_rules::shouldRing(_soundOn(), _board.qtdPedidosAntigo(), count);
    if (ring)
        _player.playSound();
    // Stored after the comparison, which needs the earlier count, and stored even when nothing
    // rang.
    _board.changeQtdPedidoAntigo(count);
    return ring;
}
