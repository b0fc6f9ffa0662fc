#pragma once

#include "app/history/service_speed.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <optional>

class HistoryStore;

// The slim strip over the grid: today's orders that left, their median and 90th-percentile time
// from launch to leaving, and how many took longer than the late time. Worked out from the order
// history after every poll; hidden without a working history or with KDS_SPEED_STRIP=off.
class ServiceSpeedStrip : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The home screen makes its strip")
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)

public:
    // The value of KDS_SPEED_STRIP that hides the strip.
    [[nodiscard]] static bool wanted(const QString& setting);

    explicit ServiceSpeedStrip(QObject* parent = nullptr);

    // Shown when wanted and the history works; nothing is shown before the first figures.
    void setStore(HistoryStore* store, bool wanted);
    // Asks for the figures of the service day holding `now` (server clock).
    void refresh(const QDateTime& now, std::optional<std::int64_t> lateAfterMinutes);

    [[nodiscard]] bool shown() const;
    [[nodiscard]] QString text() const { return _text; }

    // The strip's text for these figures.
    [[nodiscard]] static QString describe(const history::ServiceSpeed& speed, std::optional<std::int64_t> lateAfterMinutes);

signals:
    void changed();

private:
    QPointer<HistoryStore> _store;
    bool _wanted = true;
    QString _text;
};
