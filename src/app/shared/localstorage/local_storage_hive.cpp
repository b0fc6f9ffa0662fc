/*
 * Keeps settings as key and value texts in memory and stores them in an SQLite file through a
 * worker thread. The constructor queues the opening on StoreWriter, whose result comes back to
 * onOpened; until then reads and writes wait and are resumed in order. Reads are answered from
 * memory alone. put changes memory at once and leaves the disk to follow, while putAll changes
 * memory only after the worker confirms the commit through onWritten. Both draw from one sequence
 * counter, which decides whose value stays in memory when they overlap.
 */
#include "app/shared/localstorage/local_storage_hive.h"

#include "app/shared/console/console.h"

#include <stdexcept>

#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>

#include <atomic>
#include <cstdio>
#include <vector>

// Lives on the store's worker thread and owns the SQLite connection.
class StoreWriter final : public QObject {
public:
    explicit StoreWriter(QString connectionName) : _connectionName(std::move(connectionName)) {}
    ~StoreWriter() override
    {
        {
            // The inner scope ends this handle's life before removeDatabase, which expects no
            // QSqlDatabase object to still refer to the connection.
            QSqlDatabase db = QSqlDatabase::database(_connectionName, false);
            if (db.isOpen())
                db.close();
        }
        QSqlDatabase::removeDatabase(_connectionName);
    }

    // Returns the stored values, or sets error.
    QHash<QString, QString> open(const QString& directory, const QString& filePath, QString& error)
    {
        QHash<QString, QString> values;
        if (directory.isEmpty()) {
            error = QCoreApplication::translate("LocalStorage", "não há pasta de documentos");
            return values;
        }
        if (!QDir().mkpath(directory)) {
            error = QCoreApplication::translate("LocalStorage", "não foi possível criar a pasta %1").arg(directory);
            return values;
        }
        // The connection is created here and not in the constructor because Qt ties a connection
        // to the thread that created it, and this method runs on the worker.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), _connectionName);
        db.setDatabaseName(filePath);
        if (!db.open()) {
            error = db.lastError().text();
            return values;
        }
        QSqlQuery query(db);
        const char* setup[] = {
            "PRAGMA journal_mode=WAL",
            // Settings are written rarely, and an installer may switch the box off right after
            // "Sucesso ao salvar!": every commit waits for the disk.
            "PRAGMA synchronous=FULL",
            "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value TEXT)",
        };
        // The first failing statement ends the opening: error is set, _ready stays false, and
        // later writes do not touch the database.
        for (const char* statement : setup) {
            if (!query.exec(QString::fromLatin1(statement))) {
                error = query.lastError().text();
                db.close();
                return values;
            }
        }
        if (!query.exec(QStringLiteral("SELECT key, value FROM settings"))) {
            error = query.lastError().text();
            db.close();
            return values;
        }
        while (query.next())
            values.insert(query.value(0).toString(), query.value(1).toString());
        // Set only once the table exists and its rows are loaded, so write and writeAll act on a
        // fully opened store.
        _ready = true;
        return values;
    }

    // Runs as a statement of its own, outside any explicit transaction. Nobody waits for the
    // outcome, so a failure is only logged; writeAll is the one that reports back.
    void write(const QString& key, const QString& value)
    {
        if (!_ready)
            return;
        QSqlQuery query(QSqlDatabase::database(_connectionName, false));
        // Bound values: a key or value can never change what the statement does.
        query.prepare(QStringLiteral("INSERT INTO settings (key, value) VALUES (?, ?) "
                                     "ON CONFLICT(key) DO UPDATE SET value = excluded.value"));
        query.addBindValue(key);
        query.addBindValue(value);
        if (!query.exec()) {
            console::warning(kdsStore,
                QStringLiteral("Falha ao gravar a configuração \"%1\": %2").arg(key, query.lastError().text()));
        }
    }

    // Writes every entry in one transaction; the reason it failed, or empty when all are on disk.
    QString writeAll(const QList<StoreEntry>& entries)
    {
        if (!_ready)
            return QCoreApplication::translate("LocalStorage", "o armazenamento local não está aberto");
        QSqlDatabase db = QSqlDatabase::database(_connectionName, false);
        if (!db.transaction())
            return db.lastError().text();
        QSqlQuery query(db);
        query.prepare(QStringLiteral("INSERT INTO settings (key, value) VALUES (?, ?) "
                                     "ON CONFLICT(key) DO UPDATE SET value = excluded.value"));
        // The statement is prepared once and rebound by position for each entry: 0 is the key, 1
        // the value. If the third of five entries fails, the rollback also takes back the first
        // two.
        for (const auto& [key, value] : entries) {
            query.bindValue(0, key);
            query.bindValue(1, value);
            if (!query.exec()) {
                const QString error = query.lastError().text();
                query.finish();
                db.rollback();
                return error;
            }
        }
        // The statement is released before the commit, as it is before the rollback above, so it
        // is not still active when the transaction ends.
        query.finish();
        if (!db.commit()) {
            const QString error = db.lastError().text();
            // Ends the transaction the failed commit may have left open; otherwise the next
            // writeAll could not begin its own.
            db.rollback();
            return error;
        }
        return {};
    }

private:
    QString _connectionName;
    bool _ready = false;
};

namespace {
// Qt registers connections by name for the whole process, so each store needs its own: the first
// gets kds-store-0, the second kds-store-1.
QString nextConnectionName()
{
    static std::atomic<int> counter{0};
    return QStringLiteral("kds-store-%1").arg(counter.fetch_add(1));
}
} // namespace

QString LocalStorageHive::defaultDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

LocalStorageHive::LocalStorageHive() : LocalStorageHive(defaultDirectory()) {}

LocalStorageHive::LocalStorageHive(const QString& directory)
    : _filePath(directory.isEmpty() ? QString() : QDir(directory).filePath(QStringLiteral("db.sqlite")))
{
    _writer = new StoreWriter(nextConnectionName());
    _writer->moveToThread(&_thread);
    // Deleting the writer through the finished signal runs its destructor on the worker thread,
    // where its connection was opened and has to be closed.
    connect(&_thread, &QThread::finished, _writer, &QObject::deleteLater);
    _thread.start();

    QPointer<LocalStorageHive> self(this);
    const QString filePath = _filePath;
    // This is the first call queued to the writer, and queued calls run in order, so any later
    // write finds the opening already attempted.
    QMetaObject::invokeMethod(_writer, [writer = _writer, directory, filePath, self] {
        QString error;
        const auto values = writer->open(directory, filePath, error);
        QMetaObject::invokeMethod(self.data(), [self, values, error] {
            if (self)
                self->onOpened(values, error);
        }, Qt::QueuedConnection);
    }, Qt::QueuedConnection);
}

LocalStorageHive::~LocalStorageHive()
{
    // After wait() the worker posts nothing more, and results it has already queued for this
    // object are no longer delivered. A putAll ended below as closed may therefore have reached
    // the disk.
    _thread.quit();
    _thread.wait();
    // Reads and writes still waiting for the opening fail now, so the tasks awaiting them finish
    // instead of staying suspended for ever, and none of them goes on to use what is already gone.
    _closing = true;
    while (!_waiting.empty()) {
        auto handle = _waiting.front();
        _waiting.pop_front();
        handle.resume();
    }
    // Writes the worker never confirmed end as not written.
    std::vector<std::coroutine_handle<>> unconfirmed;
    // Handles are gathered first and resumed after the loop, so no resumed task runs while
    // _pendingWrites is being walked.
    for (auto& [id, pending] : _pendingWrites) {
        pending.done = true;
        pending.error = QCoreApplication::translate("LocalStorage", "o armazenamento local foi fechado");
        if (pending.handle)
            unconfirmed.push_back(pending.handle);
    }
    for (auto handle : unconfirmed)
        handle.resume();
}

void LocalStorageHive::onOpened(const QHash<QString, QString>& values, const QString& error)
{
    _values = values;
    _openError = error;
    if (!error.isEmpty()) {
        const QString where = _filePath.isEmpty() ? QStringLiteral("(sem pasta de documentos)") : _filePath;
        console::warning(kdsStore,
            QStringLiteral("Falha ao abrir o armazenamento local %1: %2 (as configurações desta sessão ficam só na memória)")
                .arg(where, error));
    }
    // Set after a failed opening too: the store then works from memory, get and put carry on, and
    // putAll reports the failure.
    _open = true;
    // Resume waiting reads and writes in the order they were issued.
    while (!_waiting.empty()) {
        auto handle = _waiting.front();
        _waiting.pop_front();
        handle.resume();
    }
    emit opened();
}

QCoro::Task<QString> LocalStorageHive::get(QString key)
{
    co_await OpenAwaiter{*this};
    if (_closing)
        throw std::runtime_error("settings store closed");
    // A key that was never stored gives a null QString, not an error.
    co_return _values.value(key);
}

QCoro::Task<> LocalStorageHive::put(QString key, QString value)
{
    co_await OpenAwaiter{*this};
    if (_closing)
        throw std::runtime_error("settings store closed");
    // Memory changes before the disk write is even queued, so a get that follows sees the new
    // value. The task ends without waiting for the disk.
    _values.insert(key, value);
    _keyWrittenAt.insert(key, ++_sequence);
    if (_openError.isEmpty()) {
        QMetaObject::invokeMethod(_writer, [writer = _writer, key, value] { writer->write(key, value); },
            Qt::QueuedConnection);
    }
}

QCoro::Task<QStringList> LocalStorageHive::keysStartingWith(QString prefix)
{
    co_await OpenAwaiter{*this};
    QStringList keys;
    for (auto it = _values.cbegin(); it != _values.cend(); ++it) {
        // A key whose value is empty counts as not set and is left out; an empty prefix matches
        // every other key.
        if (it.key().startsWith(prefix) && !it.value().isEmpty())
            keys.append(it.key());
    }
    // QHash has no defined order, so sorting gives callers a stable list.
    keys.sort();
    co_return keys;
}

QCoro::Task<StoreWriteResult> LocalStorageHive::putAll(QList<StoreEntry> entries)
{
    co_await OpenAwaiter{*this};
    if (_closing)
        co_return StoreWriteResult{false, QCoreApplication::translate("LocalStorage", "o armazenamento local foi fechado")};
    if (!_openError.isEmpty())
        co_return StoreWriteResult{false, QCoreApplication::translate("LocalStorage", "o armazenamento local não abriu: %1").arg(_openError)};

    const quint64 id = ++_sequence;
    // Creates the entry before the work is posted, because onWritten ignores an id it cannot find.
    _pendingWrites[id];
    QPointer<LocalStorageHive> self(this);
    QMetaObject::invokeMethod(_writer, [writer = _writer, entries, id, self] {
        const QString error = writer->writeAll(entries);
        QMetaObject::invokeMethod(self.data(), [self, id, error] {
            if (self)
                self->onWritten(id, error);
        }, Qt::QueuedConnection);
    }, Qt::QueuedConnection);

    const QString error = co_await WrittenAwaiter{*this, id};
    if (!error.isEmpty()) {
        console::warning(kdsStore, QStringLiteral("Falha ao gravar as configurações: ") + error);
        co_return StoreWriteResult{false, error};
    }
    if (_closing)
        co_return StoreWriteResult{false, QCoreApplication::translate("LocalStorage", "o armazenamento local foi fechado")};
    for (const auto& [key, value] : entries) {
        // A put issued after this write started reached the disk after it too: it stays.
        if (_keyWrittenAt.value(key) < id) {
            _values.insert(key, value);
            _keyWrittenAt.insert(key, id);
        }
    }
    co_return StoreWriteResult{true, {}};
}

void LocalStorageHive::onWritten(quint64 id, const QString& error)
{
    auto it = _pendingWrites.find(id);
    if (it == _pendingWrites.end())
        return;
    it->second.done = true;
    it->second.error = error;
    if (auto handle = it->second.handle)
        handle.resume();
}

// The empty call blocks until the worker has run everything queued before it. It must not be
// called from the worker thread, which would wait for itself. Results of putAll still arrive later
// through the event loop, and before the opening is reported this returns at once.
void LocalStorageHive::flush()
{
    if (!_open)
        return;
    QMetaObject::invokeMethod(_writer, [] {}, Qt::BlockingQueuedConnection);
}
