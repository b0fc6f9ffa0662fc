#pragma once

#include "app/shared/localstorage/local_storage_interface.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QThread>

#include <coroutine>
#include <deque>
#include <map>

class StoreWriter;

// The settings store "db" in the user's documents directory, on SQLite. Opening starts in the
// constructor on a worker thread; reads and writes issued before it has finished wait and then run
// in the order they were issued. Values are served from memory, so a write is visible to the next
// read at once while the worker writes it to disk.
//
// A store that cannot be opened is reported on the console with its path and cause; the session
// then goes on with an in-memory store (every key reads "" until written), so the display still
// starts and works with its defaults instead of waiting for ever. A putAll on such a store fails
// with that cause, so a save never claims what the next start would not find.
class LocalStorageHive final : public QObject, public ILocalStorage {
    Q_OBJECT

public:
    LocalStorageHive();
    // Opens the store in the given directory instead of the documents directory.
    explicit LocalStorageHive(const QString& directory);
    ~LocalStorageHive() override;

    QCoro::Task<QString> get(QString key) override;
    QCoro::Task<> put(QString key, QString value) override;
    QCoro::Task<StoreWriteResult> putAll(QList<StoreEntry> entries) override;
    QCoro::Task<QStringList> keysStartingWith(QString prefix) override;

    [[nodiscard]] bool isOpen() const { return _open; }
    // Why the store could not be opened; empty when it opened.
    [[nodiscard]] QString openError() const { return _openError; }
    [[nodiscard]] QString filePath() const { return _filePath; }
    // Completes once every write handed over so far is on disk (for tests and a clean shutdown).
    void flush();

    static QString defaultDirectory();

signals:
    void opened();

private:
    struct OpenAwaiter {
        LocalStorageHive& store;
        bool await_ready() const noexcept { return store._open || store._closing; }
        void await_suspend(std::coroutine_handle<> handle) { store._waiting.push_back(handle); }
        void await_resume() const noexcept {}
    };

    // A putAll handed to the worker, until the worker says how it went.
    struct PendingWrite {
        bool done = false;
        QString error;
        std::coroutine_handle<> handle;
    };
    struct WrittenAwaiter {
        LocalStorageHive& store;
        quint64 id;
        bool await_ready() const noexcept { return store._pendingWrites[id].done; }
        void await_suspend(std::coroutine_handle<> handle) { store._pendingWrites[id].handle = handle; }
        QString await_resume()
        {
            const QString error = store._pendingWrites[id].error;
            store._pendingWrites.erase(id);
            return error;
        }
    };

    void onOpened(const QHash<QString, QString>& values, const QString& error);
    void onWritten(quint64 id, const QString& error);

    QString _filePath;
    bool _open = false;
    bool _closing = false; // going away: reads and writes still waiting fail
    QString _openError;
    QHash<QString, QString> _values;
    std::deque<std::coroutine_handle<>> _waiting;
    // Write order: a put issued while a putAll is on its way wins over it, as on disk.
    quint64 _sequence = 0;
    QHash<QString, quint64> _keyWrittenAt;
    std::map<quint64, PendingWrite> _pendingWrites;
    QThread _thread;
    StoreWriter* _writer = nullptr;
};
