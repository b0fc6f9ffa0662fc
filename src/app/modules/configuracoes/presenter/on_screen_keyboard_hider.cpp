#include "app/modules/configuracoes/presenter/on_screen_keyboard_hider.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QInputMethod>

OnScreenKeyboardHider::OnScreenKeyboardHider(QObject* parent) : QObject(parent)
{
    QCoreApplication::instance()->installEventFilter(this);
}

bool OnScreenKeyboardHider::eventFilter(QObject* watched, QEvent* event)
{
    // A key from the platform reaches the window as a spontaneous event; the on-screen keyboard
    // hands its keys to the window from inside the application.
    if (event->type() == QEvent::KeyPress && event->spontaneous() && watched->isWindowType()) {
        QInputMethod* inputMethod = QGuiApplication::inputMethod();
        if (inputMethod->isVisible())
            inputMethod->hide();
    }
    return false;
}
