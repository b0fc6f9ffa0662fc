/*
 * Checks how GridSelection keeps one selected card while the user moves around the grid and while
 * the grid itself changes. A test feeds it the cards in grid order with update, selects a row or
 * moves, and reads back the row, where -1 means nothing is selected. Each card is an optional
 * order id and a flag for leaving, and leaving cards are never expected to end up selected. A
 * second update stands for a change of the grid, which the selection has to survive by id, or by
 * place when no id helps.
 */
#include "app/modules/home/presenter/grid/grid_selection.h"

#include <QTest>

#include "support/test_main.h"

namespace test_grid_selection {

using Move = GridSelection::Move;

namespace {

// Orders 101, 102, ... in grid order; the rows listed in `leaving` are shrinking away.
std::vector<GridSelection::Card> grid(int count, const QList<int>& leaving = {})
{
    // Ids start at 101 so that an id cannot pass for a row: grid(3, {1}) gives 101, 102 leaving
    // and 103.
    std::vector<GridSelection::Card> cards;
    for (int row = 0; row < count; ++row)
        cards.push_back({101 + row, leaving.contains(row)});
    return cards;
}

// Like grid, but the case picks the ids and their order, and leavingIds names ids, not rows.
std::vector<GridSelection::Card> orders(const QList<int>& ids, const QList<int>& leavingIds = {})
{
    std::vector<GridSelection::Card> cards;
    for (const int id : ids)
        cards.push_back({id, leavingIds.contains(id)});
    return cards;
}

} // namespace

class TestGridSelection final : public QObject {
    Q_OBJECT

private slots:
    // Moves through 7 cards in 3 columns:   0 1 2
    //                                        3 4 5
    //                                        6
    void moves_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("columns");
        QTest::addColumn<QList<int>>("leaving");
        QTest::addColumn<int>("from");
        QTest::addColumn<Move>("move");
        QTest::addColumn<int>("to");
        // A from of -1 means that no card is selected before the move.
        QTest::newRow("nothing selected: a move selects the first card on screen") << 7 << 3 << QList<int>{} << -1 << Move::Down << 0;
        QTest::newRow("right along a row") << 7 << 3 << QList<int>{} << 0 << Move::Right << 1;
        QTest::newRow("right at the row's end goes to the next row") << 7 << 3 << QList<int>{} << 2 << Move::Right << 3;
        QTest::newRow("left at the row's start goes to the row above's end") << 7 << 3 << QList<int>{} << 3 << Move::Left << 2;
        QTest::newRow("left at the first card stays") << 7 << 3 << QList<int>{} << 0 << Move::Left << 0;
        QTest::newRow("right at the last card stays") << 7 << 3 << QList<int>{} << 6 << Move::Right << 6;
        QTest::newRow("up in the top row stays") << 7 << 3 << QList<int>{} << 1 << Move::Up << 1;
        QTest::newRow("up keeps the column") << 7 << 3 << QList<int>{} << 4 << Move::Up << 1;
        QTest::newRow("down keeps the column") << 7 << 3 << QList<int>{} << 0 << Move::Down << 3;
        // One row down from 5 would be 5 + 3 = 8, past the last card, so the move ends on row 6,
        // although that is in another column.
        QTest::newRow("down into the short last row lands on its last card") << 7 << 3 << QList<int>{} << 5 << Move::Down << 6;
        QTest::newRow("down in the last row stays") << 7 << 3 << QList<int>{} << 6 << Move::Down << 6;
        // 1 + 3 = 4 exists, so the column is kept and the last card, 5, is not used.
        QTest::newRow("down from the row above a full last row") << 6 << 3 << QList<int>{} << 1 << Move::Down << 4;
        QTest::newRow("down in a full last row stays") << 6 << 3 << QList<int>{} << 4 << Move::Down << 4;
        QTest::newRow("one column: down is the next card") << 3 << 1 << QList<int>{} << 0 << Move::Down << 1;
        QTest::newRow("right passes over a leaving card") << 7 << 3 << QList<int>{1} << 0 << Move::Right << 2;
        // From 7 the card above is 7 - 3 = 4, which is leaving, so the move goes on to 4 - 3 = 1
        // in the same column.
        QTest::newRow("up passes over a leaving card to the one above it") << 9 << 3 << QList<int>{4} << 7 << Move::Up << 1;
        QTest::newRow("down onto a leaving card lands below it") << 9 << 3 << QList<int>{4} << 1 << Move::Down << 7;
        // The short last row holds only card 6 and that one is leaving, so there is nothing to
        // land on and the selection stays at 5.
        QTest::newRow("down when only a leaving card is below stays") << 7 << 3 << QList<int>{6} << 5 << Move::Down << 5;
        QTest::newRow("left with only leaving cards before stays") << 7 << 3 << QList<int>{0, 1} << 2 << Move::Left << 2;
    }
    void moves()
    {
        QFETCH(int, count);
        QFETCH(int, columns);
        QFETCH(QList<int>, leaving);
        QFETCH(int, from);
        QFETCH(Move, move);
        QFETCH(int, to);
        GridSelection selection;
        selection.update(grid(count, leaving));
        // select must succeed here, so a case can only start from a card that is not leaving.
        if (from >= 0)
            QVERIFY(selection.select(from));
        selection.move(move, columns, 0);
        QCOMPARE(selection.row(), to);
    }

    void firstAndLastSkipLeavingCards()
    {
        GridSelection selection;
        // With rows 0 and 4 leaving, rows 1 to 3 are the ones that can be selected.
        selection.update(grid(5, {0, 4}));
        selection.selectFirst();
        QCOMPARE(selection.row(), 1);
        selection.selectLast();
        QCOMPARE(selection.row(), 3);
        // A refused select returns false and leaves the earlier selection in place, here row 3.
        QVERIFY(!selection.select(4));
        QCOMPARE(selection.row(), 3);
        QVERIFY(!selection.select(9));
    }

    // The selection through a change of the grid: on its order while it stays, on the order that
    // followed it once it leaves, on the one before when it was the last.
    void followsItsOrder_data()
    {
        QTest::addColumn<QList<int>>("before");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QList<int>>("after");
        QTest::addColumn<QList<int>>("leavingAfter");
        QTest::addColumn<int>("expectedId"); // 0: nothing selected
        // Order 3 goes from row 2 to row 1, so the row changes while the order stays the same.
        QTest::newRow("an order before it goes: it moves up") << QList<int>{1, 2, 3, 4} << 3 << QList<int>{2, 3, 4} << QList<int>{} << 3;
        QTest::newRow("new orders after it: it stays") << QList<int>{1, 2, 3} << 2 << QList<int>{1, 2, 3, 4, 5} << QList<int>{} << 2;
        QTest::newRow("the orders come in another order") << QList<int>{1, 2, 3} << 1 << QList<int>{3, 2, 1} << QList<int>{} << 1;
        QTest::newRow("its order goes: the next one") << QList<int>{1, 2, 3, 4} << 2 << QList<int>{1, 3, 4} << QList<int>{} << 3;
        QTest::newRow("its order starts shrinking away: the next one") << QList<int>{1, 2, 3} << 2 << QList<int>{1, 2, 3} << QList<int>{2} << 3;
        // The search for a follower goes by the old list: after 2 comes 3, which is gone as well,
        // so 4 is taken.
        QTest::newRow("its order and the next go together") << QList<int>{1, 2, 3, 4} << 2 << QList<int>{1, 4} << QList<int>{} << 4;
        QTest::newRow("the last order goes: the one before") << QList<int>{1, 2, 3} << 3 << QList<int>{1, 2} << QList<int>{} << 2;
        // Order 3 is still listed but leaving, so being present does not make it a follower.
        QTest::newRow("the next one is leaving too: the one after it") << QList<int>{1, 2, 3, 4} << 2 << QList<int>{1, 3, 4} << QList<int>{3} << 4;
        QTest::newRow("every order gone: nothing") << QList<int>{1, 2} << 1 << QList<int>{} << QList<int>{} << 0;
        // None of the old ids is left to follow, so the old row decides: order 2 was at row 1,
        // where order 8 is now.
        QTest::newRow("a whole new list: the place it had") << QList<int>{1, 2, 3} << 2 << QList<int>{7, 8, 9} << QList<int>{} << 8;
    }
    void followsItsOrder()
    {
        QFETCH(QList<int>, before);
        QFETCH(int, selected);
        QFETCH(QList<int>, after);
        QFETCH(QList<int>, leavingAfter);
        QFETCH(int, expectedId);
        GridSelection selection;
        selection.update(orders(before));
        // select takes a row, so the id is first turned into its place in the old list.
        QVERIFY(selection.select(int(before.indexOf(selected))));
        selection.update(orders(after, leavingAfter));
        // 0 can stand for nothing selected because no case uses it as an order id.
        if (expectedId == 0) {
            QCOMPARE(selection.row(), -1);
            QVERIFY(!selection.hasSelection());
        } else {
            // The id and the row are read separately and must name the same card in the new list.
            QCOMPARE(selection.kdsPedidoId(), std::optional<std::int64_t>(expectedId));
            QCOMPARE(selection.row(), int(after.indexOf(expectedId)));
        }
    }

    void nothingSelectedStaysSoThroughChanges()
    {
        // Unlike a move, an update never picks a card by itself: cards that arrive while nothing
        // is selected leave the row at -1.
        GridSelection selection;
        selection.update(grid(3));
        selection.update(grid(5));
        QCOMPARE(selection.row(), -1);
    }

    void ordersWithoutIdKeepTheRow()
    {
        // Cards without an id cannot be recognised again after an update, so the row is all there
        // is to hold on to: row 1 of two cards stays row 1 of three.
        GridSelection selection;
        selection.update({{std::nullopt, false}, {std::nullopt, false}});
        QVERIFY(selection.select(1));
        selection.update({{std::nullopt, false}, {std::nullopt, false}, {std::nullopt, false}});
        QCOMPARE(selection.row(), 1);
    }
};

KDS_TEST_APPLESS_MAIN(TestGridSelection)
} // namespace test_grid_selection
#include "test_grid_selection.moc"
