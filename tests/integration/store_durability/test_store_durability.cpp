// The settings store survives its process being killed at any moment while settings are written:
// afterwards it opens, SQLite finds it intact, and every key holds either the value it had before
// or one the writer wrote, never a torn or mixed one, and nothing written before the writer's last
// checkpoint is lost.
#include "store_durability_values.h"

#include "app/shared/localstorage/local_storage_hive.h"

#include <QDir>
#include <QHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <qcoro/qcorotask.h>

#include "support/test_main.h"

namespace test_store_durability {

namespace {
using Snapshot = QHash<QString, QString>;

// Reads the store file directly through SQLite, after checking the file's integrity.
void readStoreFile(const QString& path, Snapshot& snapshot)
{
    snapshot.clear();
    const QString connection = QStringLiteral("durability-check");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        QVERIFY2(db.open(), qPrintable(db.lastError().text()));
        QSqlQuery query(db);
        QVERIFY2(query.exec(QStringLiteral("PRAGMA integrity_check")), qPrintable(query.lastError().text()));
        QStringList problems;
        while (query.next())
            problems << query.value(0).toString();
        QCOMPARE(problems, QStringList {QStringLiteral("ok")});
        QVERIFY2(query.exec(QStringLiteral("SELECT key, value FROM settings")), qPrintable(query.lastError().text()));
        while (query.next())
            snapshot.insert(query.value(0).toString(), query.value(1).toString());
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
}

int envInt(const char* name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}
} // namespace

class TestStoreDurability final : public QObject {
    Q_OBJECT

private slots:
    void killedWriterLeavesOldOrNewValues()
    {
        const int kills = envInt("KDS_DURABILITY_KILLS", 30);
        const quint32 seed = quint32(envInt("KDS_DURABILITY_SEED", int(QRandomGenerator::global()->generate() >> 1)));
        qInfo("kills: %d, seed: %u (KDS_DURABILITY_SEED repeats the run)", kills, seed);
        QRandomGenerator random(seed);

        QTemporaryDir directory;
        QVERIFY(directory.isValid());
        const QString file = QDir(directory.path()).filePath(QStringLiteral("db.sqlite"));

        Snapshot before; // nothing stored yet
        int killedWithQueue = 0;
        for (int generation = 1; generation <= kills; ++generation) {
            QProcess writer;
            writer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            writer.start(QStringLiteral(KDS_STORE_WRITER_HELPER), {directory.path(), QString::number(generation)});
            QVERIFY2(writer.waitForStarted(30000), qPrintable(writer.errorString()));

            // Let it reach a random checkpoint (0: kill it while it writes its first rounds, or even
            // before it has opened the store), then a random fraction of a round more.
            const int checkpoints = random.bounded(0, 6);
            const bool beforeOpening = checkpoints == 0 && random.bounded(2) == 0;
            int lastDurable = 0;
            bool opened = false;
            while (!beforeOpening && (!opened || lastDurable < checkpoints * 4)) {
                if (!writer.canReadLine())
                    QVERIFY2(writer.waitForReadyRead(60000), "the writer stopped talking");
                while (writer.canReadLine()) {
                    const QByteArray line = writer.readLine().trimmed();
                    if (line == "open")
                        opened = true;
                    else if (line.startsWith("durable "))
                        lastDurable = line.mid(8).toInt();
                }
            }
            QThread::usleep(random.bounded(0, 4000));
            writer.kill();
            QVERIFY(writer.waitForFinished(30000));
            QCOMPARE(writer.exitStatus(), QProcess::CrashExit);
            // Whatever else it printed went out before the kill.
            while (writer.canReadLine()) {
                const QByteArray line = writer.readLine().trimmed();
                if (line.startsWith("durable "))
                    lastDurable = line.mid(8).toInt();
            }

            if (!QFile::exists(file)) {
                QVERIFY2(lastDurable == 0, "a checkpoint was reported but there is no store file");
                continue;
            }
            Snapshot after;
            readStoreFile(file, after);
            if (QTest::currentTestFailed())
                return;

            for (const QString& key : storedurability::keys()) {
                const QString value = after.value(key);
                const auto written = storedurability::parse(value, key);
                const QString where = QStringLiteral("generation %1, key %2, last checkpoint %3, value %4")
                                          .arg(generation)
                                          .arg(key)
                                          .arg(lastDurable)
                                          .arg(value.left(60));
                if (written && written->generation == generation) {
                    QVERIFY2(written->round >= lastDurable, qPrintable("lost a checkpointed write: " + where));
                    if (written->round > lastDurable)
                        ++killedWithQueue;
                } else {
                    QVERIFY2(lastDurable == 0, qPrintable("lost a checkpointed write: " + where));
                    QVERIFY2(value == before.value(key), qPrintable("neither old nor new: " + where));
                }
            }
            before = after;
        }
        qInfo("keys found past the last checkpoint: %d", killedWithQueue);

        // The application's own store opens on what is left and serves the same values.
        LocalStorageHive store(directory.path());
        for (const QString& key : storedurability::keys())
            QCOMPARE(QCoro::waitFor(store.get(key)), before.value(key));
        QVERIFY2(store.openError().isEmpty(), qPrintable(store.openError()));
    }
};

KDS_TEST_GUILESS_MAIN(TestStoreDurability)
} // namespace test_store_durability
#include "test_store_durability.moc"
