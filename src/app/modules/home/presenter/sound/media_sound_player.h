#pragma once

#include "app/modules/home/presenter/sound/sound_player.h"

#include <QObject>
#include <QUrl>

class QAudioOutput;
class QMediaPlayer;

// The new-order beep on Qt Multimedia. The player is made on the first call, so a display that never
// rings never opens an audio device.
class MediaSoundPlayer final : public QObject, public ISoundPlayer {
    Q_OBJECT

public:
    // source: the beep file, from the install prefix.
    explicit MediaSoundPlayer(QUrl source, QObject* parent = nullptr);
    ~MediaSoundPlayer() override;

    void playSound() override;

private:
    void ensurePlayer();

    QUrl _source;
    QMediaPlayer* _player = nullptr;
    QAudioOutput* _output = nullptr;
    bool _playWhenLoaded = false;
};
