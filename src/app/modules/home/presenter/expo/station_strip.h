#pragma once

#include "framework/latest_value.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class OrdersBoard;

// The strip of the locations' states on an expo screen: shown while any location does not answer,
// naming every location, the silent ones with the time of their last answer, so a location down
// with no orders on screen is seen as down too.
class StationStrip : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The home page's state owns the strip.")
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    // One entry per location, in the settings' order: {"text": "Local 2 · sem resposta desde 14:32",
    // "answering": false}.
    Q_PROPERTY(QVariantList stations READ stations NOTIFY changed)

public:
    explicit StationStrip(OrdersBoard& board, QObject* parent = nullptr);

    [[nodiscard]] bool shown() const { return _shown; }
    [[nodiscard]] QVariantList stations() const { return _stations; }

signals:
    void changed();

private:
    void refresh();

    OrdersBoard* _board = nullptr;
    Subscription _orders;
    bool _shown = false;
    QVariantList _stations;
};
