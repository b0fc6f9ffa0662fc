/*
 * Holds the pending actions in memory and mirrors them as text under one store key. load merges
 * what the store kept with what was queued meanwhile; changed then publishes the count and starts
 * write, which loops while _dirty is set. Until _loaded is set nothing is written, so an early
 * action cannot overwrite the stored queue. A refused write leaves _dirty set and starts the timer
 * that calls write again.
 */
#include "app/modules/home/presenter/actions/action_queue.h"

#include "app/shared/console/console.h"
#include "app/shared/localstorage/local_storage_interface.h"
#include "app/shared/localstorage/store_keys.h"

#include <QPointer>

ActionQueue::ActionQueue(ILocalStorage* store, QString key)
    : _store(store), _key(std::move(key)), _size(0), _writeProblem(QString())
{
    _retry.setSingleShot(true);
    _retry.setInterval(kRetry);
    // Dropping the task does not cancel it: a QCoro task starts at once and runs on without its
    // handle.
    connect(&_retry, &QTimer::timeout, this, [this] { (void)write(); });
}

QCoro::Task<> ActionQueue::load()
{
    // Becomes null if the queue is destroyed during a store call. The store reference and the key
    // are held in locals, so members are touched again only after the check.
    QPointer<ActionQueue> self(this);
    PendingActions loaded;
    QList<StoreEntry> moved;
    if (_store) {
        ILocalStorage& store = *_store;
        const QString key = _key;
        const QString stations = co_await store.get(QString(store_keys::kLocImpId.name));
        const QString text = co_await store.get(key);
        // The setting may list several locations; from "3, 5" the first, "3", is taken.
        const QString settingsStation = stations.split(QLatin1Char(',')).value(0).trimmed();
        loaded = PendingActions::fromText(text, settingsStation);
        const QString prefix = key + QLatin1Char('.');
        const QStringList older = co_await store.keysStartingWith(prefix);
        for (const QString& oldKey : older) {
            const QString oldText = co_await store.get(oldKey);
            // A key moved earlier stays in the store with empty text, so it is skipped here.
            if (oldText.isEmpty())
                continue;
            // The location is the rest of the key: "filaAcoes.7" gives "7".
            const PendingActions left = PendingActions::fromText(oldText, oldKey.mid(prefix.size()));
            for (const PendingActions::Action& action : left.actions())
                loaded.append(action);
            moved.append({oldKey, QString()});
        }
        if (!self)
            co_return;
    }
    // Anything queued in this run before the store answered goes after what the last runs left.
    for (const PendingActions::Action& action : _pending.actions())
        loaded.append(action);
    _pending = std::move(loaded);
    _loaded = true;
    if (!moved.isEmpty() && _store) {
        // The move in one transaction: the old keys emptied only with the new one written.
        moved.prepend({_key, _pending.toText()});
        const StoreWriteResult result = co_await _store->putAll(moved);
        if (!self)
            co_return;
        if (!result.written)
            _dirty = true;
    }
    emit loadedNow();
    changed();
}

void ActionQueue::changed()
{
    // The count is published even before loading ends or without a store.
    if (!_size.isClosed())
        _size.add(_pending.sendable());
    if (!_store || !_loaded)
        return;
    _dirty = true;
    (void)write();
}

QCoro::Task<> ActionQueue::write()
{
    // A change that arrives during a write is not lost: changed has set _dirty, and the running
    // loop sees it.
    if (_writing || !_store)
        co_return;
    QPointer<ActionQueue> self(this);
    _writing = true;
    ILocalStorage& store = *_store;
    // One transaction per change, on disk before the next: a power cut keeps what was done. Changes
    // made while one is written go together in the next.
    while (_dirty) {
        // Cleared before the text is taken, so a change made while putAll is suspended sets it
        // again and gets another round.
        _dirty = false;
        _retry.stop();
        QList<StoreEntry> entries;
        entries.append(StoreEntry(_key, _pending.toText()));
        const StoreWriteResult result = co_await store.putAll(entries);
        if (!self)
            co_return;
        writeEnded(result);
        // writeEnded has set _dirty again, so without this break the loop would retry at once
        // instead of waiting for the timer.
        if (!result.written)
            break;
    }
    _writing = false;
}

void ActionQueue::writeEnded(const StoreWriteResult& result)
{
    if (!result.written) {
        // An empty reason would read as "no problem" on the stream, so it is replaced by "?".
        const QString reason = result.reason.isEmpty() ? QStringLiteral("?") : result.reason;
        // Retries that fail for the same reason are neither logged nor published again.
        if (_writeProblem.value().value_or(QString()) != reason) {
            console::warning(kdsQueue, QStringLiteral(" ** FILA DE ACOES NAO GRAVADA: %1 ** ").arg(reason));
            if (!_writeProblem.isClosed())
                _writeProblem.add(reason);
        }
        _dirty = true;
        _retry.start();
        return;
    }
    if (!_writeProblem.value().value_or(QString()).isEmpty()) {
        console::info(kdsQueue, QStringLiteral(" ** FILA DE ACOES GRAVADA ** "));
        if (!_writeProblem.isClosed())
            _writeProblem.add(QString());
    }
}
