#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <utility>
#include <vector>

class CardKdsState;

// The cards on screen by the order each shows, so that a key can reach the very card of an order
// (its busy lines and queued marks) without a search of the screen. A card enters when it shows an
// order and leaves when it shows another or goes.
class CardRegistry : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The published orders hold the registry of their cards.")

public:
    using QObject::QObject;

    void enter(std::int64_t kdsPedidoId, CardKdsState* card);
    void leave(CardKdsState* card);
    // The card that shows the order, the latest to show it when two do; nullptr for none.
    [[nodiscard]] CardKdsState* cardOf(std::int64_t kdsPedidoId) const;

private:
    std::vector<std::pair<std::int64_t, QPointer<CardKdsState>>> _cards;
};
