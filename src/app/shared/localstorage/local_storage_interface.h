#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <utility>

// One setting to keep: its key and its text.
using StoreEntry = std::pair<QString, QString>;

// How a write that waits for the disk ended: written, or the reason it was not.
struct StoreWriteResult final {
    bool written = false;
    QString reason; // empty when written
};

// The settings store: text values by text key. A key that holds nothing reads as "".
class ILocalStorage {
public:
    virtual ~ILocalStorage() = default;

    // The stored value, or "" when the key holds nothing. Waits for the store to open.
    virtual QCoro::Task<QString> get(QString key) = 0;
    // Visible to the next get at once; reaches the disk in the background. Callers need not wait.
    virtual QCoro::Task<> put(QString key, QString value) = 0;
    // Writes every entry together and completes once they are on disk: all of them, or none when
    // the store could not be opened or the disk refuses (the reason comes back). Reads see the new
    // values only once they are written. For saves the installer must be able to trust.
    virtual QCoro::Task<StoreWriteResult> putAll(QList<StoreEntry> entries) = 0;
    // The keys that hold a value and begin with `prefix`, sorted. Waits for the store to open.
    virtual QCoro::Task<QStringList> keysStartingWith(QString prefix) = 0;
};
