#pragma once

#include "app/modules/home/presenter/sound/media_sound_player.h"
#include "app/modules/home/presenter/sound/sound_player.h"

#include <QUrl>

// The order-ready board's call: a chime of its own, louder and longer than the kitchen's beep, so
// it carries over a dining room. Bound apart from the beep, so each has its own switch and a test
// can count it alone.
class IPainelChime : public ISoundPlayer {};

class MediaPainelChime final : public IPainelChime {
public:
    explicit MediaPainelChime(QUrl source) : _player(std::move(source)) {}
    void playSound() override { _player.playSound(); }

private:
    MediaSoundPlayer _player;
};
