#pragma once

#include "app/modules/home/presenter/actions/pending_actions.h"
#include "framework/latest_value.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <cstddef>

class ILocalStorage;
struct StoreWriteResult;

// The one queue of the display, for every printing location and mode: the actions are tagged with
// their location, so a station changed in the settings or a switch between one station and expo
// leaves nothing unread. Kept under one key of the settings store, written in one transaction per
// change; a write the disk refuses is said (writeProblemStream) and tried again until it holds.
class ActionQueue final : public QObject {
    Q_OBJECT

public:
    static constexpr QLatin1StringView kKey {"filaAcoes"};
    // How long a refused write waits before the next try.
    static constexpr std::chrono::milliseconds kRetry {2000};

    // Without a store the queue lives for this run only.
    explicit ActionQueue(ILocalStorage* store, QString key = QString(kKey));

    // Reads what the last runs left: this key, and the keys older versions kept per location
    // ("filaAcoes.<LocImpId>"); what those hold moves here. Entries kept without their location
    // belong to the location the settings name. Actions queued before it ends go after them.
    QCoro::Task<> load();
    [[nodiscard]] bool loaded() const { return _loaded; }

    [[nodiscard]] PendingActions& pending() { return _pending; }
    [[nodiscard]] const PendingActions& pending() const { return _pending; }
    // After every change of pending(): written to the store and counted.
    void changed();

    [[nodiscard]] LatestValue<std::size_t>& sizeStream() { return _size; }
    // Why the queue is not on disk (the store's reason); empty while it is.
    [[nodiscard]] LatestValue<QString>& writeProblemStream() { return _writeProblem; }

signals:
    void loadedNow();

private:
    QCoro::Task<> write();
    void writeEnded(const StoreWriteResult& result);

    ILocalStorage* _store = nullptr;
    QString _key;
    PendingActions _pending;
    LatestValue<std::size_t> _size;
    LatestValue<QString> _writeProblem;
    bool _loaded = false;
    bool _writing = false;
    bool _dirty = false;
    QTimer _retry;
};
