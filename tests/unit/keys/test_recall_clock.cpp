// The recall view's list by the server's clock: the history is read once that clock is known, what
// this run saw leave before then is put in it, and the day that ended goes when the next begins.
#include "app/history/history_store.h"
#include "app/language/language_choice.h"
#include "app/modules/home/presenter/recall/finished_orders.h"
#include "app/modules/home/presenter/board/published_orders.h"
#include "framework/modular.h"
#include "framework/module.h"

#include <QAbstractItemModelTester>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include "support/test_main.h"

namespace test_recall_clock {

namespace {

Pedidos pedido(int kdsPedidoId)
{
    return Pedidos::fromJson({{"KDSPedidoId", kdsPedidoId}, {"Origem", "M"}, {"Identificacao", std::to_string(kdsPedidoId)},
        {"ItensPedido", {{{"KDSItemId", kdsPedidoId * 10}, {"Qtd", 1}, {"Descricao", "Feijoada"}}}}});
}

void publish(PublishedOrders& orders, std::vector<PedidosGridModel::Cell> cells)
{
    orders.publish(std::make_shared<const std::vector<PedidosGridModel::Cell>>(std::move(cells)), true);
}

PedidosGridModel::Cell leaving(int kdsPedidoId)
{
    PedidosGridModel::Cell made;
    made.kind = home_rules::CellKind::Exit;
    made.pedido = pedido(kdsPedidoId);
    return made;
}

class HistoryModule final : public Module {
public:
    explicit HistoryModule(QString folder)
    {
        lazySingleton<HistoryStore>(
            [folder](Module&) { return std::make_unique<HistoryStore>(folder, QDateTime::currentDateTime()); });
    }
};

QString clockText(const QDateTime& at) { return QLocale().toString(at, language::clockFormat(false)); }

QString shownAt(const FinishedOrders& list, int row)
{
    return list.data(list.index(row), FinishedOrders::FinalizadoEmRole).toString();
}

// Either of two clock readings a minute apart: the test may straddle a minute.
bool readsAbout(const QString& shown, const QDateTime& at)
{
    return shown == clockText(at) || shown == clockText(at.addSecs(-60));
}

} // namespace

class TestRecallClock final : public QObject {
    Q_OBJECT

private slots:
    void followsTheServersClock()
    {
        // The server's clock ten hours ahead of ours.
        qint64 offset = 10 * 3600;
        bool known = false;
        const QDateTime serverDay = FinishedOrders::serviceDayStart(QDateTime::currentDateTime().addSecs(offset));

        QTemporaryDir folder;
        {
            HistoryStore store(folder.path(), serverDay);
            history::Batch batch;
            for (const auto& [id, left] : {std::pair {1, serverDay.addSecs(-1)}, std::pair {2, serverDay}}) {
                history::OrderSeen seen;
                seen.station = QStringLiteral("1");
                seen.kdsPedidoId = id;
                seen.origem = QStringLiteral("M");
                seen.identificacao = QString::number(id);
                seen.launchedAt = left.addSecs(-600);
                seen.shownAt = seen.launchedAt;
                batch.seen.append(seen);
                batch.left.append({QStringLiteral("1"), id, left, history::Departure::GoneFromList});
            }
            store.write(batch);
        }
        Modular modular(std::make_unique<HistoryModule>(folder.path()));
        PublishedOrders published;
        FinishedOrders list;
        QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::QtTest);
        list.setClock([&]() -> std::optional<QDateTime> {
            if (!known)
                return std::nullopt;
            return QDateTime::currentDateTime().addSecs(offset);
        });
        list.setSource(&published);
        // Which day is today is not known yet: nothing read.
        QCOMPARE(list.count(), 0);

        // Finished before the clock is known: our own time stands in for now.
        publish(published, {leaving(9)});
        QCOMPARE(list.count(), 1);
        QVERIFY2(readsAbout(shownAt(list, 0), QDateTime::currentDateTime()), qPrintable(shownAt(list, 0)));

        // The clock is known: the server's day from the history, the finish at the server's time.
        known = true;
        publish(published, {});
        QCOMPARE(list.count(), 2);
        QCOMPARE(list.data(list.index(0), FinishedOrders::IdentificacaoRole).toString(), QStringLiteral("Mesa 9"));
        QVERIFY2(readsAbout(shownAt(list, 0), QDateTime::currentDateTime().addSecs(offset)), qPrintable(shownAt(list, 0)));
        QCOMPARE(list.data(list.index(1), FinishedOrders::IdentificacaoRole).toString(), QStringLiteral("Mesa 2"));
        QCOMPARE(shownAt(list, 1), clockText(serverDay));

        // The server's next service day begins: the list starts afresh.
        offset += 24 * 3600;
        publish(published, {});
        QCOMPARE(list.count(), 0);
        publish(published, {leaving(10)});
        QCOMPARE(list.count(), 1);
        QVERIFY2(readsAbout(shownAt(list, 0), QDateTime::currentDateTime().addSecs(offset)), qPrintable(shownAt(list, 0)));
    }
};

KDS_TEST_MAIN(TestRecallClock)
} // namespace test_recall_clock
#include "test_recall_clock.moc"
