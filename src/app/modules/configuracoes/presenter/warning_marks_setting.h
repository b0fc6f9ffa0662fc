#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class WarningMarks;

// The settings screen's switch for the warning marks: on or off for this display, kept in the
// store and shown on the cards at once. Greyed out while KDS_WARNING_MARKS decides.
class WarningMarksSetting : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool on READ on NOTIFY changed)
    Q_PROPERTY(bool forced READ forced CONSTANT)

public:
    // Looks the run's marks up; without them the switch shows off and changes nothing.
    explicit WarningMarksSetting(QObject* parent = nullptr);

    [[nodiscard]] bool on() const;
    [[nodiscard]] bool forced() const;
    Q_INVOKABLE void choose(bool on);

signals:
    void changed();

private:
    QPointer<WarningMarks> _marks;
};
