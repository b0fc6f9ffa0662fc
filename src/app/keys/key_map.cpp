/*
 * Translates between key events, key names, actions and the text of the key map file. An event
 * becomes a KeyChord, which KeyMap looks up. What keyName() writes has to be read back by
 * keyFromName() as the same chord, or a saved map would change on the next load. Parsing starts
 * from the defaults and rebinds action by action. The static tables of actions and named keys
 * serve both reading and writing.
 */
#include "app/keys/key_map.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QRegularExpression>

#include <algorithm>
#include <array>

namespace {

// One row per action. `name` is matched exactly when a file is read, so renaming one turns lines
// in existing files into unknown actions; `description` is the untranslated source text.
struct ActionInfo {
    KeyAction action;
    const char* name;
    const char* description;
};

// The context "KeyAction" in each row has to equal the one keyActionDescription() passes to
// translate(), or the translations are not found. A new enumerator needs a row here, since the
// learner and the file writer walk this table and not the enum.
constexpr std::array kActions {
    ActionInfo {KeyAction::Cartao1, "cartao-1", QT_TRANSLATE_NOOP("KeyAction", "selecionar o 1º cartão da tela")},
    ActionInfo {KeyAction::Cartao2, "cartao-2", QT_TRANSLATE_NOOP("KeyAction", "selecionar o 2º cartão da tela")},
    ActionInfo {KeyAction::Cartao3, "cartao-3", QT_TRANSLATE_NOOP("KeyAction", "selecionar o 3º cartão da tela")},
    ActionInfo {KeyAction::Cartao4, "cartao-4", QT_TRANSLATE_NOOP("KeyAction", "selecionar o 4º cartão da tela")},
    ActionInfo {KeyAction::Cartao5, "cartao-5", QT_TRANSLATE_NOOP("KeyAction", "selecionar o 5º cartão da tela")},
    ActionInfo {KeyAction::Cartao6, "cartao-6", QT_TRANSLATE_NOOP("KeyAction", "selecionar o 6º cartão da tela")},
    ActionInfo {KeyAction::Cartao7, "cartao-7", QT_TRANSLATE_NOOP("KeyAction", "selecionar o 7º cartão da tela")},
    ActionInfo {KeyAction::Cartao8, "cartao-8", QT_TRANSLATE_NOOP("KeyAction", "selecionar o 8º cartão da tela")},
    ActionInfo {KeyAction::Cartao9, "cartao-9", QT_TRANSLATE_NOOP("KeyAction", "selecionar o 9º cartão da tela")},
    ActionInfo {KeyAction::Esquerda, "esquerda", QT_TRANSLATE_NOOP("KeyAction", "mover a seleção para a esquerda")},
    ActionInfo {KeyAction::Direita, "direita", QT_TRANSLATE_NOOP("KeyAction", "mover a seleção para a direita")},
    ActionInfo {KeyAction::Acima, "acima", QT_TRANSLATE_NOOP("KeyAction", "mover a seleção para cima")},
    ActionInfo {KeyAction::Abaixo, "abaixo", QT_TRANSLATE_NOOP("KeyAction", "mover a seleção para baixo")},
    ActionInfo {KeyAction::PaginaAcima, "pagina-acima", QT_TRANSLATE_NOOP("KeyAction", "rolar a grade uma tela para cima")},
    ActionInfo {KeyAction::PaginaAbaixo, "pagina-abaixo", QT_TRANSLATE_NOOP("KeyAction", "rolar a grade uma tela para baixo")},
    ActionInfo {KeyAction::Primeiro, "primeiro", QT_TRANSLATE_NOOP("KeyAction", "ir para o primeiro pedido")},
    ActionInfo {KeyAction::Ultimo, "ultimo", QT_TRANSLATE_NOOP("KeyAction", "ir para o último pedido")},
    ActionInfo {KeyAction::Finalizar, "finalizar", QT_TRANSLATE_NOOP("KeyAction", "finalizar o pedido selecionado")},
    ActionInfo {KeyAction::LinhaSeguinte, "linha-seguinte", QT_TRANSLATE_NOOP("KeyAction", "ir para a linha seguinte do cartão")},
    ActionInfo {KeyAction::LinhaAnterior, "linha-anterior", QT_TRANSLATE_NOOP("KeyAction", "voltar para a linha anterior do cartão")},
    ActionInfo {KeyAction::AvancarStatus, "avancar-status", QT_TRANSLATE_NOOP("KeyAction", "avançar o status da linha")},
    ActionInfo {KeyAction::RolarCartaoAcima, "rolar-cartao-acima", QT_TRANSLATE_NOOP("KeyAction", "rolar as linhas do cartão para cima")},
    ActionInfo {KeyAction::RolarCartaoAbaixo, "rolar-cartao-abaixo", QT_TRANSLATE_NOOP("KeyAction", "rolar as linhas do cartão para baixo")},
    ActionInfo {KeyAction::Finalizados, "finalizados", QT_TRANSLATE_NOOP("KeyAction", "abrir e fechar os últimos pedidos finalizados")},
    ActionInfo {KeyAction::Velocidade, "velocidade", QT_TRANSLATE_NOOP("KeyAction", "abrir e fechar a velocidade de atendimento")},
    ActionInfo {KeyAction::Desfazer, "desfazer", QT_TRANSLATE_NOOP("KeyAction", "desfazer o último pedido finalizado")},
};

const ActionInfo& infoOf(KeyAction action)
{
    for (const ActionInfo& info : kActions) {
        if (info.action == action)
            return info;
    }
    // Reached only by an action without a row, which would then pass for "cartao-1".
    return kActions.front();
}

// Names the file uses where Qt's own key names are unclear or missing (modifier keys alone).
struct NamedKey {
    const char* name;
    KeyChord chord;
};

// Writing takes the first row whose chord matches and reading accepts any row, so the preferred
// spelling comes first: "Ctrl" reads as the left Ctrl and is written back as "LeftCtrl", "Backtab"
// as "Shift+Tab".
const std::array kNamedKeys {
    NamedKey {"Return", {Qt::Key_Return, false, KeySide::Any}},
    NamedKey {"Enter", {Qt::Key_Enter, true, KeySide::Any}},
    NamedKey {"Space", {Qt::Key_Space, false, KeySide::Any}},
    NamedKey {"Tab", {Qt::Key_Tab, false, KeySide::Any}},
    NamedKey {"Shift+Tab", {Qt::Key_Backtab, false, KeySide::Any}},
    NamedKey {"Backtab", {Qt::Key_Backtab, false, KeySide::Any}},
    NamedKey {"Backspace", {Qt::Key_Backspace, false, KeySide::Any}},
    NamedKey {"Escape", {Qt::Key_Escape, false, KeySide::Any}},
    NamedKey {"PageUp", {Qt::Key_PageUp, false, KeySide::Any}},
    NamedKey {"PageDown", {Qt::Key_PageDown, false, KeySide::Any}},
    NamedKey {"LeftCtrl", {Qt::Key_Control, false, KeySide::Left}},
    NamedKey {"Ctrl", {Qt::Key_Control, false, KeySide::Left}},
    NamedKey {"RightCtrl", {Qt::Key_Control, false, KeySide::Right}},
    NamedKey {"LeftShift", {Qt::Key_Shift, false, KeySide::Left}},
    NamedKey {"Shift", {Qt::Key_Shift, false, KeySide::Left}},
    NamedKey {"RightShift", {Qt::Key_Shift, false, KeySide::Right}},
    NamedKey {"LeftAlt", {Qt::Key_Alt, false, KeySide::Left}},
    NamedKey {"Alt", {Qt::Key_Alt, false, KeySide::Left}},
    NamedKey {"RightAlt", {Qt::Key_Alt, false, KeySide::Right}},
    NamedKey {"AltGr", {Qt::Key_AltGr, false, KeySide::Any}},
    NamedKey {"Meta", {Qt::Key_Meta, false, KeySide::Any}},
    // A bare "#" would start a comment.
    NamedKey {"NumberSign", {Qt::Key_NumberSign, false, KeySide::Any}},
};

bool isSided(int key)
{
    return key == Qt::Key_Control || key == Qt::Key_Shift || key == Qt::Key_Alt;
}

// X11 and Wayland report the keysym, which tells the two Ctrl, Shift and Alt keys apart.
KeySide sideOf(quint32 nativeVirtualKey)
{
    // A code that is not listed, 0 included, gives Left, the side that plain "Ctrl", "Shift" and
    // "Alt" name. So a Ctrl press without a keysym still finds the default "LeftCtrl" binding.
    switch (nativeVirtualKey) {
    case 0xffe2: // Shift_R
    case 0xffe4: // Control_R
    case 0xffea: // Alt_R
        return KeySide::Right;
    default:
        return KeySide::Left;
    }
}

// A single key of the main block by Qt's portable name ("A", "F5", "Home", "+"); no modifiers.
std::optional<int> plainKey(const QString& name)
{
    if (name.isEmpty())
        return std::nullopt;
    // The parser accepts whole shortcuts, so the result is narrowed to one key: "Ctrl+A" parses
    // but carries a modifier and is refused.
    const QKeySequence sequence = QKeySequence::fromString(name, QKeySequence::PortableText);
    if (sequence.count() != 1 || sequence[0].keyboardModifiers() != Qt::NoModifier)
        return std::nullopt;
    const int key = sequence[0].key();
    if (key == 0 || key == Qt::Key_unknown)
        return std::nullopt;
    return key;
}

// The name of a key of the main block: the file's own name for it, else Qt's.
std::optional<QString> mainBlockName(int key)
{
    for (const NamedKey& named : kNamedKeys) {
        if (named.chord == KeyChord {key, false, KeySide::Any})
            return QString::fromLatin1(named.name);
    }
    const QString plain = QKeySequence(key).toString(QKeySequence::PortableText);
    // Names with spaces (a no-break space too) or Qt's "unknown key" would not read back.
    const bool spaced = std::any_of(plain.begin(), plain.end(), [](QChar c) { return c.isSpace(); });
    // Parsing the name again and comparing keys makes sure that a name written to the file leads
    // back to this same key.
    if (plain.isEmpty() || spaced || plainKey(plain) != key)
        return std::nullopt;
    return plain;
}

// A key by its whole name, as a named key or a key of the main block.
std::optional<KeyChord> mainBlockKey(const QString& name)
{
    for (const NamedKey& named : kNamedKeys) {
        if (name == QLatin1String(named.name))
            return named.chord;
    }
    const std::optional<int> key = plainKey(name);
    // fromEvent() gives Ctrl, Shift and Alt a side, so a chord for one of them with KeySide::Any
    // would never match a press; they are accepted only through the table above.
    if (!key || isSided(*key))
        return std::nullopt;
    return KeyChord {*key, false, KeySide::Any};
}

} // namespace

const std::vector<KeyAction>& allKeyActions()
{
    static const std::vector<KeyAction> actions = [] {
        std::vector<KeyAction> list;
        for (const ActionInfo& info : kActions)
            list.push_back(info.action);
        return list;
    }();
    return actions;
}

QString keyActionName(KeyAction action)
{
    return QString::fromUtf8(infoOf(action).name);
}

std::optional<KeyAction> keyActionFromName(const QString& name)
{
    for (const ActionInfo& info : kActions) {
        if (name == QLatin1String(info.name))
            return info.action;
    }
    return std::nullopt;
}

QString keyActionDescription(KeyAction action)
{
    return QCoreApplication::translate("KeyAction", infoOf(action).description);
}

KeyChord KeyChord::fromEvent(const QKeyEvent& event)
{
    KeyChord chord;
    chord.key = event.key();
    // Key_Enter is the keypad's Enter, and its named chord has `keypad` set; forcing the flag
    // keeps the two equal even if the event lacks KeypadModifier.
    chord.keypad = event.modifiers().testFlag(Qt::KeypadModifier) || event.key() == Qt::Key_Enter;
    if (isSided(chord.key))
        chord.side = sideOf(event.nativeVirtualKey());
    return chord;
}

std::optional<QString> keyName(const KeyChord& chord)
{
    for (const NamedKey& named : kNamedKeys) {
        if (named.chord == chord)
            return QString::fromLatin1(named.name);
    }
    // What is left of these after the table is a combination the table does not list, such as a
    // Ctrl without a side. A name made from the key alone would lose that detail, so there is
    // none.
    if (isSided(chord.key) || chord.key == Qt::Key_Enter || chord.key == Qt::Key_Backtab)
        return std::nullopt;
    const std::optional<QString> main = mainBlockName(chord.key);
    if (!main)
        return std::nullopt;
    // Keypad 7 without Num Lock arrives as Home with the keypad flag and is named "NumHome",
    // distinct from the "Home" of the main block.
    return chord.keypad ? QStringLiteral("Num") + *main : *main;
}

std::optional<KeyChord> keyFromName(const QString& name)
{
    // The whole name first: "NumLock" is a key of its own, not the keypad's "Lock".
    if (const std::optional<KeyChord> whole = mainBlockKey(name))
        return whole;
    if (!name.startsWith(QLatin1String("Num")))
        return std::nullopt;
    std::optional<KeyChord> keypad = mainBlockKey(name.mid(3));
    // "NumEnter" is refused because Enter already is a keypad key, "NumShift" because Shift has a
    // side.
    if (!keypad || keypad->keypad || keypad->side != KeySide::Any)
        return std::nullopt;
    // "NumEsc" gets this far with Escape, but keyName() gives "NumEscape", so the check below
    // turns it down.
    keypad->keypad = true;
    // Only names the file itself would write.
    if (keyName(*keypad) != name)
        return std::nullopt;
    return keypad;
}

KeyMap KeyMap::defaults()
{
    // The optional is dereferenced unchecked, so each name listed below has to be one that
    // keyFromName() can read.
    const auto keys = [](std::initializer_list<const char*> names) {
        QList<KeyChord> chords;
        for (const char* name : names)
            chords.append(*keyFromName(QString::fromLatin1(name)));
        return chords;
    };
    KeyMap map;
    const char* digits[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};
    // Counts on Cartao1 to Cartao9 being consecutive enumerators: n = 2 gives Cartao3 and the key
    // "3".
    for (int n = 0; n < 9; ++n)
        map.bind(static_cast<KeyAction>(static_cast<int>(KeyAction::Cartao1) + n), keys({digits[n]}));
    map.bind(KeyAction::Esquerda, keys({"Left"}));
    map.bind(KeyAction::Direita, keys({"Right"}));
    map.bind(KeyAction::Acima, keys({"Up"}));
    map.bind(KeyAction::Abaixo, keys({"Down"}));
    map.bind(KeyAction::PaginaAcima, keys({"PageUp"}));
    map.bind(KeyAction::PaginaAbaixo, keys({"PageDown"}));
    map.bind(KeyAction::Primeiro, keys({"Home"}));
    map.bind(KeyAction::Ultimo, keys({"End"}));
    map.bind(KeyAction::Finalizar, keys({"Return", "Enter", "Space", "LeftCtrl"}));
    map.bind(KeyAction::LinhaSeguinte, keys({"Tab"}));
    map.bind(KeyAction::LinhaAnterior, keys({"Shift+Tab"}));
    // The fallback in action() runs from keypad to main block only. "+" alone would already answer
    // both plus keys; "Num-" further down leaves the main block's minus without an action.
    map.bind(KeyAction::AvancarStatus, keys({"+", "Num+"}));
    map.bind(KeyAction::RolarCartaoAcima, keys({"Num/"}));
    map.bind(KeyAction::RolarCartaoAbaixo, keys({"Num*"}));
    map.bind(KeyAction::Finalizados, keys({"Num-", "Backspace"}));
    // Keypad 0 too: with Num Lock off it says Insert.
    map.bind(KeyAction::Velocidade, keys({"0", "Ins"}));
    // Keypad "." too: with Num Lock off it says Delete.
    map.bind(KeyAction::Desfazer, keys({"Delete", "Num."}));
    return map;
}

std::optional<KeyAction> KeyMap::action(const KeyChord& chord) const
{
    if (const auto found = _actions.find(chord); found != _actions.end())
        return found->second;
    if (chord.keypad) {
        KeyChord main = chord;
        main.keypad = false;
        if (const auto found = _actions.find(main); found != _actions.end())
            return found->second;
    }
    return std::nullopt;
}

// Scans the whole map, which is keyed by chord, so the keys come in chord order (key code, then
// keypad, then side) and not in the order they were bound.
QList<KeyChord> KeyMap::keysOf(KeyAction action) const
{
    QList<KeyChord> keys;
    for (const auto& [chord, bound] : _actions) {
        if (bound == action)
            keys.append(chord);
    }
    return keys;
}

void KeyMap::bind(KeyAction action, const QList<KeyChord>& keys)
{
    // The action's old keys go first, so an empty list leaves it with none. Assigning through the
    // key then takes each one from its former owner: binding Tab to Finalizar on top of the
    // defaults leaves LinhaSeguinte without a key.
    std::erase_if(_actions, [action](const auto& entry) { return entry.second == action; });
    for (const KeyChord& key : keys)
        _actions[key] = action;
}

KeyMapParse parseKeyMap(const QString& text)
{
    // Starting from the defaults is what lets an action missing from the text keep its keys. Lines
    // are applied from top to bottom, so when two of them name the same key or the same action,
    // the later one wins.
    KeyMapParse parse {KeyMap::defaults(), {}};
    const QStringList lines = text.split(QLatin1Char('\n'));
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    for (qsizetype number = 1; number <= lines.size(); ++number) {
        QString line = lines[number - 1];
        if (const qsizetype comment = line.indexOf(QLatin1Char('#')); comment >= 0)
            line.truncate(comment);
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        // Only the first '=' separates, so the "=" key can stand on the right: "finalizar = ="
        // binds it.
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0) {
            parse.problems.append(QStringLiteral("linha %1: falta '=' em \"%2\"").arg(number).arg(line));
            continue;
        }
        const QString name = line.left(equals).trimmed();
        const std::optional<KeyAction> action = keyActionFromName(name);
        if (!action) {
            parse.problems.append(QStringLiteral("linha %1: ação desconhecida \"%2\"").arg(number).arg(name));
            continue;
        }
        QList<KeyChord> keys;
        // Keys are separated by white space alone. An unknown one is reported and dropped while
        // the others on the line still count; if none is left, the action ends up without a key.
        for (const QString& keyText : line.mid(equals + 1).split(spaces, Qt::SkipEmptyParts)) {
            if (const std::optional<KeyChord> key = keyFromName(keyText))
                keys.append(*key);
            else
                parse.problems.append(QStringLiteral("linha %1: tecla desconhecida \"%2\"").arg(number).arg(keyText));
        }
        parse.map.bind(*action, keys);
    }
    return parse;
}

QString formatKeyMap(const KeyMap& map)
{
    QString text = QStringLiteral(
        "# Teclas do Korvel KDS: uma ação por linha, \"ação = tecla tecla ...\".\n"
        "# Uma ação que não aparece aqui fica com as teclas de fábrica; \"ação =\" a deixa sem tecla.\n"
        "# Nomes de teclas: Return, Enter (do teclado numérico), Space, Tab, Shift+Tab, Backspace,\n"
        "# Escape, PageUp, PageDown, Home, End, Left, Right, Up, Down, LeftCtrl, RightCtrl, F1 a F12,\n"
        "# letras, algarismos e sinais (NumberSign é o \"#\"); \"Num\" na frente indica a tecla do teclado\n"
        "# numérico (Num+, Num7). Ctrl, Shift e Alt agem ao soltar, e só quando soltos sem outra tecla.\n");
    // An action without keys is still written, as "name =". Left out, it would get its default
    // keys back at the next read.
    for (const KeyAction action : allKeyActions()) {
        QStringList names;
        for (const KeyChord& key : map.keysOf(action)) {
            // A key with no name is left out of the text and is lost on the next read; KeyLearner
            // refuses such keys before they are bound.
            if (const std::optional<QString> name = keyName(key))
                names.append(*name);
        }
        text += keyActionName(action) + QStringLiteral(" =");
        if (!names.isEmpty())
            text += QLatin1Char(' ') + names.join(QLatin1Char(' '));
        text += QLatin1Char('\n');
    }
    return text;
}
