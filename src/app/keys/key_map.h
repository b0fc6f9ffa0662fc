#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <vector>

class QKeyEvent;

// What a key of a bump bar or keyboard does on the kitchen display.
enum class KeyAction {
    Cartao1, Cartao2, Cartao3, Cartao4, Cartao5, Cartao6, Cartao7, Cartao8, Cartao9,
    Esquerda, Direita, Acima, Abaixo,
    PaginaAcima, PaginaAbaixo,
    Primeiro, Ultimo,
    Finalizar,
    LinhaSeguinte, LinhaAnterior,
    AvancarStatus,
    RolarCartaoAcima, RolarCartaoAbaixo,
    Finalizados,
    Velocidade,
    Desfazer,
};

// Every action, in the order the key map file and the learning mode list them.
[[nodiscard]] const std::vector<KeyAction>& allKeyActions();
// The action's name in the key map file ("finalizar", "cartao-3", ...).
[[nodiscard]] QString keyActionName(KeyAction action);
[[nodiscard]] std::optional<KeyAction> keyActionFromName(const QString& name);
// What the action does, in the words the learning mode asks with.
[[nodiscard]] QString keyActionDescription(KeyAction action);

// Which of a pair of modifier keys was pressed. Platforms that do not tell count as the left one.
enum class KeySide { Any, Left, Right };

// One physical key: Qt's key code, whether it sits on the numeric keypad, and for Ctrl, Shift and
// Alt which side of the keyboard.
struct KeyChord final {
    int key = 0;
    bool keypad = false;
    KeySide side = KeySide::Any;

    [[nodiscard]] static KeyChord fromEvent(const QKeyEvent& event);
    friend bool operator==(const KeyChord&, const KeyChord&) = default;
    friend auto operator<=>(const KeyChord&, const KeyChord&) = default;
};

// The key's name in the key map file: "Return", "Num+", "LeftCtrl", "F5", "A". Nothing for a key
// the file cannot name.
[[nodiscard]] std::optional<QString> keyName(const KeyChord& chord);
[[nodiscard]] std::optional<KeyChord> keyFromName(const QString& name);

// Which action each key does. A key on the keypad that has no binding of its own does what the same
// key of the main block does, so "1" also answers keypad 1 and "Home" keypad 7 without Num Lock.
class KeyMap final {
public:
    // The bump bar layout documented in the README.
    [[nodiscard]] static KeyMap defaults();

    [[nodiscard]] std::optional<KeyAction> action(const KeyChord& chord) const;
    [[nodiscard]] QList<KeyChord> keysOf(KeyAction action) const;

    // Gives the action exactly these keys; each of them is taken away from any other action.
    void bind(KeyAction action, const QList<KeyChord>& keys);

    friend bool operator==(const KeyMap&, const KeyMap&) = default;

private:
    std::map<KeyChord, KeyAction> _actions;
};

// A key map file read into the defaults: each line "action = key, key" gives the action those keys
// instead of its default ones (an empty list leaves it without a key); '#' starts a comment.
// Lines with an unknown action or key are skipped and described in `problems`.
struct KeyMapParse final {
    KeyMap map;
    QStringList problems;
};
[[nodiscard]] KeyMapParse parseKeyMap(const QString& text);

// The file text of a key map: a short header, then every action with its keys.
[[nodiscard]] QString formatKeyMap(const KeyMap& map);
