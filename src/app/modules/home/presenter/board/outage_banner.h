#pragma once

#include "framework/latest_value.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

class OrdersBoard;

// The red banner across the top of the home screen: polls fail while the orders stay on screen
// (what failed, since when, how old the orders are, how many taps wait), or the queue of taps could
// not be written to disk. Its text ticks every second while an outage lasts, by the server's clock.
class OutageBanner final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The home page's state owns its banner.")
    // Polls fail and the orders stay up.
    Q_PROPERTY(bool outage READ outage NOTIFY changed)
    // The queue of taps could not be written to disk: the banner stands, outage or not.
    Q_PROPERTY(bool queueNotKept READ queueNotKept NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)

public:
    explicit OutageBanner(OrdersBoard& board, QObject* parent = nullptr);

    [[nodiscard]] bool outage() const { return _since.isValid(); }
    [[nodiscard]] bool queueNotKept() const { return !_queueProblem.isEmpty(); }
    [[nodiscard]] QString text() const { return _text; }

signals:
    void changed();

private:
    void onOutage(const std::shared_ptr<const class Failure>& failure);
    void refresh();

    OrdersBoard& _board;
    QDateTime _since;
    QString _refusal;
    QString _queueProblem;
    QString _text;
    QTimer _clock;
    Subscription _outageSubscription;
    Subscription _queueSubscription;
    Subscription _queueProblemSubscription;
};
