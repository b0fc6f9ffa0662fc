#pragma once

#include "app/keys/held_keys.h"
#include "app/keys/key_map.h"

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <cstddef>
#include <map>

// The learning mode's questions: asks for the key of each action in turn, takes the first key
// pressed for it, refuses a key already taken in this session or one the file cannot name, and
// skips an action on Escape (it keeps the keys it had, and they count as taken). Ctrl, Shift and Alt
// answer when let go alone, as the display acts on them; held for a chord, the chord's key answers
// (Shift+Tab). After the last action the map is written.
class KeyLearner : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString prompt READ prompt NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(int step READ step NOTIFY changed)
    Q_PROPERTY(int total READ total CONSTANT)
    Q_PROPERTY(bool done READ done NOTIFY changed)

public:
    explicit KeyLearner(QQuickItem* parent = nullptr);

    [[nodiscard]] QString prompt() const;
    [[nodiscard]] QString message() const { return _message; }
    [[nodiscard]] int step() const { return static_cast<int>(_step); }
    [[nodiscard]] int total() const;
    [[nodiscard]] bool done() const;
    [[nodiscard]] const KeyMap& map() const { return _map; }

signals:
    void changed();
    // The map was written (or could not be: `saved` false).
    void finished(bool saved);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void answer(const KeyChord& chord);
    void next();

    KeyMap _map;
    std::size_t _step = 0;
    QString _message;
    // Keys taken in this session, by the action that took them.
    std::map<KeyChord, KeyAction> _taken;
    HeldKeys _held;
};
