/*
 * Tracks the keys that are down, so that a modifier tapped alone can be told from one held for a
 * chord: press() records a key and arms a lone modifier, another key disarms it, and release()
 * hands back the armed one.
 */
#include "app/keys/held_keys.h"

#include <QKeyEvent>

bool isModifierKey(int key)
{
    switch (key) {
    case Qt::Key_Control:
    case Qt::Key_Shift:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_Mode_switch:
        return true;
    default:
        return false;
    }
}

HeldKeys::Id HeldKeys::idOf(const QKeyEvent& event)
{
    if (event.nativeScanCode() != 0)
        return {event.nativeScanCode(), KeyChord {}};
    return {0, KeyChord::fromEvent(event)};
}

HeldKeys::Press HeldKeys::press(const QKeyEvent& event)
{
    const Id id = idOf(event);
    const KeyChord chord = KeyChord::fromEvent(event);
    // Read before the insert below, which would make a first press look like a repeat.
    const bool repeat = event.isAutoRepeat() || _down.contains(id);
    const bool alone = _down.empty() || (_down.size() == 1 && _down.contains(id));
    _down.insert(id);
    if (_lone && *_lone != id)
        _lone.reset(); // another key went down: the held modifier is part of a chord
    // With Ctrl, Alt, F2, Ctrl is armed, Alt disarms it and is not armed itself because Ctrl is
    // still down, so no release yields a key.
    if (!repeat && alone && isModifierKey(chord.key)) {
        _lone = id;
        _loneChord = chord;
    }
    return {repeat, isModifierKey(chord.key)};
}

std::optional<KeyChord> HeldKeys::release(const QKeyEvent& event)
{
    if (event.isAutoRepeat())
        return std::nullopt;
    const Id id = idOf(event);
    _down.erase(id);
    if (!_lone || *_lone != id)
        return std::nullopt;
    _lone.reset();
    // The key as it went down: a release may report it otherwise.
    return _loneChord;
}

void HeldKeys::clear()
{
    _down.clear();
    _lone.reset();
}
