#pragma once

#include <QEasingCurve>
#include <QPointF>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// Easing curves for animations that map a linear controller value (QML has no evaluator of its own).
class Curves final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit Curves(QObject* parent = nullptr) : QObject(parent) {}

    // Material's fast-out-slow-in: cubic Bézier through (0.4, 0.0) and (0.2, 1.0).
    Q_INVOKABLE static qreal fastOutSlowIn(qreal t)
    {
        static const QEasingCurve curve = [] {
            QEasingCurve c(QEasingCurve::BezierSpline);
            c.addCubicBezierSegment(QPointF(0.4, 0.0), QPointF(0.2, 1.0), QPointF(1.0, 1.0));
            return c;
        }();
        return curve.valueForProgress(t);
    }
};
