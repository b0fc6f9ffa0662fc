#pragma once

#include "app/keys/key_map.h"

#include <QtGlobal>

#include <optional>
#include <set>
#include <utility>

class QKeyEvent;

// True for Ctrl, Shift, Alt, AltGr and the other keys that are mostly held for a chord.
[[nodiscard]] bool isModifierKey(int key);

// The keys down now, as the key events tell them, and the modifier pressed alone among them.
// A key is known by its scan code, so a release that reports another key ("=" for a "+" whose Shift
// went up first) still lets it go; events without one (synthetic ones) go by the key itself.
// A modifier key acts as a key of its own only when let go without another key having gone down
// while it was held, and it was pressed with no other key down: Ctrl+Alt+F2 and Shift+Tab are chords.
class HeldKeys final {
public:
    struct Press {
        // Auto-repeated, or pressed again without a release in between: the key is held.
        bool repeat = false;
        // A modifier: its action, if any, waits for its release.
        bool modifier = false;
    };

    Press press(const QKeyEvent& event);
    // The modifier key let go alone, when this release is one.
    [[nodiscard]] std::optional<KeyChord> release(const QKeyEvent& event);
    // Releases made while another window had the keys never reach us.
    void clear();

private:
    // The scan code, or when there is none the key itself.
    using Id = std::pair<quint32, KeyChord>;
    [[nodiscard]] static Id idOf(const QKeyEvent& event);

    std::set<Id> _down;
    std::optional<Id> _lone;
    KeyChord _loneChord;
};
