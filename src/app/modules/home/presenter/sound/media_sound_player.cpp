/*
 * Plays one sound file through Qt Multimedia, loading it anew for each request. A request sets
 * _playWhenLoaded and then the source; the status handler and the check after setSource both look
 * for the loaded state, and whichever sees it first clears the flag and starts playback.
 */
#include "app/modules/home/presenter/sound/media_sound_player.h"

#include <QAudioOutput>
#include <QMediaPlayer>

MediaSoundPlayer::MediaSoundPlayer(QUrl source, QObject* parent) : QObject(parent), _source(std::move(source)) {}

MediaSoundPlayer::~MediaSoundPlayer() = default;

void MediaSoundPlayer::ensurePlayer()
{
    if (_player)
        return;
    _player = new QMediaPlayer(this);
    _output = new QAudioOutput(this);
    _player->setAudioOutput(_output);
    connect(_player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        // The flag ties playback to a waiting request: a loaded status arriving without one starts
        // nothing.
        if (status == QMediaPlayer::LoadedMedia && _playWhenLoaded) {
            _playWhenLoaded = false;
            _player->play();
        } else if (status == QMediaPlayer::InvalidMedia) {
            _playWhenLoaded = false;
        }
    });
    // Errors are dropped on purpose: the display goes on without its beep.
    connect(_player, &QMediaPlayer::errorOccurred, this, [this] { _playWhenLoaded = false; });
}

void MediaSoundPlayer::playSound()
{
    ensurePlayer();
    _player->stop();
    _playWhenLoaded = true;
    // Setting the source again reloads it; play() follows once it is loaded.
    _player->setSource(QUrl());
    _player->setSource(_source);
    // Covers a load already finished when setSource returns; if the handler has played it, the
    // flag is down and nothing starts twice.
    if (_player->mediaStatus() == QMediaPlayer::LoadedMedia && _playWhenLoaded) {
        _playWhenLoaded = false;
        _player->play();
    }
}
