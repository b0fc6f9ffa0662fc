/*
 * Turns key events into bindings, one action at a time. Presses and releases go first through the
 * held-key tracker, which filters out repeats and chords; what remains reaches answer(), which
 * binds the key, keeps the old ones or refuses, and next() moves the step on. `_step` indexes
 * allKeyActions(), so each use of it has to follow a done() check. Past the last action the map is
 * saved and finished() is emitted once.
 */
#include "app/keys/key_learner.h"

#include "app/keys/key_map_file.h"
#include "app/shared/console/console.h"

#include <QKeyEvent>

KeyLearner::KeyLearner(QQuickItem* parent) : QQuickItem(parent), _map(key_map_file::load())
{
    setFlag(ItemAcceptsInputMethod, false);
}

int KeyLearner::total() const
{
    return static_cast<int>(allKeyActions().size());
}

bool KeyLearner::done() const
{
    return _step >= allKeyActions().size();
}

QString KeyLearner::prompt() const
{
    if (done())
        return QString();
    return tr("Pressione a tecla para: %1").arg(keyActionDescription(allKeyActions()[_step]));
}

void KeyLearner::keyPressEvent(QKeyEvent* event)
{
    event->accept();
    // The press is recorded before any early return; otherwise the later release would be judged
    // against a wrong set of held keys.
    const HeldKeys::Press press = _held.press(*event);
    if (done() || press.repeat || press.modifier)
        return;
    answer(KeyChord::fromEvent(*event));
}

void KeyLearner::keyReleaseEvent(QKeyEvent* event)
{
    event->accept();
    if (const std::optional<KeyChord> lone = _held.release(*event); lone && !done())
        answer(*lone);
}

void KeyLearner::focusOutEvent(QFocusEvent* event)
{
    _held.clear();
    QQuickItem::focusOutEvent(event);
}

void KeyLearner::answer(const KeyChord& chord)
{
    const KeyAction action = allKeyActions()[_step];
    if (chord.key == Qt::Key_Escape) {
        // The keys it keeps are as good as answered: no later question may take them unseen.
        for (const KeyChord& kept : _map.keysOf(action))
            _taken.try_emplace(kept, action);
        _message = tr("\"%1\" ficou como estava.").arg(keyActionName(action));
        next();
        return;
    }
    const std::optional<QString> name = keyName(chord);
    if (!name) {
        _message = tr("Esta tecla não pode ser usada; pressione outra.");
        emit changed();
        return;
    }
    // Whole chords are compared: with "1" taken, keypad 1 is still free for another action.
    if (const auto taken = _taken.find(chord); taken != _taken.end()) {
        _message = tr("A tecla %1 já é de \"%2\"; pressione outra.").arg(*name, keyActionName(taken->second));
        emit changed();
        return;
    }
    _taken[chord] = action;
    _map.bind(action, {chord});
    _message = QStringLiteral("%1 = %2").arg(keyActionName(action), *name);
    next();
}

void KeyLearner::next()
{
    ++_step;
    if (!done()) {
        emit changed();
        return;
    }
    // The last answer's message is replaced by the result of the save.
    QString error;
    const bool saved = key_map_file::save(_map, &error);
    _message = saved ? tr("Teclas gravadas em %1").arg(key_map_file::path())
                     : tr("Não foi possível gravar %1: %2").arg(key_map_file::path(), error);
    console::out(_message);
    emit changed();
    emit finished(saved);
}
