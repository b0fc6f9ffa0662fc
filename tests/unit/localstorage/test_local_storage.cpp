/*
 * Checks that the key-value store answers before and after its SQLite file is open, and that its
 * values outlast the object. Apart from the failure test, which brings its own temporary folder,
 * the tests build stores on the default Documents folder and so share one database file. Qt Test
 * runs the slots in declaration order, so the empty-store test has to stay first, before others
 * write the same keys. Opening is asynchronous: a test either awaits a task or starts a coroutine
 * and lets the QTRY macros turn the event loop.
 */
#include "app/shared/localstorage/local_storage_hive.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <qcoro/qcorotask.h>

#include <optional>

#include "support/test_main.h"

namespace test_local_storage {

namespace {
// Runs a store operation to completion on a nested event loop.
template <class T>
T await(QCoro::Task<T> task)
{
    return QCoro::waitFor(std::move(task));
}
} // namespace

class TestLocalStorage final : public QObject {
    Q_OBJECT

private slots:
    void emptyStoreReadsEmptyText()
    {
        LocalStorageHive store;
        for (const char* key : {"ip", "porta", "descricaoConfiguracao", "locImpId", "tempoPreparoAtencao",
                 "conteudoConfiguracao"})
            QCOMPARE(await(store.get(key)), QString());
        QVERIFY(store.openError().isEmpty());
        QCOMPARE(QFileInfo(store.filePath()).absolutePath(),
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
        QVERIFY(QFile::exists(store.filePath()));
    }

    void readIssuedBeforeOpeningWaitsAndKeepsOrder()
    {
        LocalStorageHive store;
        QVERIFY(!store.isOpen());
        std::vector<QString> order;
        // The closure is a named local because the coroutine still uses its captures after the
        // co_await; a temporary lambda would be gone by then.
        auto flow = [&]() -> QCoro::Task<> {
            // Not awaited: the write must still be visible to the read issued after it.
            store.put("ip", "10.0.0.5");
            order.push_back(co_await store.get("ip"));
        };
        auto running = flow();
        // No event loop has run since the flow started, so the read must still be suspended here.
        QVERIFY(order.empty());
        QTRY_COMPARE(order.size(), 1u);
        QCOMPARE(order.front(), QString("10.0.0.5"));
    }

    void putIsVisibleAtOnceAndEmptyReadsAsMissing_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("address") << "192.168.10.20";
        QTest::newRow("empty") << "";
        QTest::newRow("quotes and accents") << "Cozinha \"quente\" 'ção'; DROP TABLE settings;--";
        QTest::newRow("json") << R"({"PanelPedidos1":{},"PanelPedidos2":{},"Placar":{}})";
    }
    void putIsVisibleAtOnceAndEmptyReadsAsMissing()
    {
        QFETCH(QString, value);
        LocalStorageHive store;
        // A marker that no row uses: with a default QString, the "empty" row could not tell an
        // answer from no answer yet.
        QString seen = "unset";
        auto flow = [&]() -> QCoro::Task<> {
            store.put("descricaoConfiguracao", value);
            seen = co_await store.get("descricaoConfiguracao");
        };
        auto running = flow();
        QTRY_VERIFY(seen != "unset");
        QCOMPARE(seen, value);
    }

    void valuesSurviveReopening()
    {
        {
            // The inner scope destroys the first store, so what the second one reads can only come
            // from the file.
            LocalStorageHive store;
            await(store.put("porta", "50203"));
            await(store.put("locImpId", "3"));
            store.flush();
        }
        LocalStorageHive reopened;
        QCOMPARE(await(reopened.get("porta")), QString("50203"));
        QCOMPARE(await(reopened.get("locImpId")), QString("3"));
    }

    void storeThatCannotOpenIsReportedAndKeepsWorkingInMemory_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("damaged file") << "damaged";
        QTest::newRow("directory is a file") << "notdir";
    }
    void storeThatCannotOpenIsReportedAndKeepsWorkingInMemory()
    {
        QFETCH(QString, kind);
        QTemporaryDir tmp;
        QString directory = tmp.path();
        if (kind == "damaged") {
            QFile garbage(QDir(directory).filePath("db.sqlite"));
            QVERIFY(garbage.open(QIODevice::WriteOnly));
            // 8192 bytes of 'x' lack the header SQLite expects, so the file exists but is no
            // database.
            garbage.write(QByteArray(8192, 'x'));
            garbage.close();
        } else {
            // A regular file stands where the folder should be, so no database can be created
            // below it.
            directory = QDir(tmp.path()).filePath("plainfile");
            QFile plain(directory);
            QVERIFY(plain.open(QIODevice::WriteOnly));
            plain.close();
        }
        LocalStorageHive store(directory);
        // The signal comes on a failed opening too. The spy is attached before the event loop
        // runs, because wait() needs an emission that happens after it is called.
        QSignalSpy opened(&store, &LocalStorageHive::opened);
        QVERIFY(opened.wait(5000));
        QVERIFY(!store.openError().isEmpty());
        // The session goes on: reads complete, writes are kept for this run.
        QCOMPARE(await(store.get("ip")), QString());
        await(store.put("ip", "127.0.0.1"));
        QCOMPARE(await(store.get("ip")), QString("127.0.0.1"));
    }
};

KDS_TEST_GUILESS_MAIN(TestLocalStorage)
} // namespace test_local_storage
#include "test_local_storage.moc"
