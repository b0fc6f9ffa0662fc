/*
 * Tests PedidosGridModel, whose cells pair a kind with an order, through the signals it sends and
 * the values it hands out. init gives each test, and each row of a table, a new model with three
 * columns, watched by a QAbstractItemModelTester. The cells helper turns (kind, text) pairs into
 * input for update, and spies attached just before a call show which rows and roles it reported.
 * The remaining tests cover the entry delay, which depends on the number of columns, and the
 * sharing of one order object between readers.
 */
#include "app/modules/home/presenter/grid/pedidos_grid_model.h"

#include "app/modules/home/domain/entities/pedido_ref.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include "support/test_main.h"

namespace test_pedidos_grid_model {

using home_rules::CellKind;
using Cell = PedidosGridModel::Cell;

namespace {

// One cell per (kind, content) pair; the content is the order's identification, what the card draws.
Cell cell(CellKind kind, const QByteArray& content)
{
    Pedidos pedido;
    pedido.identificacao = QString::fromUtf8(content);
    return Cell{kind, pedido};
}

// Reads the order with value<Pedidos>(), whereas theOrderIsSharedAlongTheCard goes through
// pedidoOf. What the role hands out has to support both ways.
std::optional<QString> identificacaoAt(const PedidosGridModel& model, int row)
{
    return model.data(model.index(row), PedidosGridModel::PedidoRole).value<Pedidos>().identificacao;
}

// The position in the list is the row in the grid, and an empty list gives an empty grid.
std::vector<Cell> cells(std::initializer_list<std::pair<CellKind, const char*>> spec)
{
    std::vector<Cell> out;
    for (const auto& [kind, content] : spec)
        out.push_back(cell(kind, content));
    return out;
}

constexpr auto E = CellKind::Entry;
constexpr auto P = CellKind::Plain;
constexpr auto X = CellKind::Exit;

// Equality includes the order of the roles, so the tables list the kind before the order, as the
// model reports them.
struct Change {
    int row;
    QList<int> roles;
    bool operator==(const Change&) const = default;
};

// Turns a signal that covers several rows into one entry for each row, so the expected lists do
// not depend on how the model groups its signals.
QList<Change> changes(const QSignalSpy& spy)
{
    QList<Change> out;
    for (const auto& args : spy) {
        const auto from = args.at(0).value<QModelIndex>();
        const auto to = args.at(1).value<QModelIndex>();
        for (int row = from.row(); row <= to.row(); ++row)
            out.append({row, args.at(2).value<QList<int>>()});
    }
    return out;
}

} // namespace

class TestPedidosGridModel final : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and again before each row of its table, so no
    // cells are left over from the case before. Tests may rely on an empty model with three
    // columns.
    void init()
    {
        _model = std::make_unique<PedidosGridModel>();
        _tester = std::make_unique<QAbstractItemModelTester>(_model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        _model->setColumns(3);
    }

    void firstOutcomeInsertsEveryRow()
    {
        QSignalSpy inserted(_model.get(), &QAbstractItemModel::rowsInserted);
        QSignalSpy reset(_model.get(), &QAbstractItemModel::modelReset);
        _model->update(cells({{E, "A"}, {E, "B"}, {E, "C"}}));
        // All three rows must arrive in a single insertion from 0 to 2, not one by one and not by
        // a reset.
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(inserted.at(0).at(1).toInt(), 0);
        QCOMPARE(inserted.at(0).at(2).toInt(), 2);
        QCOMPARE(reset.size(), 0);
        QCOMPARE(_model->count(), 3);
        QCOMPARE(identificacaoAt(*_model, 1), std::optional<QString>("B"));
        // The cell was given home_rules' Entry and is compared here with the model's own Entry, so
        // the two enumerations must use the same number for it.
        QCOMPARE(_model->data(_model->index(1), PedidosGridModel::KindRole).toInt(), int(PedidosGridModel::Entry));
    }

    void samePollChangesNothing()
    {
        _model->update(cells({{E, "A"}, {E, "B"}, {E, "C"}}));
        QSignalSpy changed(_model.get(), &QAbstractItemModel::dataChanged);
        QSignalSpy inserted(_model.get(), &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(_model.get(), &QAbstractItemModel::rowsRemoved);
        // The cells are built again rather than reused, so silence here shows that the model
        // compares contents.
        _model->update(cells({{E, "A"}, {E, "B"}, {E, "C"}}));
        QCOMPARE(changed.size() + inserted.size() + removed.size(), 0);
    }

    // Each step: the cells before, the cells after, and exactly which rows report what.
    void positionalUpdates_data()
    {
        QTest::addColumn<std::vector<Cell>>("before");
        QTest::addColumn<std::vector<Cell>>("after");
        QTest::addColumn<QList<Change>>("expectedChanges");
        QTest::addColumn<QList<int>>("insertedRange");
        QTest::addColumn<QList<int>>("removedRange");

        const int K = PedidosGridModel::KindRole;
        const int D = PedidosGridModel::PedidoRole;

        QTest::newRow("one item status changed in the middle")
            << cells({{E, "A"}, {E, "B"}, {E, "C"}}) << cells({{E, "A"}, {E, "B*"}, {E, "C"}})
            << QList<Change>{{1, {D}}} << QList<int>{} << QList<int>{};
        QTest::newRow("a new order at the end")
            << cells({{E, "A"}, {E, "B"}, {E, "C"}}) << cells({{E, "A"}, {E, "B"}, {E, "C"}, {E, "D"}})
            << QList<Change>{} << QList<int>{3, 3} << QList<int>{};
        // With A, B, C becoming B, C, rows 0 and 1 each receive the next order's content and row 2
        // is removed. The kinds are all Entry, so just the order role is reported.
        QTest::newRow("the server dropped the first order: contents move up, last row goes")
            << cells({{E, "A"}, {E, "B"}, {E, "C"}}) << cells({{E, "B"}, {E, "C"}})
            << QList<Change>{{0, {D}}, {1, {D}}} << QList<int>{} << QList<int>{2, 2};
        // The suffixes stand in for the changed sequence, which makes the order differ along with
        // its kind; hence both roles for rows 1 and 2. No row goes yet, so the view still has the
        // cell that is being taken off.
        QTest::newRow("removal, first step: marks -5 and -6")
            << cells({{E, "A"}, {E, "B"}, {E, "C"}}) << cells({{E, "A"}, {X, "B-5"}, {P, "C-6"}})
            << QList<Change>{{1, {K, D}}, {2, {K, D}}} << QList<int>{} << QList<int>{};
        // Row 1 turns from the leaving B into the entering C and row 2 is removed. The change from
        // Exit to Entry is reported on the same row, with no move.
        QTest::newRow("removal, second step: the order behind moves up and enters again")
            << cells({{E, "A"}, {X, "B-5"}, {P, "C-6"}}) << cells({{E, "A"}, {E, "C1"}})
            << QList<Change>{{1, {K, D}}} << QList<int>{} << QList<int>{2, 2};
        QTest::newRow("everything gone")
            << cells({{E, "A"}, {E, "B"}}) << cells({})
            << QList<Change>{} << QList<int>{} << QList<int>{0, 1};
        QTest::newRow("a kind change alone reports only the kind")
            << cells({{E, "A"}}) << cells({{P, "A"}})
            << QList<Change>{{0, {K}}} << QList<int>{} << QList<int>{};
    }
    void positionalUpdates()
    {
        QFETCH(std::vector<Cell>, before);
        QFETCH(std::vector<Cell>, after);
        QFETCH(QList<Change>, expectedChanges);
        QFETCH(QList<int>, insertedRange);
        QFETCH(QList<int>, removedRange);

        // Fills the empty model before the spies exist, so that they record the second update
        // alone.
        _model->update(before);
        QSignalSpy changed(_model.get(), &QAbstractItemModel::dataChanged);
        QSignalSpy inserted(_model.get(), &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(_model.get(), &QAbstractItemModel::rowsRemoved);
        QSignalSpy reset(_model.get(), &QAbstractItemModel::modelReset);
        QSignalSpy moved(_model.get(), &QAbstractItemModel::rowsMoved);

        _model->update(after);

        QCOMPARE(changes(changed), expectedChanges);
        auto range = [](const QSignalSpy& spy) {
            return spy.isEmpty() ? QList<int>{} : QList<int>{spy.at(0).at(1).toInt(), spy.at(0).at(2).toInt()};
        };
        // range reads just the first signal, so a second insertion or removal would go unnoticed
        // without this check.
        QVERIFY(inserted.size() <= 1 && removed.size() <= 1);
        QCOMPARE(range(inserted), insertedRange);
        QCOMPARE(range(removed), removedRange);
        QCOMPARE(reset.size(), 0);
        QCOMPARE(moved.size(), 0);
        QCOMPARE(_model->count(), int(after.size()));
        // Correct signals do not prove correct contents, so every row is read back as well. The
        // kind is compared by number, which ties the model's role values to those of CellKind.
        for (int row = 0; row < _model->count(); ++row) {
            QCOMPARE(identificacaoAt(*_model, row), after[std::size_t(row)].pedido.identificacao);
            QCOMPARE(_model->data(_model->index(row), PedidosGridModel::KindRole).toInt(), int(after[std::size_t(row)].kind));
        }
    }

    void entryDelayFollowsColumns()
    {
        // Seven cells in three columns fill two rows and start a third. Index 4 is row 1, column 1
        // and index 6 is row 2, column 0, so both wait 2 * 41 = 82 ms.
        _model->update(cells({{E, "0"}, {E, "1"}, {E, "2"}, {E, "3"}, {E, "4"}, {E, "5"}, {E, "6"}}));
        auto delay = [&](int row) { return _model->data(_model->index(row), PedidosGridModel::EntryDelayRole).toInt(); };
        QCOMPARE(delay(0), 0);
        QCOMPARE(delay(4), 82);
        QCOMPARE(delay(6), 82);

        QSignalSpy changed(_model.get(), &QAbstractItemModel::dataChanged);
        _model->setColumns(2);
        // One signal has to cover the change of layout, and it names the delay role alone, so that
        // bindings to the kind or the order are not evaluated again.
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.at(0).at(2).value<QList<int>>(), QList<int>{PedidosGridModel::EntryDelayRole});
        QCOMPARE(delay(4), 82);  // row 2, column 0
        QCOMPARE(delay(5), 123); // row 2, column 1
    }

    // The card and its state read the order the cell was handed, never copies of their own: a
    // script passing the value on copies only the handle.
    void theOrderIsSharedAlongTheCard()
    {
        _model->update(cells({{E, "A"}}));
        const QVariant handed = _model->data(_model->index(0), PedidosGridModel::PedidoRole);
        // Holding this pointer keeps the first order alive past the update below. Its address
        // therefore cannot be reused, and a different pointer later really means a different
        // object.
        const std::shared_ptr<const Pedidos> order = pedidoOf(handed);
        QVERIFY(order);
        QCOMPARE(order->identificacao, std::optional<QString>("A"));
        const QVariant passedOn = handed;
        // Comparing addresses rather than contents is the point: equal contents would also pass if
        // the order were copied along the way.
        QCOMPARE(pedidoOf(passedOn).get(), order.get());
        // Read again (a card made anew for the cell): the same copy, while the order reads the same.
        QCOMPARE(pedidoOf(_model->data(_model->index(0), PedidosGridModel::PedidoRole)).get(), order.get());
        // A changed order is a copy of its own, with what changed.
        _model->update(cells({{E, "A*"}}));
        const std::shared_ptr<const Pedidos> changed = pedidoOf(_model->data(_model->index(0), PedidosGridModel::PedidoRole));
        QVERIFY(changed && changed.get() != order.get());
        QCOMPARE(changed->identificacao, std::optional<QString>("A*"));
        // The update must replace the shared object, not write into it; a card still holding the
        // earlier order would otherwise see it change without a signal.
        QCOMPARE(order->identificacao, std::optional<QString>("A"));

        // An order set as a plain Pedidos (a test, the recall) is still read, as a copy of its own.
        Pedidos plain;
        plain.identificacao = QStringLiteral("B");
        const std::shared_ptr<const Pedidos> copied = pedidoOf(QVariant::fromValue(plain));
        QVERIFY(copied);
        QCOMPARE(copied->identificacao, plain.identificacao);
        // A value that holds no order gives a null pointer, so callers have to check the result
        // before using it.
        QVERIFY(!pedidoOf(QVariant(42)));
    }

private:
    std::unique_ptr<PedidosGridModel> _model;
    // Declared after _model and so destroyed before it, since members are destroyed in reverse
    // order and the tester refers to the model.
    std::unique_ptr<QAbstractItemModelTester> _tester;
};

KDS_TEST_GUILESS_MAIN(TestPedidosGridModel)
} // namespace test_pedidos_grid_model
#include "test_pedidos_grid_model.moc"
