/*
 * Keeps one card selected while the list around it is replaced, by order id where there is one and
 * by row otherwise. The methods that pick a card find a candidate by id or with nearest() and pass
 * it to select(), which stores row and id together. update() swaps the new cards in and settles
 * the selection against them before it returns.
 */
#include "app/modules/home/presenter/grid/grid_selection.h"

#include <algorithm>

namespace {

int indexOf(const std::vector<GridSelection::Card>& cards, std::int64_t id)
{
    for (std::size_t i = 0; i < cards.size(); ++i) {
        if (cards[i].kdsPedidoId == id)
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace

int GridSelection::row() const
{
    if (_selectedRow < 0 || _selectedRow >= static_cast<int>(_cards.size()))
        return -1;
    return _selectedRow;
}

bool GridSelection::selectable(int row) const
{
    return row >= 0 && row < static_cast<int>(_cards.size()) && !_cards[static_cast<std::size_t>(row)].leaving;
}

// A start outside the grid gives -1 at once, so callers may pass current - 1 or the last row of an
// empty grid unchecked. The step must not be 0, or a leaving card at the start would loop forever.
int GridSelection::nearest(int row, int step) const
{
    for (int at = row; at >= 0 && at < static_cast<int>(_cards.size()); at += step) {
        if (selectable(at))
            return at;
    }
    return -1;
}

void GridSelection::update(std::vector<Card> cards)
{
    // The old list is kept to the end, as its order decides which card takes over.
    const std::vector<Card> before = std::move(_cards);
    _cards = std::move(cards);
    if (_selectedRow < 0)
        return;

    // Still there and staying: follow it to its new row.
    if (_selected) {
        const int at = indexOf(_cards, *_selected);
        if (at >= 0 && selectable(at)) {
            _selectedRow = at;
            return;
        }
    } else if (selectable(_selectedRow)) {
        return;
    }

    // Gone or leaving: the first order after it that is still shown, else the nearest one before.
    const int oldRow = _selected ? indexOf(before, *_selected) : _selectedRow;
    if (oldRow >= 0) {
        // Neighbours come from the old list, their rows from the new one: with orders 5, 6, 7, 8
        // and 6 selected, a new list of 5, 7, 8 puts the selection on 7, at row 1. Cards without
        // an id can't be matched and are skipped.
        for (std::size_t i = static_cast<std::size_t>(oldRow) + 1; i < before.size(); ++i) {
            if (before[i].kdsPedidoId) {
                const int at = indexOf(_cards, *before[i].kdsPedidoId);
                if (at >= 0 && selectable(at)) {
                    select(at);
                    return;
                }
            }
        }
        for (int i = std::min<int>(oldRow, static_cast<int>(before.size())) - 1; i >= 0; --i) {
            if (before[static_cast<std::size_t>(i)].kdsPedidoId) {
                const int at = indexOf(_cards, *before[static_cast<std::size_t>(i)].kdsPedidoId);
                if (at >= 0 && selectable(at)) {
                    select(at);
                    return;
                }
            }
        }
    }
    // Nothing to go by: stay near the same place.
    const int near = std::min<int>(std::max(oldRow, 0), static_cast<int>(_cards.size()) - 1);
    // An empty grid makes near -1, so both searches fail and the selection is cleared.
    int at = nearest(near, 1);
    if (at < 0)
        at = nearest(near, -1);
    if (at >= 0)
        select(at);
    else
        clear();
}

bool GridSelection::select(int row)
{
    if (!selectable(row))
        return false;
    _selectedRow = row;
    _selected = _cards[static_cast<std::size_t>(row)].kdsPedidoId;
    return true;
}

void GridSelection::clear()
{
    _selectedRow = -1;
    _selected.reset();
}

void GridSelection::selectFirst()
{
    if (const int at = nearest(0, 1); at >= 0)
        select(at);
}

void GridSelection::selectLast()
{
    if (const int at = nearest(static_cast<int>(_cards.size()) - 1, -1); at >= 0)
        select(at);
}

void GridSelection::move(Move move, int columns, int fallbackRow)
{
    const int current = row();
    if (current < 0) {
        int at = nearest(std::max(fallbackRow, 0), 1);
        if (at < 0)
            at = nearest(std::min<int>(fallbackRow, static_cast<int>(_cards.size()) - 1), -1);
        if (at >= 0)
            select(at);
        return;
    }
    // Keeps the division below from dividing by zero and the row steps moving.
    columns = std::max(columns, 1);
    const int count = static_cast<int>(_cards.size());
    int target = -1;
    switch (move) {
    case Move::Left:
        target = nearest(current - 1, -1);
        break;
    case Move::Right:
        target = nearest(current + 1, 1);
        break;
    case Move::Up:
        // Above the top row there is nothing; a leaving card above is passed over upwards.
        for (int at = current - columns; at >= 0 && target < 0; at -= columns)
            target = selectable(at) ? at : -1;
        break;
    case Move::Down: {
        // With 10 cards in 4 columns the last row starts at 9 / 4 * 4 = 8. From row 5 the loop
        // lands on 9; from row 6 it reaches 10, one step past the end, and searches back from 9.
        const int lastRowStart = (count - 1) / columns * columns;
        if (current >= lastRowStart)
            break; // already on the last row
        for (int at = current + columns; at < count + columns && target < 0; at += columns) {
            if (at >= count)
                target = nearest(count - 1, -1); // the shorter last row: its last card
            else
                target = selectable(at) ? at : -1;
        }
        if (target >= 0 && target <= current)
            target = -1; // the only card below is leaving
        break;
    }
    }
    if (target >= 0)
        select(target);
}
