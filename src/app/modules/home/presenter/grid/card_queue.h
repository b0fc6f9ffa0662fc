#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <vector>

// Hands the grid's new cells their turn to make a card, one cell at a time and in the grid's order.
// A card is made between frames (asynchronously) once its turn comes, so a screen filling with
// orders shows its first rows first and no frame waits for the whole screenful to be made.
class CardQueue : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Cells waiting for their turn, the one making its card included.
    Q_PROPERTY(int pending READ pending NOTIFY pendingChanged)

public:
    explicit CardQueue(QObject* parent = nullptr) : QObject(parent) {}

    // `cell` wants its first card; its "turn" property turns true when it may start making it.
    // False when cards cannot be made between frames here (no window lends the engine its
    // incubation): the cell makes its card at once. False too for a cell whose "made" is already
    // true: it has its card. A waiting cell made meanwhile is passed over.
    Q_INVOKABLE bool request(QObject* cell, int index);
    // `cell` has its card, or wants none any more: the next cell's turn comes.
    Q_INVOKABLE void release(QObject* cell);

    [[nodiscard]] int pending() const;

signals:
    void pendingChanged();

private:
    void grantNext();

    struct Waiting {
        QPointer<QObject> cell;
        int index = 0;
    };
    std::vector<Waiting> _waiting;
    QPointer<QObject> _current;
};
