pragma ComponentBehavior: Bound
import QtQuick
import Korvel

// The grid of order cards: `columns` cards across, each `cardHeight` high, in the grid model's
// order. The bump bar tells each cell whether it is selected, its number on screen and its line
// cursor.
GridView {
    id: grid
    objectName: "pedidosGrid"
    required property BumpBar bumpBar
    property int columns: 1
    property real cardHeight: 0
    // The moment of the latest orders publication, handed on to the cards.
    property date tick
    readonly property real spacing: 3
    // Cells still waiting to make their first card.
    readonly property int cardsPending: cardQueue.pending

    // One spacing wider than the parent, so that `columns` cells of card + spacing fit exactly
    // and the last card ends at the parent's right edge.
    width: parent.width + spacing + 0.5
    // No row of cards peeks in at the bottom: a row of which less than half would show waits below
    // until the grid is scrolled. Margins or a banner that take room leave the row above showing
    // the most of itself.
    readonly property int wholeRows: cellHeight > 0 ? Math.floor((parent.height + spacing) / cellHeight) : 0
    readonly property real leftOver: parent.height + spacing - wholeRows * cellHeight
    height: wholeRows > 0 && leftOver < cellHeight / 2 ? Math.min(parent.height, wholeRows * cellHeight) : parent.height
    clip: true
    cellWidth: (parent.width + spacing) / columns
    cellHeight: cardHeight + spacing
    boundsBehavior: Flickable.StopAtBounds
    // Only the rows on screen are made: the default buffer made the rows below as well, on the
    // frame that shows the grid (first show of 48 orders: 176 ms median before, 116 ms after).
    // Rows further down are made as they scroll in.
    cacheBuffer: 0
    // New cells make their cards one after another, in the grid's order, between frames.
    CardQueue {
        id: cardQueue
    }
    delegate: PedidoCell {
        queue: cardQueue
        entryCard: wrappers.entering
        plainCard: wrappers.plain
        exitCard: wrappers.leaving
        cards: grid.bumpBar.orders ? grid.bumpBar.orders.cards : null
        tick: grid.tick
        width: grid.cellWidth - grid.spacing
        height: grid.cardHeight
        selected: index === grid.bumpBar.selectedRow
        positionNumber: grid.bumpBar.numbersShown && index >= grid.bumpBar.firstVisible
                        && index < grid.bumpBar.firstVisible + grid.bumpBar.visibleCount
                        ? index - grid.bumpBar.firstVisible + 1 : 0
        lineItemId: grid.bumpBar.lineItemId
        lineProductRow: grid.bumpBar.lineProductRow
    }

    // The cards' wrappers, one set for the whole grid.
    CardWrappers {
        id: wrappers
    }
}
