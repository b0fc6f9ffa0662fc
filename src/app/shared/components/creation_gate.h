#pragma once

#include <utility>

// Holds back what the rest of the display announces (a new panel configuration, the queue of
// taps, a finished order) from a card's state while the card is still being made. A card made
// between frames is only partly built until its creation completes, and a binding written from
// such an announcement in that gap crashed Qt 6.4 (a SIGSEGV in QQmlBinding::slowWrite, seen under
// the sanitizers). What was held back is caught up once the card is complete.
class CreationGate {
public:
    // Runs `apply` now once the card is complete; before, notes that something was held back.
    template <typename Apply>
    void pass(Apply&& apply)
    {
        if (_complete)
            std::forward<Apply>(apply)();
        else
            _missed = true;
    }
    // The card is complete; true when something was held back meanwhile.
    bool complete()
    {
        _complete = true;
        return std::exchange(_missed, false);
    }

private:
    bool _complete = false;
    bool _missed = false;
};
