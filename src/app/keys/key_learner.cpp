#include "app/keys/key_learner.h"

#include "app/keys/key_map_file.h"

#include <QKeyEvent>
#include <QTextStream>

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
    return QStringLiteral("Pressione a tecla para: %1").arg(keyActionDescription(allKeyActions()[_step]));
}

void KeyLearner::keyPressEvent(QKeyEvent* event)
{
    event->accept();
    if (done() || event->isAutoRepeat())
        return;
    const KeyAction action = allKeyActions()[_step];
    const KeyChord chord = KeyChord::fromEvent(*event);
    if (chord.key == Qt::Key_Escape) {
        _message = QStringLiteral("\"%1\" ficou como estava.").arg(keyActionName(action));
        next();
        return;
    }
    const std::optional<QString> name = keyName(chord);
    if (!name) {
        _message = QStringLiteral("Esta tecla não pode ser usada; pressione outra.");
        emit changed();
        return;
    }
    if (const auto taken = _taken.find(chord); taken != _taken.end()) {
        _message = QStringLiteral("A tecla %1 já é de \"%2\"; pressione outra.").arg(*name, keyActionName(taken->second));
        emit changed();
        return;
    }
    _taken[chord] = action;
    _map.bind(action, {chord});
    _message = QStringLiteral("%1 = %2").arg(keyActionName(action), *name);
    next();
}

void KeyLearner::keyReleaseEvent(QKeyEvent* event)
{
    event->accept();
}

void KeyLearner::next()
{
    ++_step;
    if (!done()) {
        emit changed();
        return;
    }
    QString error;
    const bool saved = key_map_file::save(_map, &error);
    _message = saved ? QStringLiteral("Teclas gravadas em %1").arg(key_map_file::path())
                     : QStringLiteral("Não foi possível gravar %1: %2").arg(key_map_file::path(), error);
    QTextStream(stdout) << _message << Qt::endl;
    emit changed();
    emit finished(saved);
}
