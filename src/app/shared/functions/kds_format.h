#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// The display's colour helpers for QML. Quantities are formatted in C++ where the number keeps
// whether the server wrote it as an integer or a real; QML numbers cannot tell 1 from 1.0.
class KdsFormat final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit KdsFormat(QObject* parent = nullptr) : QObject(parent) {}
    static KdsFormat* create(QQmlEngine*, QJSEngine*) { return new KdsFormat; }

    // Black or white text for the background.
    Q_INVOKABLE static QColor textColorFor(const QColor& background);
    // A configuration colour text (RRGGBB), or the fixed fallback colour when it is not one.
    Q_INVOKABLE static QColor configColor(const QString& text);
    // The colour drawn for a missing or malformed configuration colour.
    Q_INVOKABLE static QColor fallbackColor();
};
