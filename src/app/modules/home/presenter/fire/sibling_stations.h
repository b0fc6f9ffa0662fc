#pragma once

#include "app/modules/home/presenter/fire/fire_planner.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <map>
#include <memory>

class CustomDio;
class ILocalStorage;
namespace home {
class Datasource;
}

namespace fire {

// The sibling stations as typed on the settings screen ("2, 5"): the ids in order, once each, or
// why the list is refused (an id that is not a number, or one of this display's own stations).
struct SiblingList {
    QStringList ids;
    QString error;
};
[[nodiscard]] SiblingList parseSiblings(const QString& typed, const QStringList& ownStations);

// Asks the back office at the typed address for each sibling's orders, as the display will: why
// one cannot be a sibling (the back office does not know it, or could not be asked), or nothing.
[[nodiscard]] QCoro::Task<QString> checkSiblings(QString ip, QString porta, QStringList ids);

} // namespace fire

// A single-station display's sibling stations, read only: asked for their orders at the display's
// own interval, never shown, their lines only placing this station's start times. A sibling whose
// request fails counts as silent: its lines hold nothing until it answers again, since lines it
// may have made meanwhile would hold this station's food back for nothing.
class SiblingOrders final : public QObject {
    Q_OBJECT

public:
    SiblingOrders(CustomDio& dio, ILocalStorage& storage, QObject* parent = nullptr);
    ~SiblingOrders() override;

    // The siblings to ask; the orders of any other are forgotten.
    void setStations(const QStringList& ids);
    // One request to each sibling whose last one does not wait still.
    void poll(std::int64_t tempoPreparoAtencao);
    // The answering siblings' latest orders.
    [[nodiscard]] FirePlanner::Siblings orders() const;

signals:
    void answered();

private:
    struct Sibling;
    CustomDio& _dio;
    ILocalStorage& _storage;
    std::map<QString, std::shared_ptr<Sibling>> _siblings;
};
