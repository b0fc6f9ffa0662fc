#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// Puts the on-screen keyboard away at the first key of a hardware keyboard, so it stops covering
// the screen of someone who types on real keys; the next tap on a field raises it again. Only keys
// that come from the platform count: the ones the on-screen keyboard sends itself never hide it.
// Watches while it exists.
class OnScreenKeyboardHider : public QObject {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit OnScreenKeyboardHider(QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
