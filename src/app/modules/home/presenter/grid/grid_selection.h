#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// The card a cook works on with the keys, kept by its order id so it stays on its order while the
// grid changes under it. Cards that are leaving the screen (shrinking away) cannot hold it.
class GridSelection final {
public:
    struct Card {
        std::optional<std::int64_t> kdsPedidoId;
        bool leaving = false;
    };

    enum class Move { Left, Right, Up, Down };

    // The grid after a poll or a local change. The selection stays on its order; when the order
    // leaves (or starts shrinking away) it goes to the card that followed it, else the one before.
    void update(std::vector<Card> cards);

    // Row of the selected card, or -1 when nothing is selected.
    [[nodiscard]] int row() const;
    [[nodiscard]] std::optional<std::int64_t> kdsPedidoId() const { return _selected; }
    [[nodiscard]] bool hasSelection() const { return row() >= 0; }

    // Selects the card at the row; false (selection unchanged) when no card there can hold it.
    bool select(int row);
    void clear();
    // Moves through a grid of `columns` columns. Left and right follow the reading order, so they
    // pass from the end of one row to the start of the next; up and down keep the column, and down
    // into a shorter last row lands on its last card. At the first and last card it stays. With no
    // selection, any move selects `fallbackRow` (the first card on screen).
    void move(Move move, int columns, int fallbackRow);
    // Selects the first or last card that can hold the selection.
    void selectFirst();
    void selectLast();

private:
    [[nodiscard]] bool selectable(int row) const;
    // The nearest selectable row from `row` going by `step`, `row` included; -1 when none.
    [[nodiscard]] int nearest(int row, int step) const;

    std::vector<Card> _cards;
    std::optional<std::int64_t> _selected;
    // For cards without an id the row is all there is to keep.
    int _selectedRow = -1;
};
