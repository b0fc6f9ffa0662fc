#pragma once

#include <QString>

class QObject;

// The two outcome bars of a save. Both return at once and hand the bar to the application's notice
// host only after the current frame, so they may be called while a screen is being built.
// `context` is any QML item or object that QML created; it is used only to find the host.
void successSnackBar(const QObject* context);
void errorSnackBar(const QString& message, const QObject* context);
