#pragma once

// Plays the new-order sound once. Failures stay silent: a missing sound never disturbs the kitchen.
class ISoundPlayer {
public:
    virtual ~ISoundPlayer() = default;

    // Loads the sound again and starts it without waiting for its end (a call during playback
    // restarts it).
    virtual void playSound() = 0;
};
