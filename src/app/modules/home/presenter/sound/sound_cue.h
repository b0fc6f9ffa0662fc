#pragma once

#include <cstdint>
#include <functional>

class ISoundPlayer;
class OrdersBoard;

// The new-order beep: each orders list shown rings once when the sound is on and it holds more
// orders than the list before. The count before lives in the orders state.
class SoundCue final {
public:
    // `soundOn`: the configuration's switch, read at every list.
    SoundCue(OrdersBoard& board, ISoundPlayer& player, std::function<bool()> soundOn);

    // A list of `count` orders is shown; true when it rang.
    bool shown(std::int64_t count);

private:
    OrdersBoard& _board;
    ISoundPlayer& _player;
    std::function<bool()> _soundOn;
};
